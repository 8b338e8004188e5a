#pragma once
// What a move in the 1010 game causes, in the order a controller shows it.
#include <cstdint>
#include <string>
#include <vector>

#include "block1010/core/LineCrush1010.h"
#include "block1010/core/Shape1010Info.h"
#include "block1010/core/Tray1010.h"

enum class DropOutcome {
  Placed,
  // The slot holds no piece.
  NoPiece,
  // Some cell the piece would cover is off the board or taken: the piece goes back.
  DoesNotFit,
};

struct DropEvents {
  DropOutcome outcome = DropOutcome::NoPiece;
  // The piece dropped, as it was in the tray.
  TrayPiece piece;
  // The board cells its blocks landed on, first block first.
  CoordsList placed;
  // The tray had emptied: three new pieces, slots 0, 1, 2, with three different colours.
  // They come before the lines of this drop are cleared.
  std::vector<TrayPiece> refill;
  // The lines this drop completed and the crush wave they start; placing scores nothing.
  LineCrush crush;
  // No tray piece fits once the crushes under way have ended.
  bool gameOver = false;

  bool IsPlaced() const { return outcome == DropOutcome::Placed; }
};

struct RotateResult {
  bool rotated = false;
  // The new piece in the same slot and colour (last in tray order).
  TrayPiece piece;
  // Why nothing turned: no rotatable piece in the slot, or the catalogue has no member with
  // the turned cells.
  std::string error;
};
