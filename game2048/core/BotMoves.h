#pragma once
// The moves the seeded bots of both 2048 games make alike: a random column among those that
// take a block, the count of merges in a move's events, and the revive of a dead board while
// the bot has revives left and the rules offer one.
#include <variant>

#include "game2048/core/Powers.h"

namespace game2048 {

// A random column of the `cols` for which `open(col)` holds; at least one must.
template <RangeSource Rng, class Open>
int PickOpenColumn(Rng& rng, int cols, Open&& open) {
  int count = 0;
  for (int col = 0; col < cols; ++col) count += open(col) ? 1 : 0;
  int pick = static_cast<int>(rng.Range(0, count));
  int col = 0;
  while (!open(col) || pick-- > 0) ++col;
  return col;
}

template <class MergedEvent, class Events>
int CountMerges(const Events& events) {
  int merges = 0;
  for (const auto& e : events) merges += std::holds_alternative<MergedEvent>(e) ? 1 : 0;
  return merges;
}

// After a move that left the board `dead`: false when the game ends there; otherwise a dead
// board is revived (`revive()`, one of the `allowed` revives, when `offered(used)`).
template <class Offered, class Revive>
bool ReviveOrEnd(bool dead, int allowed, int& used, Offered&& offered, Revive&& revive) {
  if (!dead) return true;
  if (used >= allowed || !offered(used)) return false;
  ++used;
  revive();
  return true;
}

}  // namespace game2048
