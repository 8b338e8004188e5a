#pragma once
// What both 2048 games know about one block on the board: its identity (so a controller can
// map every event to the view it animates), its power and its merge priority.
#include <cstdint>

namespace game2048 {

// Where a block is in its life. Only ON_BOARD blocks occupy cells; the rules never see the
// others, so the boards below hold ON_BOARD blocks only and the status lives in the views.
enum class BlockStatus : int {
  ON_BOARD = 1,        // resting in a cell
  DROPPING = 2,        // waiting in the launcher (Shoot) or falling under control (Drop)
  TOUCHED_MOVING = 3,  // released by the player, on its way to the landing cell
};

// Which block of a merge group stays when the rule asks for priorities: the block the player
// sent beats a block moved by gap closing, which beats a resting block.
enum class CombinePriority : int {
  STABLE = 0,
  DROP_ON_CRUSH = 1,
  DROP_BY_USER = 2,
};

// Identity of a block for as long as it lives on one board; 0 is never used.
using BlockId = std::uint32_t;
inline constexpr BlockId kNoBlock = 0;

struct Block {
  BlockId id = kNoBlock;
  int power = 0;
  CombinePriority priority = CombinePriority::STABLE;

  // Priorities only ever rise during a resolution; the round start resets them.
  void SetPriority(CombinePriority p) {
    if (static_cast<int>(p) > static_cast<int>(priority)) priority = p;
  }
  void ResetPriority() { priority = CombinePriority::STABLE; }
};

}  // namespace game2048
