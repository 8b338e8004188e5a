#pragma once
// What a merge does in either 2048 game once the game has picked the cell a group gathers at:
// the other blocks leave the board and the checks still queued, the target takes the grown power
// (its power + group size - 1) and is queued to be checked again, and the score, the game's
// merge statistics and the round's combo are credited. The game's own merge event (its fields
// beyond the shared ones set beforehand) and its merge sources are the game's.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "game2048/core/BoardEvents.h"
#include "game2048/core/MatchList.h"
#include "game2048/core/MergeStats.h"
#include "game2048/core/Powers.h"
#include "game2048/core/RoundTally.h"

namespace game2048 {

// The score, statistics and combo a game's merges are credited to.
struct MergeCredit {
  std::int64_t& score;
  MergeStats& stats;
  RoundTally& tally;
};

// The blocks a resolution still has to check: `ids` from `head` on.
struct CheckQueue {
  std::vector<BlockId>& ids;
  std::size_t head;
};

// Merges `group` into its cell `target`, appending `merged` (completed) and then its Scored
// event to `events`. `makeSource(block, cell, targetCell)` makes one of the event's sources.
template <class Board, class MergedEvent, class Events, class MakeSource>
void MergeGroup(Board& board, const MatchList& group, int target, MergedEvent merged, CheckQueue queue,
                MergeCredit credit, MakeSource makeSource, Events& events) {
  const Coords targetCell = group.cells[target];
  Block& kept = *board.MutableBlock(targetCell);
  merged.target = kept.id;
  merged.cell = targetCell;
  merged.oldPower = kept.power;
  merged.newPower = kept.power + group.size - 1;
  merged.combo = credit.tally.CountMerge();
  for (int i = 0; i < group.size; ++i) {
    if (i == target) continue;
    const Block gone = board.Take(group.cells[i]);
    auto from = queue.ids.begin() + static_cast<std::ptrdiff_t>(queue.head);
    queue.ids.erase(std::remove(from, queue.ids.end(), gone.id), queue.ids.end());
    merged.sources.push_back(makeSource(gone.id, group.cells[i], targetCell));
  }
  kept.power = merged.newPower;
  queue.ids.push_back(kept.id);
  const std::int64_t points = NumberOf(merged.newPower);
  credit.score += points;
  credit.stats.Add(merged.newPower);
  const Scored scored{kept.id, targetCell, merged.newPower, points, credit.score};
  events.push_back(std::move(merged));
  events.push_back(scored);
}

}  // namespace game2048
