#pragma once
// The Shoot 2048 rule constants and the small pure rules around them. Blocks are launched up
// into a 7 x 5 board and every column packs against the top row (row 6); row 0 is nearest the
// launcher.
#include "game2048/core/Coords.h"
#include "game2048/core/Powers.h"

namespace shoot2048 {

struct ShootRules {
  static constexpr int ROW_COUNT = 7;
  static constexpr int COL_COUNT = 5;
  static constexpr int TOP_ROW = ROW_COUNT - 1;
  // GetTargetRowOfCol of a column that has no room.
  static constexpr int NO_TARGET_ROW = -1;

  // A 64 with probability 1/9, otherwise 2, 4, 8, 16 or 32 alike.
  static constexpr game2048::PowerRule POWER_RULE{9, 6, 5};

  // Lowest board maximum (512) that earns the score bonus.
  static constexpr int SCORE_REWARD_POWER = 9;
  // Revives allowed per game: a full board after this many ends the game.
  static constexpr int REVIVE_TIME = 4;
  // A revive crushes every block in the rows below this one (the three nearest the launcher).
  static constexpr int REVIVE_CLEAR_ROWS = 3;
};

// Direction in which a merged-away block travelled to its target, for the merge tail.
enum class MergeMoveDirection : int { NONE = 0, MOVE_UP = 1, MOVE_DOWN = 2, MOVE_LEFT = 3, MOVE_RIGHT = 4 };

constexpr MergeMoveDirection GetDirectionFrom(const game2048::Coords& start, const game2048::Coords& end) {
  if (start.row == end.row) return start.col < end.col ? MergeMoveDirection::MOVE_RIGHT : MergeMoveDirection::MOVE_LEFT;
  if (start.col == end.col) return start.row < end.row ? MergeMoveDirection::MOVE_UP : MergeMoveDirection::MOVE_DOWN;
  return MergeMoveDirection::NONE;
}

// The power of a new launcher block; independent of the board.
template <game2048::RangeSource Source>
int GeneratePower(Source& source) {
  return game2048::GeneratePower(ShootRules::POWER_RULE, source);
}

// A full board offers a revive while fewer than REVIVE_TIME were used in the game.
constexpr bool IsReviveOffered(int revivesUsed) { return revivesUsed < ShootRules::REVIVE_TIME; }

}  // namespace shoot2048
