#pragma once
// The Shoot 2048 board and its rules as queries and in-place steps: cell lookup, landing row,
// full column and board, gap closing upwards, the two-step match search and the merge target.
// ShootGame runs these in the play loop's order; tests and tools may call them directly.
#include <vector>

#include "game2048/core/BoardEvents.h"
#include "game2048/core/MatchList.h"
#include "game2048/core/PowerBoard.h"
#include "shoot2048/core/ShootRules.h"

namespace shoot2048 {

using game2048::Block;
using game2048::BlockId;
using game2048::CombinePriority;
using game2048::Coords;
using game2048::MatchList;

class ShootBoard {
 public:
  using Grid = game2048::PowerBoard<ShootRules::ROW_COUNT, ShootRules::COL_COUNT>;

  ShootBoard() = default;
  // Takes the cells as they are; the caller keeps the columns packed against the top.
  explicit ShootBoard(const Grid& cells) : grid_(cells) {}

  // The block at a cell; none for an empty or off-board cell (row or column -1 included).
  const Block* GetBlock(int row, int col) const { return grid_.At(row, col); }
  const Block* GetBlock(const Coords& c) const { return grid_.At(c); }

  // Landing row of a launch into `col`: one below the lowest block of the column, 6 for an
  // empty column, NO_TARGET_ROW (-1) for a full one or a column off the board.
  int GetTargetRowOfCol(int col) const;
  bool IsColFull(int col) const;
  // Row 0 of every column is taken; as columns pack upwards, all 35 cells are.
  bool IsBoardFull() const;
  bool IsGameOver() const { return IsBoardFull(); }
  int GetMaxPowerOnBoard() const { return grid_.MaxPower(); }
  int Count() const { return grid_.Count(); }

  // Closes every gap by moving blocks up: columns left to right, blocks top to bottom. Each
  // moved block's priority rises to DROP_ON_CRUSH and its move is appended to `moves`.
  void CheckAvailablePops(std::vector<game2048::BlockMove>& moves);

  MatchList GetMatchListBy(const Coords& start) const { return game2048::FindMatchList(grid_, start); }

  // Sort order of a two-block group: in one column the upper block first, otherwise the higher
  // priority first; negative when `a` goes first.
  int ComparePriority(const Coords& a, const Coords& b) const;
  // Index in `group` (two or more blocks) of the block that stays: for two, the first by
  // ComparePriority with ties to the start block; for more, the first adjacent to all.
  int GetMergeTarget(const MatchList& group) const;

  BlockId Place(const Coords& c, int power, CombinePriority priority = CombinePriority::STABLE) {
    return grid_.Place(c, power, priority);
  }
  Block Take(const Coords& c) { return grid_.Take(c); }
  void Swap(const Coords& a, const Coords& b) { grid_.Swap(a, b); }
  Block* MutableBlock(const Coords& c) { return grid_.At(c); }
  void ResetPriorities() { grid_.ResetPriorities(); }

  const Grid& Cells() const { return grid_; }

 private:
  Grid grid_;
};

}  // namespace shoot2048
