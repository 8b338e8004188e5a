#pragma once
// The Drop 2048 rule constants and the pure rules around them. A block falls from above into a
// 6 x 5 board whose columns pack against the bottom row (row 0); a block resting in the top row
// (row 5) once everything settled ends the game.
#include "game2048/core/Powers.h"

namespace drop2048 {

struct DropRules {
  static constexpr int ROW_COUNT = 6;
  static constexpr int COL_COUNT = 5;
  static constexpr int TOP_ROW = ROW_COUNT - 1;

  // Cell size in board units; the board's centre is its origin, y up.
  static constexpr float BLOCK_SIZE = 186.0f;

  // Fall speed in units per second: SPEED_BASE, rising by SPEED_UP_STEP every SPEED_UP_GAP
  // seconds of play (continuously), up to SPEED_MAX.
  static constexpr float SPEED_BASE = 50.0f;
  static constexpr float SPEED_MAX = 100.0f;
  static constexpr float SPEED_UP_GAP = 45.0f;
  static constexpr float SPEED_UP_STEP = 5.0f;

  // A 32 with probability 1/12, otherwise 2, 4, 8 or 16 alike.
  static constexpr game2048::PowerRule POWER_RULE{12, 5, 4};

  // Lowest highest-block power (512) that earns the score bonus.
  static constexpr int SCORE_REWARD_POWER = 9;
  // Revives allowed per game: no move left after this many ends the game.
  static constexpr int REVIVE_TIME = 4;
  // A revive crushes every block from this row up (the three top rows).
  static constexpr int REVIVE_CLEAR_FROM_ROW = 3;
  // Column of the first falling block of a game; later ones fall where the last one landed.
  static constexpr int FIRST_SPAWN_COL = 2;

  static constexpr float GetBoardWidth() { return COL_COUNT * BLOCK_SIZE; }
  static constexpr float GetBoardHeight() { return ROW_COUNT * BLOCK_SIZE; }
  // Centre of a cell in board units.
  static constexpr float GetBlockPosX(int col) { return (col - (COL_COUNT - 1) / 2.0f) * BLOCK_SIZE; }
  static constexpr float GetBlockPosY(int row) { return (row - (ROW_COUNT - 1) / 2.0f) * BLOCK_SIZE; }

  // Fall speed after `playedTime` seconds of unpaused play.
  static constexpr float GetCurrentSpeed(float playedTime) {
    const float speed = SPEED_BASE + playedTime * SPEED_UP_STEP / SPEED_UP_GAP;
    return speed < SPEED_MAX ? speed : SPEED_MAX;
  }
  // The speed bar's fill, 0 at the base speed and 1 at the highest.
  static constexpr float GetSpeedProgress(float speed) { return (speed - SPEED_BASE) / (SPEED_MAX - SPEED_BASE); }

  // The column under a board-local x: left of the board is column 0, right of it column 4.
  static int GetTouchCol(float localX);
};

template <game2048::RangeSource Source>
int GeneratePower(Source& source) {
  return game2048::GeneratePower(DropRules::POWER_RULE, source);
}

constexpr bool IsReviveOffered(int revivesUsed) { return revivesUsed < DropRules::REVIVE_TIME; }

}  // namespace drop2048
