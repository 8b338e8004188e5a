#pragma once
// The event parts both 2048 games report in the same shape. Each game's own event list (its
// variant) adds what only it has: Shoot 2048's upward gap closing, merge directions, swaps and
// full board; Drop 2048's falls and its no-move-left end.
#include <cstdint>

#include "game2048/core/Block.h"
#include "game2048/core/Coords.h"

namespace game2048 {

// The block the player sent came to rest. `merges`: it has an equal neighbour, so it will merge
// (the controller plays the plain landing effect only when it does not).
struct Landed {
  BlockId block = kNoBlock;
  Coords cell;
  int power = 0;
  bool merges = false;
};

// One block sliding from one cell to another in a gap-closing step.
struct BlockMove {
  BlockId block = kNoBlock;
  Coords from;
  Coords to;
};

// A merge result credited to the score: `points` = 2^power; `total` is the score after it.
struct Scored {
  BlockId block = kNoBlock;
  Coords cell;
  int power = 0;
  std::int64_t points = 0;
  std::int64_t total = 0;
};

enum class RemoveReason {
  KNOCKED,  // the hammer struck it
  CRUSHED,  // a revive cleared its row
  LIFTED,   // undo took it back to the launcher
};

// A block left the board other than by merging.
struct Removed {
  BlockId block = kNoBlock;
  Coords cell;
  int power = 0;
  RemoveReason reason = RemoveReason::KNOCKED;
};

}  // namespace game2048
