/*
 * Parses one level line into a SortLevelInfo and provides the number and split helpers that the
 * solution reader uses too. Parse checks the header first, because the slot arithmetic divides by
 * the capacity, then turns each token into a colour id and checks how the balls rest. The written
 * length decides challengeMode, so FillEmpty may pad the list only after that. Errors go back as
 * plain text, and nothing is logged here.
 */
#include "ballsort/SortLevelInfo.h"

#include <algorithm>
#include <charconv>
#include <cctype>

namespace {

// Letters stand for colours counted from 'A': the upper-case code minus this.
constexpr int kLetterColorBase = 64;

// The cast is needed because isspace is undefined for a negative char, which a byte above 127 can
// be.
bool IsSpace(char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::string Quote(std::string_view s) {
  std::string quoted;
  quoted.reserve(s.size() + 2);
  quoted += '"';
  quoted += s;
  quoted += '"';
  return quoted;
}

}  // namespace

std::optional<int32_t> ParseContentInt(std::string_view text) {
  std::string_view s = Trim(text);
  // from_chars takes a minus but no plus, so the plus is removed by hand. The second test keeps
  // "+-5" from being read as -5.
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return std::nullopt;
  }
  if (s.empty()) return std::nullopt;
  int32_t value = 0;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(first, last, value);
  // The pointer test refuses trailing characters, as in "12x"; the error code covers text without
  // digits and values beyond 32 bits, such as 3000000000.
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return value;
}

// The pieces are views into `text`, so its characters must outlive them. A separator at the end
// adds an empty piece: "1,2," gives "1", "2" and "".
std::vector<std::string_view> SplitContent(std::string_view text, char sep) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    const size_t pos = text.find(sep, start);
    if (pos == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, pos - start));
    start = pos + 1;
  }
}

ContentResult<SortLevelInfo> SortLevelInfo::Parse(int32_t level, std::string_view levelStr, bool sort) {
  using Result = ContentResult<SortLevelInfo>;
  SortLevelInfo info;
  info.level = level;

  const std::vector<std::string_view> parts = SplitContent(levelStr, ';');
  if (parts.size() < 2) return Result::Fail("no \";\" between the header and the balls");

  const std::vector<std::string_view> header = SplitContent(parts[0], ',');
  // The first header field, the id, is not read; the record's level comes from the argument.
  if (header.size() < 3) return Result::Fail("the header " + Quote(parts[0]) + " has no capacity and bottle count");
  const std::optional<int32_t> capacity = ParseContentInt(header[1]);
  const std::optional<int32_t> bottles = ParseContentInt(header[2]);
  if (!capacity) return Result::Fail("capacity " + Quote(header[1]) + " is not a number");
  if (!bottles) return Result::Fail("bottle count " + Quote(header[2]) + " is not a number");
  // A capacity of 0 must not get past this point: the slot checks below take a remainder and a
  // quotient by it.
  if (*capacity < 1 || *capacity > MAX_CAPACITY) {
    return Result::Fail("capacity " + std::to_string(*capacity) + " is outside 1.." + std::to_string(MAX_CAPACITY));
  }
  if (*bottles < 1 || *bottles > MAX_BOTTLES) {
    return Result::Fail("bottle count " + std::to_string(*bottles) + " is outside 1.." + std::to_string(MAX_BOTTLES));
  }
  info.capacity = *capacity;
  info.bottleCount = *bottles;

  const std::vector<std::string_view> tokens = SplitContent(parts[1], ',');
  info.colorInfo.reserve(static_cast<size_t>(info.capacity * info.bottleCount));
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string_view token = Trim(tokens[i]);
    auto where = [i] { return "slot value " + std::to_string(i + 1); };
    int32_t value = 0;
    // Numbers are tried first, so "-1" arrives here as EMPTY_SLOT, while 0 and 15 are refused.
    if (const std::optional<int32_t> n = ParseContentInt(token)) {
      value = *n;
      if (value != EMPTY_SLOT && (value < MIN_COLOR_ID || value > MAX_COLOR_ID)) {
        return Result::Fail(where() + " " + Quote(token) + " is neither -1 nor a colour id 1.." + std::to_string(MAX_COLOR_ID));
      }
    } else {
      if (token.empty()) return Result::Fail(where() + " is empty");
      if (!std::isalpha(static_cast<unsigned char>(token.front()))) {
        return Result::Fail(where() + " " + Quote(token) + " is neither a number nor a colour letter");
      }
      // "K" has code 75 and gives 75 - 64 = 11; "O" gives 15 and is refused below. Just the first
      // character of the token is looked at.
      value = std::toupper(static_cast<unsigned char>(token.front())) - kLetterColorBase;
      if (value > MAX_COLOR_ID) {
        return Result::Fail(where() + " " + Quote(token) + " names colour " + std::to_string(value) +
                            ", beyond the last colour " + std::to_string(MAX_COLOR_ID));
      }
    }
    info.colorInfo.push_back(value);
  }

  // The balls of a bottle rest on each other: a ball above an empty slot would float.
  const size_t shown = std::min(info.colorInfo.size(), static_cast<size_t>(info.capacity * info.bottleCount));
  for (size_t i = 0; i < shown; ++i) {
    const size_t slot = i % static_cast<size_t>(info.capacity);
    // With capacity 4, value 6 is slot 2 of bottle 1. Slot 0 is exempt because the value before it
    // belongs to the previous bottle. The check needs the order as written, since sorting moves
    // each -1 to the front.
    if (slot > 0 && info.colorInfo[i] != EMPTY_SLOT && info.colorInfo[i - 1] == EMPTY_SLOT) {
      return Result::Fail("bottle " + std::to_string(i / static_cast<size_t>(info.capacity)) + " has a ball in slot " +
                          std::to_string(slot) + " above an empty slot");
    }
  }

  info.theme = DEFAULT_THEME;
  // Has to be taken before FillEmpty, which would make the written bottles equal the bottle count.
  // With capacity 4 and 6 bottles, 16 values mean 4 written and 2 left out, a normal level; 20
  // values leave out 1, a challenge.
  const int32_t writtenBottles = static_cast<int32_t>(info.colorInfo.size()) / info.capacity;
  info.challengeMode = info.bottleCount - writtenBottles < 2;
  if (sort) std::sort(info.colorInfo.begin(), info.colorInfo.end());
  info.FillEmpty();
  return Result::Ok(std::move(info));
}

void SortLevelInfo::FillEmpty() {
  // The list only grows, so slots already present keep their bottle: raising 5 bottles of 4 to 6
  // appends 4 values. The lower bound stops a negative count from turning into a huge unsigned
  // size.
  const size_t total = static_cast<size_t>(capacity) * static_cast<size_t>(std::max(bottleCount, 0));
  while (colorInfo.size() < total) colorInfo.push_back(EMPTY_SLOT);
}
