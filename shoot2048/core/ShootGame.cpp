/*
 * Turns each player action into a board change plus the ordered events it caused. Launch, Knock
 * and Swap edit the board first, then hand Resolve a queue of block ids; Resolve closes gaps and
 * merges through DoCombine until neither has work left. Score and merge stats change only in
 * DoCombine. Every action that edits the board also rewrites undoBlock_, so an outdated launch
 * can't be lifted.
 */
#include "shoot2048/core/ShootGame.h"

#include <algorithm>

#include "game2048/core/Powers.h"

namespace shoot2048 {

// tally_ reads the member board_, which the class declares before it, so that declaration order
// must stay.
ShootGame::ShootGame(ShootBoard board, std::int64_t score, game2048::MergeStats stats)
    : board_(board),
      score_(score),
      stats_(std::move(stats)),
      tally_(ShootRules::SCORE_REWARD_POWER, board_.GetMaxPowerOnBoard()) {}

game2048::RoundStart ShootGame::StartRound() {
  board_.ResetPriorities();
  return tally_.NextRound(board_.GetMaxPowerOnBoard());
}

std::optional<ShootEvents> ShootGame::Launch(int col, int power) {
  if (!CanLaunch(col) || !game2048::IsValidPower(power)) return std::nullopt;
  // Read before Place, which fills this cell and so changes the column's target row.
  const Coords cell{board_.GetTargetRowOfCol(col), col};
  const BlockId id = board_.Place(cell, power, CombinePriority::DROP_BY_USER);
  // The group counts the block itself, so a size of 2 means one equal neighbour. Asked before
  // Resolve, which may merge the block away.
  const bool merges = board_.GetMatchListBy(cell).size >= 2;
  ShootEvents events;
  events.push_back(Landed{id, cell, power, merges});
  // A landing without an equal neighbour leaves the board quiet, so the block can be taken
  // back as long as nothing else touches the board.
  undoBlock_ = merges ? game2048::kNoBlock : id;
  std::vector<BlockId> queue{id};
  Resolve(queue, events);
  return events;
}

std::optional<ShootEvents> ShootGame::Knock(const Coords& cell) {
  const Block* b = board_.GetBlock(cell);
  if (b == nullptr) return std::nullopt;
  ShootEvents events;
  // The id and power are read through b before Take empties the cell.
  events.push_back(Removed{b->id, cell, b->power, RemoveReason::KNOCKED});
  board_.Take(cell);
  undoBlock_ = game2048::kNoBlock;
  // Starts empty: blocks that move up into the gap are queued by Resolve. Knocking a column's
  // lowest block moves nothing, so nothing merges.
  std::vector<BlockId> queue;
  Resolve(queue, events);
  return events;
}

std::optional<ShootEvents> ShootGame::Swap(const Coords& picked, const Coords& touched) {
  const Block* a = board_.GetBlock(picked);
  const Block* b = board_.GetBlock(touched);
  if (a == nullptr || b == nullptr) return std::nullopt;
  // Ids are taken before the cells are exchanged; the picked block is checked first.
  std::vector<BlockId> queue{a->id, b->id};
  ShootEvents events;
  events.push_back(Swapped{a->id, picked, b->id, touched});
  board_.Swap(picked, touched);
  undoBlock_ = game2048::kNoBlock;
  Resolve(queue, events);
  return events;
}

bool ShootGame::CanUndo() const { return undoBlock_ != game2048::kNoBlock && board_.Cells().Find(undoBlock_).has_value(); }

std::optional<Removed> ShootGame::Undo() {
  if (!CanUndo()) return std::nullopt;
  const Coords cell = *board_.Cells().Find(undoBlock_);
  const Block b = board_.Take(cell);
  undoBlock_ = game2048::kNoBlock;
  return Removed{b.id, cell, b.power, RemoveReason::LIFTED};
}

ShootEvents ShootGame::ClearReviveRows() {
  ShootEvents events;
  for (int row = 0; row < ShootRules::REVIVE_CLEAR_ROWS; ++row) {
    for (int col = 0; col < ShootRules::COL_COUNT; ++col) {
      const Block b = board_.Take(Coords{row, col});
      if (b.id != game2048::kNoBlock) events.push_back(Removed{b.id, Coords{row, col}, b.power, RemoveReason::CRUSHED});
    }
  }
  undoBlock_ = game2048::kNoBlock;
  return events;
}

// The loop ends because every merge takes at least one block off the board and nothing here adds
// any.
void ShootGame::Resolve(std::vector<BlockId>& queue, ShootEvents& events) {
  // The loop first closes every gap; only on a gap-free board does it check the next queued
  // block. Moved blocks and merge targets join the end of the queue, so the board is quiet
  // when no gap and no queued block is left.
  size_t head = 0;
  bool previousWasMerge = false;
  for (;;) {
    MovedUp step;
    board_.CheckAvailablePops(step.moves);
    if (!step.moves.empty()) {
      // A moved block has new neighbours, so it is checked even if it was checked before.
      for (const BlockMove& m : step.moves) queue.push_back(m.block);
      events.push_back(std::move(step));
      previousWasMerge = false;
      continue;
    }
    if (head == queue.size()) break;
    // Handled ids stay in front of head instead of being erased.
    const BlockId id = queue[head++];
    const auto cell = board_.Cells().Find(id);
    if (!cell) continue;  // merged away since it was queued
    const MatchList group = board_.GetMatchListBy(*cell);
    if (group.size < 2) continue;
    DoCombine(group, previousWasMerge, queue, head, events);
    previousWasMerge = true;
  }
  // Tested only once the board is quiet, since merges can free cells on a board that was full.
  if (board_.IsBoardFull()) events.push_back(BoardFull{});
}

void ShootGame::DoCombine(const MatchList& group, bool followsMerge, std::vector<BlockId>& queue, size_t head,
                          ShootEvents& events) {
  const int t = board_.GetMergeTarget(group);
  const Coords targetCell = group.cells[t];
  Block& target = *board_.MutableBlock(targetCell);
  Merged merged;
  merged.target = target.id;
  merged.cell = targetCell;
  merged.oldPower = target.power;
  // Three blocks of power 3 give 3 + 3 - 1 = 5, so 8, 8 and 8 become 32.
  merged.newPower = target.power + group.size - 1;
  merged.combo = tally_.CountMerge();
  merged.followsMerge = followsMerge;
  for (int i = 0; i < group.size; ++i) {
    if (i == t) continue;
    const Block gone = board_.Take(group.cells[i]);
    // Erasing starts at head, so the handled part keeps its length and the caller's head stays
    // valid.
    queue.erase(std::remove(queue.begin() + static_cast<std::ptrdiff_t>(head), queue.end(), gone.id), queue.end());
    merged.sources.push_back({gone.id, group.cells[i], GetDirectionFrom(group.cells[i], targetCell)});
  }
  target.power = merged.newPower;
  // The raised power may equal another neighbour's, which is how merges chain.
  queue.push_back(target.id);
  const std::int64_t points = game2048::NumberOf(merged.newPower);
  score_ += points;
  stats_.Add(merged.newPower);
  // Built before merged is moved from, with score_ already holding the new total.
  const Scored scored{target.id, targetCell, merged.newPower, points, score_};
  events.push_back(std::move(merged));
  events.push_back(scored);
}

}  // namespace shoot2048
