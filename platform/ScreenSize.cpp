/*
 * Reads a screen size from text and lists the same limits as bounds for the size settings, so both
 * ways in refuse the same values.
 */
#include "platform/ScreenSize.h"

#include <charconv>

namespace platform {
namespace {

bool ParseSide(const char* begin, const char* end, int& side) {
  int v = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, v);
  if (begin == end || ec != std::errc() || ptr != end) return false;
  if (v < kMinScreenSide || v > kMaxScreenSide) return false;
  side = v;
  return true;
}

}  // namespace

bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  int w = 0, h = 0;
  // Both sides are parsed before either output is written, so a refused text leaves them alone. In
  // "10x20x30" the second part is "20x30", which from_chars does not read to its end.
  if (!ParseSide(begin, begin + x, w) || !ParseSide(begin + x + 1, begin + text.size(), h)) return false;
  width = w;
  height = h;
  return true;
}

std::vector<engine::SettingBound> ScreenSizeSettingBounds() {
  std::vector<engine::SettingBound> bounds;
  for (const char* key : {kSettingWindowWidth, kSettingWindowHeight, kSettingHeadlessWidth,
                          kSettingHeadlessHeight})
    bounds.push_back({key, kMinScreenSide, kMaxScreenSide});
  return bounds;
}

}  // namespace platform
