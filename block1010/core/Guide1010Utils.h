#pragma once
// The first-play tutorial of 1010: two scripted drops on a prepared board, then the first
// shape group is handed out.
#include <array>
#include <cstdint>
#include <string_view>

#include "block1010/core/Coords.h"
#include "block1010/core/Shape1010Info.h"

struct GuideInfo {
  int32_t step = 0;
  // Tray slot of the piece to use; NO_SHAPE when the step has none.
  int32_t shapeIndex = 0;
  // The cells the piece must cover exactly; they are highlighted.
  CoordsList targetPositionOnBoard;
  // Cell the pointing hand travels to.
  Coords cursorDestination;
  // Height of the text box above the board's centre, in layout units.
  float textY = 0.0f;
};

struct GuideBlock {
  Coords cell;
  int32_t color = 0;
};

struct GuidePiece {
  int32_t slot = 0;
  int32_t shapeId = 0;
  int32_t color = 0;
};

struct Guide1010Utils {
  static constexpr int32_t NO_SHAPE = -1;
  static constexpr int32_t STEP_COUNT = 3;

  static constexpr std::array<GuideInfo, STEP_COUNT> GUIDE_INFO{{
      {0, 0, {{1, 8}, {2, 8}, {3, 8}}, {2, 8}, 200.0f},
      {1, 1, {{2, 9}, {3, 9}, {4, 7}, {4, 8}, {4, 9}}, {4, 9}, 300.0f},
      {2, NO_SHAPE, {}, {0, 0}, 100.0f},
  }};
  static constexpr std::array<std::string_view, STEP_COUNT> GUIDE_TITLE{
      "Welcome to block puzzle", "Well done", "Good job"};
  static constexpr std::array<std::string_view, STEP_COUNT> GUIDE_DESC{
      "Let's do the first move", "Now, try this one", "Start your challenge now."};

  // The prepared board, in the order its blocks are placed. Row 2 lacks only column 8, row 4
  // columns 7 to 9, column 9 rows 3 and 4: the first drop clears row 2, the second column 9
  // and row 4 together.
  static constexpr std::array<GuideBlock, 23> GUIDE_BOARD{{
      {{2, 0}, 1}, {{2, 2}, 1}, {{2, 4}, 2}, {{2, 5}, 4}, {{2, 3}, 3}, {{2, 1}, 2},
      {{2, 7}, 4}, {{2, 9}, 1}, {{9, 9}, 3}, {{8, 9}, 3}, {{7, 9}, 2}, {{6, 9}, 5},
      {{2, 6}, 4}, {{0, 9}, 1}, {{5, 9}, 5}, {{1, 9}, 1}, {{4, 0}, 3}, {{4, 1}, 2},
      {{4, 2}, 4}, {{4, 6}, 2}, {{4, 5}, 2}, {{4, 4}, 4}, {{4, 3}, 2},
  }};
  // The prepared tray: the vertical bar of three, the corner shape 17, the 2 x 2 square.
  static constexpr std::array<GuidePiece, 3> GUIDE_TRAY{{{0, 5, 1}, {1, 17, 3}, {2, 14, 5}}};

  // The first shape handed out is the first member of the tutorial's group, in this colour.
  static constexpr int32_t FIRST_SHAPE_COLOR = 2;
};
