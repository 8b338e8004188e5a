#pragma once
// The Drop 2048 board and its rules as queries and in-place steps: cell lookup, landing row,
// steering refusals, gravity, the two-step match search and the gathering block. DropGame runs
// these in the play loop's order; tests and tools may call them directly.
#include <vector>

#include "game2048/core/BoardEvents.h"
#include "game2048/core/MatchList.h"
#include "game2048/core/PowerBoard.h"
#include "drop2048/core/DropRules.h"

namespace drop2048 {

using game2048::Block;
using game2048::BlockId;
using game2048::CombinePriority;
using game2048::Coords;
using game2048::MatchList;

class DropBoard {
 public:
  using Grid = game2048::PowerBoard<DropRules::ROW_COUNT, DropRules::COL_COUNT>;

  DropBoard() = default;
  // Takes the cells as they are; the caller keeps the columns packed against the bottom.
  explicit DropBoard(const Grid& cells) : grid_(cells) {}

  const Block* GetBlock(int row, int col) const { return grid_.At(row, col); }
  const Block* GetBlock(const Coords& c) const { return grid_.At(c); }

  // Landing row of `col`: one above its highest block, 0 for an empty column, ROW_COUNT (6)
  // for a full one or a column off the board.
  int GetTargetRowOfCol(int col) const;
  bool IsColFull(int col) const { return GetTargetRowOfCol(col) >= DropRules::ROW_COUNT; }
  // Board-local y of the landing cell's centre of `col`.
  float GetLandingY(int col) const { return DropRules::GetBlockPosY(GetTargetRowOfCol(col)); }
  int GetMaxRowOnBoard() const { return grid_.MaxRow(); }
  int GetMaxPowerOnBoard() const { return grid_.MaxPower(); }
  int Count() const { return grid_.Count(); }
  // Settled with a block in the top row: the game has no move left.
  bool IsNoMoveLeft() const { return GetMaxRowOnBoard() >= DropRules::TOP_ROW; }

  // Whether the falling block, now in `fromCol` at board-local height `blockY`, may be steered
  // to `toCol`: not to its own column, a column off the board or a full one, nor to a column
  // whose landing cell it has already fallen below.
  bool CanSteer(int fromCol, int toCol, float blockY) const;

  // Gravity: every block falls onto the one below it; columns left to right, blocks bottom to
  // top. Each fallen block's priority rises to DROP_ON_CRUSH and its move is appended.
  void CheckAvailableDrops(std::vector<game2048::BlockMove>& moves);

  MatchList GetMatchListBy2(const Coords& start) const { return game2048::FindMatchList(grid_, start); }

  // Higher priority first (negative when `a` goes first).
  int ComparePriority(const Coords& a, const Coords& b) const;
  // Index in `group` (two or more blocks) of the block the merge gathers at: for two or five,
  // the first of the highest priority (found order among equals, so the start wins ties); for
  // three or four, the first adjacent to all (the group's centre).
  int GetGatheringBlock(const MatchList& group) const;

  BlockId Place(const Coords& c, int power, CombinePriority priority = CombinePriority::STABLE) {
    return grid_.Place(c, power, priority);
  }
  Block Take(const Coords& c) { return grid_.Take(c); }
  Block* MutableBlock(const Coords& c) { return grid_.At(c); }
  void ResetPriorities() { grid_.ResetPriorities(); }

  const Grid& Cells() const { return grid_; }

 private:
  Grid grid_;
};

}  // namespace drop2048
