#pragma once
// A board cell of the 2048 games: row 0 is the bottom row, column 0 the left column. Copied by
// value; cells off the board (such as -1, -1 for a touch outside it) simply hold nothing.
#include <string>

namespace game2048 {

struct Coords {
  int row = 0;
  int col = 0;

  constexpr Coords() = default;
  constexpr Coords(int r, int c) : row(r), col(c) {}

  constexpr bool Equals(const Coords& other) const { return row == other.row && col == other.col; }
  std::string ToString() const { return std::to_string(row) + "," + std::to_string(col); }

  friend constexpr bool operator==(const Coords& a, const Coords& b) { return a.Equals(b); }
};

// Same row with columns at most one apart, or same column with rows at most one apart. A cell
// is adjacent to itself, which the merge-target search relies on.
constexpr bool IsAdjacent(const Coords& a, const Coords& b) {
  const int dr = a.row > b.row ? a.row - b.row : b.row - a.row;
  const int dc = a.col > b.col ? a.col - b.col : b.col - a.col;
  return (a.row == b.row && dc <= 1) || (a.col == b.col && dr <= 1);
}

}  // namespace game2048
