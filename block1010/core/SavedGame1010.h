#pragma once
// The saved 1010 board and tray as the store keeps them: flat integer lists of triples. The
// board is (row, column, colour) per block in order of arrival, blocks being crushed left
// out; the tray is (slot, shape id, colour) per piece in tray order. A board holding a
// colour-2 block at (0,0) and a colour-5 block at (0,1) is 0,0,2,0,1,5; shape 14 in slot 2
// in colour 3 is 2,14,3.
//
// Reading keeps whatever can be read and returns one message per thing it dropped, for the
// caller to log: a trailing partial triple, a cell off the board or already taken, an unknown
// shape id, a slot out of range or already filled, a colour out of range.
#include <cstdint>
#include <string>
#include <vector>

#include "block1010/core/Board1010.h"
#include "block1010/core/Tray1010.h"

struct SavedGame1010 {
  static std::vector<int32_t> WriteBoard(const Board1010& board);
  static std::vector<int32_t> WriteTray(const Tray1010& tray);
  // Replace the contents of `board` / `tray` with what the list holds.
  static std::vector<std::string> ReadBoard(const std::vector<int32_t>& list, Board1010& board);
  static std::vector<std::string> ReadTray(const std::vector<int32_t>& list, Tray1010& tray);
};
