#pragma once
// Where the first window goes and how big it is, as plain arithmetic over the display's
// usable area (the screen minus panels and docks), so that it is tested without a display.
#include <optional>

namespace platform {

struct WindowRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Contains(const WindowRect& r) const { return r.x >= x && r.y >= y && r.x + r.w <= x + w && r.y + r.h <= y + h; }
  bool operator==(const WindowRect&) const = default;
};

struct WindowRequest {
  int width = 0, height = 0;  // the size asked for, in points at 96 dpi (or remembered, in screen units)
  float scale = 1.f;          // screen units per point: the display's dpi / 96 (1 for a remembered size)
  float maxHeightShare = 1.f;  // of the usable height at most
  std::optional<int> x, y;    // a remembered position; kept only where the window fits there
};

// The window's rectangle in screen units: the requested size, scaled, then shrunk keeping its
// shape until it fits within the usable area's width and `maxHeightShare` of its height;
// centred in the usable area unless the remembered position keeps it wholly inside it.
WindowRect PlaceWindow(const WindowRequest& request, const WindowRect& usable);

// The display's dpi as screen units per 96-dpi point: whole and half steps from 1 to 4, so a
// display that reports 98 dpi does not get an odd window.
float DpiScale(float dpi);

}  // namespace platform
