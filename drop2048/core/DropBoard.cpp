/*
 * Answers where a block lands, whether it may be steered and where a merge gathers. Steering and
 * the full-column test both rest on GetTargetRowOfCol, and gravity raises the priorities that the
 * gathering choice compares.
 */
#include "drop2048/core/DropBoard.h"

#include "game2048/core/GapClosing.h"

namespace drop2048 {

int DropBoard::GetTargetRowOfCol(int col) const {
  if (col < 0 || col >= DropRules::COL_COUNT) return DropRules::ROW_COUNT;
  for (int row = DropRules::TOP_ROW; row >= 0; --row) {
    if (grid_.Occupied(row, col)) return row + 1;
  }
  return 0;
}

bool DropBoard::CanSteer(int fromCol, int toCol, float blockY) const {
  // IsColFull also refuses a column off the board, since its landing row comes back as ROW_COUNT.
  if (toCol == fromCol || IsColFull(toCol)) return false;
  return blockY >= GetLandingY(toCol);
}

void DropBoard::CheckAvailableDrops(std::vector<game2048::BlockMove>& moves) {
  game2048::CloseGaps(grid_, game2048::PackSide::BOTTOM, [&](const Coords& from, const Coords& to, Block& b) {
    b.SetPriority(CombinePriority::DROP_ON_CRUSH);
    moves.push_back({b.id, from, to});
  });
}

int DropBoard::ComparePriority(const Coords& a, const Coords& b) const {
  // Both cells must hold a block, as neither pointer is checked. Priorities 1 for a and 3 for b
  // give 2, so b goes first.
  return static_cast<int>(grid_.At(b)->priority) - static_cast<int>(grid_.At(a)->priority);
}

int DropBoard::GetGatheringBlock(const MatchList& group) const {
  if (group.size == 3 || group.size == 4) return game2048::FirstAdjacentToAll(group);
  int best = 0;
  for (int i = 1; i < group.size; ++i) {
    // Strictly greater, so an equal priority leaves the earlier cell in place.
    if (ComparePriority(group.cells[best], group.cells[i]) > 0) best = i;
  }
  return best;
}

}  // namespace drop2048
