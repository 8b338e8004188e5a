/*
 * Turns text pictures into Shoot 2048 boards and boards back into pictures, so that tests can
 * compare whole positions; the first picture line is row 6, the top row that blocks are packed
 * against.
 */
#pragma once
// Shoot 2048 boards from pictures (see Game2048TestSupport.h).
#include "shoot2048/core/ShootGame.h"
#include "tests/shoot2048_core/Game2048TestSupport.h"

namespace shoot_test {

using board_picture::EventsOf;
using board_picture::Picture;
using board_picture::ScriptedSource;
using game2048::Coords;

inline shoot2048::ShootBoard BoardOf(const Picture& rows) {
  return shoot2048::ShootBoard(
      board_picture::BoardFromPicture<shoot2048::ShootRules::ROW_COUNT, shoot2048::ShootRules::COL_COUNT>(rows));
}
inline Picture PictureOf(const shoot2048::ShootBoard& board) { return board_picture::PictureOf(board.Cells()); }

}  // namespace shoot_test
