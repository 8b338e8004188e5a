#pragma once
// Drop 2048 board geometry and tints: cell centres in board-local units (the board's centre
// is the origin, y up; row 0 at the bottom), the board's size and the block tint by power.
#include "engine/Math.h"

struct Drop2048Utils {
  static float GetBoardWidth();
  static float GetBoardHeight();
  static float GetBlockPosX(int col);
  static float GetBlockPosY(int row);
  static engine::Vec2 GetBlockPos(int row, int col);
  // Tint min(power - 1, 14) of the table.
  static engine::Color GetColorByPower(int power);
  // Column under a board-local x; left of the board is 0, right of it the last column.
  static int GetTouchCol(float localX);
};
