#pragma once
// What a Drop 2048 landing does, in the order it happens, for the controller to animate: the
// landing, then resolution steps (a gravity step, or one merge with its score) until the board
// is quiet, and no move left when it ends with a block in the top row.
#include <variant>
#include <vector>

#include "game2048/core/BoardEvents.h"

namespace drop2048 {

using game2048::BlockMove;
using game2048::Landed;
using game2048::Removed;
using game2048::RemoveReason;
using game2048::Scored;

// One gravity step: every listed block falls at once.
struct Fell {
  std::vector<BlockMove> moves;
};

// A block of the group sliding into the gathering block and vanishing.
struct MergeSource {
  game2048::BlockId block = game2048::kNoBlock;
  game2048::Coords cell;
};

// A group of equal blocks gathered at `target`, which now holds `newPower` (`oldPower` + group
// size - 1). `combo` is the round's merge combo the merge was made at.
struct Merged {
  game2048::BlockId target = game2048::kNoBlock;
  game2048::Coords cell;
  int oldPower = 0;
  int newPower = 0;
  std::vector<MergeSource> sources;
  int combo = 1;
};

// Everything settled with a block resting in the top row.
struct NoMoveLeft {};

using DropEvent = std::variant<Landed, Fell, Merged, Scored, Removed, NoMoveLeft>;
using DropEvents = std::vector<DropEvent>;

}  // namespace drop2048
