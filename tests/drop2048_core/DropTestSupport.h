#pragma once
// Drop 2048 boards from pictures (see Game2048TestSupport.h).
#include "drop2048/core/DropGame.h"
#include "tests/shoot2048_core/Game2048TestSupport.h"

namespace drop_test {

using board_picture::EventsOf;
using board_picture::Picture;
using board_picture::ScriptedSource;
using game2048::Coords;

inline drop2048::DropBoard BoardOf(const Picture& rows) {
  return drop2048::DropBoard(
      board_picture::BoardFromPicture<drop2048::DropRules::ROW_COUNT, drop2048::DropRules::COL_COUNT>(rows));
}
inline Picture PictureOf(const drop2048::DropBoard& board) { return board_picture::PictureOf(board.Cells()); }

// A board whose rows, from the bottom, are the given lines; the rows above them are empty.
inline Picture Bottom(std::vector<std::string> rowsFromBottom) {
  Picture p(static_cast<size_t>(drop2048::DropRules::ROW_COUNT) - rowsFromBottom.size(), ". . . . .");
  for (auto it = rowsFromBottom.rbegin(); it != rowsFromBottom.rend(); ++it) p.push_back(*it);
  return p;
}

}  // namespace drop_test
