#pragma once
// A board cell by row and column, copied by value. In the 1010 board row 0 is the bottom row
// and column 0 the left one.
#include <cstdint>
#include <string>

struct Coords {
  int32_t row = 0;
  int32_t col = 0;

  constexpr Coords() = default;
  constexpr Coords(int32_t r, int32_t c) : row(r), col(c) {}

  constexpr bool Equals(const Coords& other) const { return row == other.row && col == other.col; }
  constexpr bool IsZero() const { return row == 0 && col == 0; }
  // "3,7" for row 3, column 7.
  std::string ToString() const { return std::to_string(row) + "," + std::to_string(col); }

  friend constexpr bool operator==(const Coords&, const Coords&) = default;
};
