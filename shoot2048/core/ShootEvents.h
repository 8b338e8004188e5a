#pragma once
// What a Shoot 2048 move does, in the order it happens, for the controller to animate: a
// landing, then resolution steps (a gap-closing step, or one merge with its score) until the
// board is quiet, and a full board when it ends that way.
#include <variant>
#include <vector>

#include "game2048/core/BoardEvents.h"
#include "shoot2048/core/ShootRules.h"

namespace shoot2048 {

using game2048::BlockMove;
using game2048::Landed;
using game2048::Removed;
using game2048::RemoveReason;
using game2048::Scored;

// One gap-closing step: every listed block slides up at once.
struct MovedUp {
  std::vector<BlockMove> moves;
};

// A block merged away into the target; `direction` points from where it was to the target.
struct MergeSource {
  game2048::BlockId block = game2048::kNoBlock;
  game2048::Coords cell;
  MergeMoveDirection direction = MergeMoveDirection::NONE;
};

// A group of equal blocks became one: the target stays in its cell with `newPower`
// (`oldPower` + group size - 1); the sources are gone. `combo` is the round's merge combo the
// merge was made at; `followsMerge` is set when the step before it was a merge too (the loop
// pauses briefly before a chained merge).
struct Merged {
  game2048::BlockId target = game2048::kNoBlock;
  game2048::Coords cell;
  int oldPower = 0;
  int newPower = 0;
  std::vector<MergeSource> sources;
  int combo = 1;
  bool followsMerge = false;
};

// The swap tool exchanged two blocks' cells (both the same block when one was picked twice).
struct Swapped {
  game2048::BlockId first = game2048::kNoBlock;
  game2048::Coords firstFrom;
  game2048::BlockId second = game2048::kNoBlock;
  game2048::Coords secondFrom;
};

// Resolution ended with every cell taken: the game has no move left.
struct BoardFull {};

using ShootEvent = std::variant<Landed, MovedUp, Merged, Scored, Removed, Swapped, BoardFull>;
using ShootEvents = std::vector<ShootEvent>;

}  // namespace shoot2048
