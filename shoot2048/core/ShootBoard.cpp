/*
 * Answers landing, fullness and merge-target queries on the grid and closes its gaps. Landing and
 * board-full checks rely on columns packed against the top, which CheckAvailablePops restores
 * after blocks are removed.
 */
#include "shoot2048/core/ShootBoard.h"

#include "game2048/core/GapClosing.h"

namespace shoot2048 {

int ShootBoard::GetTargetRowOfCol(int col) const {
  if (col < 0 || col >= ShootRules::COL_COUNT) return ShootRules::NO_TARGET_ROW;
  // An empty column counts as if its lowest block sat just above the top row.
  int lowest = ShootRules::ROW_COUNT;
  for (int row = 0; row < ShootRules::ROW_COUNT; ++row) {
    if (grid_.Occupied(row, col)) {
      lowest = row;
      break;
    }
  }
  // A lowest block in row 0 gives -1, the same value as NO_TARGET_ROW.
  return lowest - 1;
}

bool ShootBoard::IsColFull(int col) const {
  if (col < 0 || col >= ShootRules::COL_COUNT) return false;
  for (int row = ShootRules::TOP_ROW; row >= 0; --row) {
    if (!grid_.Occupied(row, col)) return false;
  }
  return true;
}

bool ShootBoard::IsBoardFull() const {
  for (int col = 0; col < ShootRules::COL_COUNT; ++col) {
    if (!grid_.Occupied(0, col)) return false;
  }
  return true;
}

void ShootBoard::CheckAvailablePops(std::vector<game2048::BlockMove>& moves) {
  game2048::CloseGaps(grid_, game2048::PackSide::TOP, [&](const Coords& from, const Coords& to, Block& b) {
    // ComparePriority reads this mark when choosing which of two blocks in a row stays.
    b.SetPriority(CombinePriority::DROP_ON_CRUSH);
    moves.push_back({b.id, from, to});
  });
}

int ShootBoard::ComparePriority(const Coords& a, const Coords& b) const {
  // Rows 5 and 3 give 3 - 5 = -2, so the upper block goes first.
  if (a.col == b.col) return b.row - a.row;
  // Both cells must hold a block, as the lookups are dereferenced unchecked.
  return static_cast<int>(grid_.At(b)->priority) - static_cast<int>(grid_.At(a)->priority);
}

int ShootBoard::GetMergeTarget(const MatchList& group) const {
  if (group.size == 2) return ComparePriority(group.cells[0], group.cells[1]) > 0 ? 1 : 0;
  return game2048::FirstAdjacentToAll(group);
}

}  // namespace shoot2048
