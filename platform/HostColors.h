#pragma once
// What the screen shows where no scene draws: the night background's darker end.
#include "engine/Math.h"

namespace platform {
inline constexpr engine::Color kClearColor = engine::Color::FromHex(0x0E1226);
}  // namespace platform
