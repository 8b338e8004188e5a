#pragma once
// The screen sizes a host accepts, whichever way they arrive: --size on the command line or
// the settings window.width/height and headless.width/height. A side of 0 or below cannot be
// drawn, and a side beyond the limit makes a surface the renderer cannot allocate.
#include <string>
#include <vector>

#include "engine/Settings.h"

namespace platform {

inline constexpr const char* kSettingWindowWidth = "window.width";
inline constexpr const char* kSettingWindowHeight = "window.height";
inline constexpr const char* kSettingHeadlessWidth = "headless.width";
inline constexpr const char* kSettingHeadlessHeight = "headless.height";

inline constexpr int kMinScreenSide = 1;
inline constexpr int kMaxScreenSide = 16384;

// "1080x1920" (or "1080X1920") -> width and height; false for anything else, and for a side
// outside kMinScreenSide ... kMaxScreenSide.
bool ParseSize(const std::string& text, int& width, int& height);

// The screen-size settings with those limits, for the settings to check when they load.
std::vector<engine::SettingBound> ScreenSizeSettingBounds();

}  // namespace platform
