/*
 * Joins the board, the tray and the score into the moves of a game. A drop runs in a fixed order:
 * place the blocks, take the piece from the tray, refill the tray if that emptied it, clear lines
 * and add their points, then judge whether the game is over. The verdict therefore concerns the
 * refilled tray. Crushed blocks stay on the board until the caller has them removed.
 */
#include "block1010/core/Game1010.h"

#include <array>
#include <utility>

#include "block1010/core/Guide1010Utils.h"
#include "block1010/core/SavedGame1010.h"
#include "block1010/core/Shape1010Utils.h"

Game1010::Game1010(RandomRange random) : random_(std::move(random)) {}

// The tray must be cleared before FillShapes, which adds nothing to a tray that still holds a
// piece. The unlocked groups carry over to the new game.
std::vector<TrayPiece> Game1010::NewGame() {
  board_.Clear();
  tray_.Clear();
  score_ = 0;
  return FillShapes();
}

// Uses the fixed guide tables and never calls FillShapes, so the setup draws nothing from the
// random source.
void Game1010::SetUpTutorial() {
  board_.Clear();
  tray_.Clear();
  score_ = 0;
  for (const GuideBlock& block : Guide1010Utils::GUIDE_BOARD) board_.AddBlock(block.cell, block.color);
  for (const GuidePiece& piece : Guide1010Utils::GUIDE_TRAY) tray_.Put(piece.slot, piece.shapeId, piece.color);
}

std::vector<std::string> Game1010::Restore(const std::vector<int32_t>& boardList, const std::vector<int32_t>& trayList) {
  std::vector<std::string> messages = SavedGame1010::ReadBoard(boardList, board_);
  std::vector<std::string> trayMessages = SavedGame1010::ReadTray(trayList, tray_);
  messages.insert(messages.end(), trayMessages.begin(), trayMessages.end());
  return messages;
}

std::vector<int32_t> Game1010::SaveBoard() const { return SavedGame1010::WriteBoard(board_); }

std::vector<int32_t> Game1010::SaveTray() const { return SavedGame1010::WriteTray(tray_); }

CoordsList Game1010::GetPlacementCells(int32_t slot, const Coords& anchor) const {
  const TrayPiece* piece = tray_.At(slot);
  if (piece == nullptr) return {};
  return Board1010::GetPlacementCells(*piece->info, anchor);
}

bool Game1010::CanPlace(int32_t slot, const Coords& anchor) const {
  const TrayPiece* piece = tray_.At(slot);
  return piece != nullptr && board_.CanPlace(*piece->info, anchor);
}

bool Game1010::IsPieceEnabled(int32_t slot, Board1010::Occupancy occupancy) const {
  const TrayPiece* piece = tray_.At(slot);
  if (piece == nullptr) return false;
  if (!piece->info->rotatable) return board_.HasSolutionForShape(*piece->info, occupancy);
  // One fitting member is enough, so a piece can be enabled although CanPlace refuses it
  // everywhere until it is turned.
  for (const Shape1010Info& member : Shape1010Utils::GetGroupMembers(piece->info->groupID)) {
    if (board_.HasSolutionForShape(member, occupancy)) return true;
  }
  return false;
}

bool Game1010::IsGameOver(Board1010::Occupancy occupancy) const {
  // Without this test an empty tray would skip the loop and be reported as game over.
  if (tray_.IsEmpty()) return false;
  for (const TrayPiece& piece : tray_.Pieces()) {
    if (IsPieceEnabled(piece.slot, occupancy)) return false;
  }
  return true;
}

DropEvents Game1010::Drop(int32_t slot, const Coords& anchor) {
  DropEvents events = PlacePiece(slot, anchor);
  if (!events.IsPlaced()) return events;
  events.crush = CheckMatchLine(events.placed.span());
  // The blocks this drop crushed still occupy their cells, so judging by Now could end a game
  // whose next piece fits once they are gone.
  events.gameOver = IsGameOver(Board1010::Occupancy::Settled);
  return events;
}

DropEvents Game1010::PlacePiece(int32_t slot, const Coords& anchor) {
  DropEvents events;
  const TrayPiece* piece = tray_.At(slot);
  if (piece == nullptr) return events;
  // Copied before the piece leaves the tray, because `piece` points at the tray's own entry.
  events.piece = *piece;
  events.placed = Board1010::GetPlacementCells(*piece->info, anchor);
  // Place is all or nothing, so on a refusal the board, tray and score stay as they were.
  if (!board_.Place(events.placed.span(), piece->color)) {
    events.outcome = DropOutcome::DoesNotFit;
    events.placed = {};
    return events;
  }
  events.outcome = DropOutcome::Placed;
  tray_.Remove(slot);
  events.refill = FillShapes();
  return events;
}

LineCrush Game1010::CheckMatchLine(std::span<const Coords> droppedCells) {
  LineCrush crush = board_.CheckMatchLine(droppedCells);
  score_ += crush.scoreAdded;
  return crush;
}

// The shape is drawn before the colour for each slot; changing that order would change the games a
// repeatable random source produces.
std::vector<TrayPiece> Game1010::FillShapes() {
  std::vector<TrayPiece> added;
  if (!tray_.IsEmpty()) return added;
  // Each new colour is drawn uniformly from those this refill has not given yet, so the three
  // pieces always differ in colour.
  std::array<int32_t, Utils1010::COLOR_TYPE> unused{};
  for (int32_t c = 0; c < Utils1010::COLOR_TYPE; ++c) unused[static_cast<size_t>(c)] = c;
  int32_t unusedCount = Utils1010::COLOR_TYPE;
  for (int32_t slot = 0; slot < Utils1010::SHAPE_COUNT; ++slot) {
    const Shape1010Info& shape = Shape1010Utils::GetRandomShape(unlockedGroups_, random_);
    const int at = DrawIndex(random_, unusedCount);
    const int32_t color = unused[static_cast<size_t>(at)];
    // Fills the gap with the last unused colour and shortens the list. From 0, 1, 2, 3 with `at` =
    // 1, the 3 moves into place 1, leaving 0, 3, 2.
    unused[static_cast<size_t>(at)] = unused[static_cast<size_t>(--unusedCount)];
    tray_.Put(slot, shape.shapeID, color);
    added.push_back(*tray_.At(slot));
  }
  return added;
}

// Turning does not look at the board, so the turned piece may fit nowhere. Both failures return
// before Put, leaving the tray unchanged.
RotateResult Game1010::Rotate(int32_t slot) {
  RotateResult result;
  const TrayPiece* piece = tray_.At(slot);
  if (piece == nullptr || !piece->info->rotatable) {
    result.error = "no rotatable piece in slot " + std::to_string(slot);
    return result;
  }
  const Shape1010Info* turned = Shape1010Utils::GetRotatedShape(*piece->info);
  if (turned == nullptr) {
    result.error = std::string(Shape1010Utils::NO_MATCH_AFTER_ROTATION);
    return result;
  }
  tray_.Put(slot, turned->shapeID, piece->color);
  result.rotated = true;
  result.piece = *tray_.At(slot);
  return result;
}

// Works on rotatable and fixed pieces alike and keeps no count of uses; PlayGame, for one, counts
// its own knocks.
std::optional<TrayPiece> Game1010::Knock(int32_t slot) {
  const TrayPiece* piece = tray_.At(slot);
  if (piece == nullptr) return std::nullopt;
  tray_.Put(slot, Utils1010::KNOCK_SHAPE_ID, piece->color);
  return *tray_.At(slot);
}

bool Game1010::PutPiece(int32_t slot, int32_t shapeId, int32_t color) { return tray_.Put(slot, shapeId, color); }
