#pragma once
// The rules of one 1010 game: the board, the tray of three pieces, the score, and every move a
// player can make. A controller asks before a drop whether it fits, drops, and animates the
// events it gets back; blocks crushed by a drop stay on the board until the controller removes
// them (when their burst has played), or all at once. Randomness comes only from the source
// given at construction.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "block1010/core/Board1010.h"
#include "block1010/core/DropEvents1010.h"
#include "block1010/core/RandomRange.h"
#include "block1010/core/Tray1010.h"

class Game1010 {
 public:
  explicit Game1010(RandomRange random);

  // The collected shape groups, whose members the refills may draw.
  void SetUnlockedGroups(std::vector<int32_t> groups) { unlockedGroups_ = std::move(groups); }
  const std::vector<int32_t>& GetUnlockedGroups() const { return unlockedGroups_; }

  // An empty board and tray, score 0, then a refill (returned).
  std::vector<TrayPiece> NewGame();
  // The tutorial's prepared board and tray, score 0.
  void SetUpTutorial();
  // The stored board and tray lists (the score is set apart); returns what was dropped. The
  // tray is not refilled here: FillShapes does that when the stored tray was empty.
  std::vector<std::string> Restore(const std::vector<int32_t>& boardList, const std::vector<int32_t>& trayList);
  std::vector<int32_t> SaveBoard() const;
  std::vector<int32_t> SaveTray() const;

  int32_t GetScore() const { return score_; }
  void SetScore(int32_t score) { score_ = score; }
  const Board1010& GetBoard() const { return board_; }
  const Tray1010& GetTray() const { return tray_; }

  // The board cells the piece in `slot` would cover with its first block on `anchor`; empty
  // when the slot is empty.
  CoordsList GetPlacementCells(int32_t slot, const Coords& anchor) const;
  // The piece in `slot` can be dropped with its first block on `anchor`.
  bool CanPlace(int32_t slot, const Coords& anchor) const;
  // The fit check of a tray piece: a rotatable piece is enabled when any member of its group
  // fits, any other when its own shape does. False for an empty slot.
  bool IsPieceEnabled(int32_t slot, Board1010::Occupancy occupancy = Board1010::Occupancy::Now) const;
  // The tray holds pieces and none of them is enabled. An empty tray is not over: it is
  // refilled first.
  bool IsGameOver(Board1010::Occupancy occupancy = Board1010::Occupancy::Now) const;

  // Drops the piece in `slot` with its first block on `anchor`: places it, refills an emptied
  // tray, clears the lines it completes and scores them.
  DropEvents Drop(int32_t slot, const Coords& anchor);
  // The two halves of Drop, for a controller that shows the piece landing before its lines
  // are checked: PlacePiece places and refills (the events carry no crush and no game-over
  // verdict); CheckMatchLine then finds the lines through the landed cells, marks their blocks
  // crushed and scores them.
  DropEvents PlacePiece(int32_t slot, const Coords& anchor);
  LineCrush CheckMatchLine(std::span<const Coords> droppedCells);
  // Three new pieces when the tray is empty (slots 0, 1, 2, three different colours); nothing
  // otherwise.
  std::vector<TrayPiece> FillShapes();
  // Turns the rotatable piece in `slot` a quarter clockwise.
  RotateResult Rotate(int32_t slot);
  // The hammer: the piece in `slot` becomes a single block of its colour. nullopt for an
  // empty slot.
  std::optional<TrayPiece> Knock(int32_t slot);
  // Puts a piece into a slot (a piece handed out by a dialog); false for a slot, shape id or
  // colour that does not exist.
  bool PutPiece(int32_t slot, int32_t shapeId, int32_t color);

  // A crushed block whose burst has played leaves the board; false when the cell holds none.
  bool RemoveCrushedBlock(const Coords& cell) { return board_.RemoveCrushedBlock(cell); }
  void RemoveAllCrushed() { board_.RemoveAllCrushed(); }
  bool HasCrushed() const { return board_.HasCrushed(); }

 private:
  RandomRange random_;
  std::vector<int32_t> unlockedGroups_;
  Board1010 board_;
  Tray1010 tray_;
  int32_t score_ = 0;
};
