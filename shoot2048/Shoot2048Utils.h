#pragma once
// Shoot 2048 board geometry and tints, in board-local units (the board's centre is the origin,
// y up, 170 units per cell; row 0 is the bottom row, nearest the launcher).
#include "engine/Math.h"
#include "game2048/core/Coords.h"

struct Shoot2048Utils {
  static float GetBoardWidth();
  static float GetBoardHeight();
  static float GetBlockPosX(int col);
  static float GetBlockPosY(int row);
  static engine::Vec2 GetBlockPos(int row, int col);
  // The launch point of a column, one pitch below the bottom row.
  static engine::Vec2 GetStartPos(int col);
  static engine::Color GetColorByPower(int power);
  // Column under a board-local x: -1 left or right of the board; the right edge is column 4.
  static int GetTouchCol(float localX);
  // Cell under a board-local point; (-1, -1) outside the board.
  static game2048::Coords GetTouchCoords(engine::Vec2 local);
};
