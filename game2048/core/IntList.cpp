/*
 * Converts between comma-joined integer text and value lists for the stored merge statistics and
 * boards. Reading gives one entry per piece, bad ones included, so callers can group the entries
 * by position.
 */
#include "game2048/core/IntList.h"

#include <charconv>

namespace game2048 {

std::vector<std::optional<int>> ParseIntList(std::string_view text) {
  std::vector<std::optional<int>> values;
  if (text.empty()) return values;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    const std::string_view piece = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    int value = 0;
    const char* end = piece.data() + piece.size();
    const auto [ptr, ec] = std::from_chars(piece.data(), end, value);
    // from_chars stops at the first character it cannot use, so ptr must also reach the end: "12x"
    // becomes an empty entry, not 12.
    if (!piece.empty() && ec == std::errc{} && ptr == end) {
      values.emplace_back(value);
    } else {
      values.emplace_back(std::nullopt);
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return values;
}

std::string JoinIntList(const std::vector<int>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(values[i]);
  }
  return text;
}

}  // namespace game2048
