/*
 * Land places one block and queues its id; Resolve then alternates gravity steps with single
 * merges until nothing falls and the queue is used up. DoCombine performs one merge and queues the
 * grown block again, which is how chains come about. All three append to one event list, so the
 * events keep the order in which the board changed.
 */
#include "drop2048/core/DropGame.h"

#include <algorithm>

#include "game2048/core/Powers.h"

namespace drop2048 {

// A spawn column off the board falls back to the default. The tally is seeded from board_, not
// from the parameter, so board_ must stay declared before tally_.
DropGame::DropGame(DropBoard board, std::int64_t score, game2048::MergeStats stats, int nextBlockCol)
    : board_(board),
      score_(score),
      stats_(std::move(stats)),
      tally_(DropRules::SCORE_REWARD_POWER, board_.GetMaxPowerOnBoard()),
      nextBlockCol_(nextBlockCol >= 0 && nextBlockCol < DropRules::COL_COUNT ? nextBlockCol : DropRules::FIRST_SPAWN_COL) {}

game2048::RoundStart DropGame::StartRound() {
  board_.ResetPriorities();
  return tally_.NextRound(board_.GetMaxPowerOnBoard());
}

// Both checks come before the first change, so a refused landing leaves the board, the spawn
// column and the score as they were.
std::optional<DropEvents> DropGame::Land(int col, int power) {
  if (!CanLand(col) || !game2048::IsValidPower(power)) return std::nullopt;
  const Coords cell{board_.GetTargetRowOfCol(col), col};
  const BlockId id = board_.Place(cell, power, CombinePriority::DROP_BY_USER);
  nextBlockCol_ = col;
  DropEvents events;
  // The match flag is read before Resolve, which may move or merge this very block.
  events.push_back(Landed{id, cell, power, board_.GetMatchListBy2(cell).size >= 2});
  std::vector<BlockId> queue{id};
  Resolve(queue, events);
  return events;
}

// Blocks are taken from row 3 up to row 5; empty cells give no event. Nothing is left above the
// cleared rows, so no gravity step follows.
DropEvents DropGame::ClearReviveRows() {
  DropEvents events;
  for (int row = DropRules::REVIVE_CLEAR_FROM_ROW; row < DropRules::ROW_COUNT; ++row) {
    for (int col = 0; col < DropRules::COL_COUNT; ++col) {
      const Block b = board_.Take(Coords{row, col});
      if (b.id != game2048::kNoBlock) events.push_back(Removed{b.id, Coords{row, col}, b.power, RemoveReason::CRUSHED});
    }
  }
  return events;
}

void DropGame::Resolve(std::vector<BlockId>& queue, DropEvents& events) {
  // Gravity first; only on a settled board is the next queued block checked. Fallen blocks and
  // gathering blocks join the end of the queue, so the board is quiet when nothing falls and
  // no queued block is left.
  size_t head = 0;
  for (;;) {
    Fell step;
    board_.CheckAvailableDrops(step.moves);
    if (!step.moves.empty()) {
      // A fallen block has new neighbours, so it is checked again even if it was checked earlier
      // in this landing.
      for (const BlockMove& m : step.moves) queue.push_back(m.block);
      events.push_back(std::move(step));
      continue;
    }
    if (head == queue.size()) break;
    const BlockId id = queue[head++];
    const auto cell = board_.Cells().Find(id);
    if (!cell) continue;  // merged away since it was queued
    const MatchList group = board_.GetMatchListBy2(*cell);
    if (group.size >= 2) DoCombine(group, queue, head, events);
  }
  // Tested only once the board is settled: a block that touches the top row and then merges or
  // drops away does not end the game.
  if (board_.IsNoMoveLeft()) events.push_back(NoMoveLeft{});
}

// The gathering block keeps its id and cell, and each other member adds one power: three blocks of
// power 3 become one of power 3 + 3 - 1 = 5.
void DropGame::DoCombine(const MatchList& group, std::vector<BlockId>& queue, size_t head, DropEvents& events) {
  const int g = board_.GetGatheringBlock(group);
  const Coords targetCell = group.cells[g];
  Block& target = *board_.MutableBlock(targetCell);
  Merged merged;
  merged.target = target.id;
  merged.cell = targetCell;
  merged.oldPower = target.power;
  merged.newPower = target.power + group.size - 1;
  merged.combo = tally_.CountMerge();
  for (int i = 0; i < group.size; ++i) {
    if (i == g) continue;
    const Block gone = board_.Take(group.cells[i]);
    // Only the part from head on is searched. Erasing earlier entries would shift the queue under
    // the index Resolve holds.
    queue.erase(std::remove(queue.begin() + static_cast<std::ptrdiff_t>(head), queue.end(), gone.id), queue.end());
    merged.sources.push_back({gone.id, group.cells[i]});
  }
  target.power = merged.newPower;
  queue.push_back(target.id);
  const std::int64_t points = game2048::NumberOf(merged.newPower);
  score_ += points;
  stats_.Add(merged.newPower);
  const Scored scored{target.id, targetCell, merged.newPower, points, score_};
  events.push_back(std::move(merged));
  events.push_back(scored);
}

}  // namespace drop2048
