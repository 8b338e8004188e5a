/*
 * Turns a dpi into a stepped scale and fits a window rectangle into a usable area, keeping no
 * state.
 */
#include "platform/desktop/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kReferenceDpi = 96.f;
constexpr float kMinScale = 1.f;
constexpr float kMaxScale = 4.f;
constexpr float kScaleStepsPerUnit = 2.f;  // half steps

}  // namespace

float DpiScale(float dpi) {
  // Written as a negation so that NaN lands here too.
  if (!(dpi > 0.f)) return kMinScale;
  // 98 dpi is 2.04 half steps, rounded to 2, so the scale is 1; 144 dpi is 3 half steps, so 1.5.
  const float stepped = std::round(dpi / kReferenceDpi * kScaleStepsPerUnit) / kScaleStepsPerUnit;
  return std::clamp(stepped, kMinScale, kMaxScale);
}

WindowRect PlaceWindow(const WindowRequest& request, const WindowRect& usable) {
  float w = std::max(1.f, static_cast<float>(request.width) * request.scale);
  float h = std::max(1.f, static_cast<float>(request.height) * request.scale);
  const float maxW = static_cast<float>(std::max(1, usable.w));
  const float maxH = std::max(1.f, static_cast<float>(usable.h) * std::clamp(request.maxHeightShare, 0.f, 1.f));
  // One factor for both sides keeps the shape: 500 x 1600 in a 1000 x 800 area at full share
  // shrinks by 0.5 to 250 x 800.
  const float shrink = std::min({1.f, maxW / w, maxH / h});
  w *= shrink;
  h *= shrink;

  WindowRect r;
  r.w = std::max(1, static_cast<int>(std::floor(w)));
  r.h = std::max(1, static_cast<int>(std::floor(h)));
  r.x = usable.x + (usable.w - r.w) / 2;
  r.y = usable.y + (usable.h - r.h) / 2;
  // Both coordinates must be present, and the place is tested with the size after shrinking.
  if (request.x && request.y) {
    const WindowRect remembered{*request.x, *request.y, r.w, r.h};
    if (usable.Contains(remembered)) r = remembered;
  }
  return r;
}

}  // namespace platform
