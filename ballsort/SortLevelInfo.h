#pragma once
// One Ball Sort level: bottles of one common height holding stacks of coloured balls.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ballsort/ContentResult.h"

struct SortLevelInfo {
  // Slot value of a slot without a ball.
  static constexpr int32_t EMPTY_SLOT = -1;
  // Colour ids run from 1; every ball theme has a sprite and the completion burst a colour
  // for each id up to this one.
  static constexpr int32_t MIN_COLOR_ID = 1;
  static constexpr int32_t MAX_COLOR_ID = 14;
  // The tallest bottle and the most bottles the screen layouts are made for; a line beyond
  // them could not be shown and is refused.
  static constexpr int32_t MAX_CAPACITY = 7;
  static constexpr int32_t MAX_BOTTLES = 16;
  // A level can get one bought extra bottle on top of its own, so the shipped levels stay
  // one below MAX_BOTTLES.
  static constexpr int32_t MAX_STORED_BOTTLES = MAX_BOTTLES - 1;
  // The only level theme: selects the colour list of the completion burst.
  static constexpr int32_t DEFAULT_THEME = 1;

  int32_t level = 0;        // 1-based
  int32_t capacity = 0;     // balls one bottle holds
  int32_t bottleCount = 0;  // bottles, the empty ones (and any extra bottle) included
  int32_t theme = DEFAULT_THEME;
  // capacity x bottleCount slot values, bottle after bottle, bottom slot first; a colour id
  // or EMPTY_SLOT. Bottle i owns slots i*capacity .. i*capacity+capacity-1.
  std::vector<int32_t> colorInfo;
  // A bonus level: fewer than two bottles start empty.
  bool challengeMode = false;

  // Reads one level line, "id,capacity,bottleCount;c1,c2,...". Bottles that start empty are
  // usually left out at the end of the list; their slots are implied. A slot token is a
  // decimal integer or a letter ("A"/"a" is colour 1, "K" colour 11). With `sort` the balls
  // come back ordered by colour id (a debugging aid). The error names what is wrong with
  // the line; the caller adds where the line came from.
  static ContentResult<SortLevelInfo> Parse(int32_t level, std::string_view levelStr, bool sort);

  // Appends EMPTY_SLOT until colorInfo holds capacity x bottleCount values.
  void FillEmpty();

  // Slot value of slot `slot` (0 = bottom) of bottle `bottle`.
  int32_t Slot(int bottle, int slot) const { return colorInfo[static_cast<size_t>(bottle * capacity + slot)]; }
};

// A decimal integer with optional sign and surrounding white space, as level and solution
// lines write them; nullopt for anything else (also on overflow).
std::optional<int32_t> ParseContentInt(std::string_view text);

// Splits at every `sep`; an empty text gives one empty piece.
std::vector<std::string_view> SplitContent(std::string_view text, char sep);
