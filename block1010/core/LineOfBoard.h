#pragma once
// One full row or column of the 1010 board.
#include <array>
#include <cstdint>

#include "block1010/core/Coords.h"
#include "block1010/core/Utils1010.h"

enum class LineDirection : int32_t { LINE_ROW = 0, LINE_COL = 1 };

struct LineOfBoard {
  // A row and a column have the same length, so one cell array serves both.
  static_assert(Utils1010::ROWS == Utils1010::COLS, "lines of the board are square");
  static constexpr int32_t LENGTH = Utils1010::COLS;

  // In ascending order of the index that varies: (v,0) .. (v,9) for row v, (0,v) .. (9,v) for
  // column v.
  std::array<Coords, LENGTH> lineCoords{};
  LineDirection direction = LineDirection::LINE_ROW;
  int32_t rowOrCol = 0;

  constexpr LineOfBoard(LineDirection dir, int32_t v) : direction(dir), rowOrCol(v) {
    for (int32_t i = 0; i < LENGTH; ++i) {
      lineCoords[static_cast<size_t>(i)] = dir == LineDirection::LINE_ROW ? Coords(v, i) : Coords(i, v);
    }
  }

  // Two lines are the same line when direction and index agree.
  constexpr bool Equals(const LineOfBoard& line2) const {
    return direction == line2.direction && rowOrCol == line2.rowOrCol;
  }
};
