#pragma once
// Closing gaps in the columns of a board: Shoot 2048 packs its columns against the top row,
// Drop 2048 lets them fall to the bottom row. The rule is the same seen from either end: walk
// each column, left to right, from the packing side, count the empty cells met, and move every
// block met after them towards the packing side by that count.
#include "game2048/core/Coords.h"
#include "game2048/core/PowerBoard.h"

namespace game2048 {

enum class PackSide { TOP, BOTTOM };

// `onMove(const Coords& from, const Coords& to, Block& moved)` runs for every moved block, in
// walking order, after it moved. Returns how many blocks moved.
template <int Rows, int Cols, class OnMove>
int CloseGaps(PowerBoard<Rows, Cols>& board, PackSide side, OnMove&& onMove) {
  int moved = 0;
  const int step = side == PackSide::TOP ? 1 : -1;
  for (int col = 0; col < Cols; ++col) {
    int empty = 0;
    for (int k = 0; k < Rows; ++k) {
      const int row = side == PackSide::TOP ? Rows - 1 - k : k;
      if (!board.Occupied(row, col)) {
        ++empty;
        continue;
      }
      if (empty == 0) continue;
      const Coords from{row, col};
      const Coords to{row + step * empty, col};
      board.Move(from, to);
      onMove(from, to, *board.At(to));
      ++moved;
    }
  }
  return moved;
}

// True when no column of the board holds an empty cell between a block and the packing side.
template <int Rows, int Cols>
bool IsPacked(const PowerBoard<Rows, Cols>& board, PackSide side) {
  for (int col = 0; col < Cols; ++col) {
    bool emptySeen = false;
    for (int k = 0; k < Rows; ++k) {
      const int row = side == PackSide::TOP ? Rows - 1 - k : k;
      if (!board.Occupied(row, col)) {
        emptySeen = true;
      } else if (emptySeen) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace game2048
