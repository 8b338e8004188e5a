/*
 * Turns a board or tray into a flat list of integers and back. Writing follows the order of the
 * blocks or pieces; reading empties the target, then tests each triple against the limits and
 * against what earlier triples have put there, so the first claim on a cell or slot wins. A bad
 * triple adds a message and is skipped, and the ones after it are still read.
 */
#include "block1010/core/SavedGame1010.h"

#include "block1010/core/Shape1010Utils.h"

namespace {

constexpr size_t kTriple = 3;

std::string Triple(const char* what, size_t n, const std::vector<int32_t>& list) {
  // Entry n must be a whole triple, as the three reads below are unchecked; the readers' loop
  // bound ensures it.
  const size_t at = n * kTriple;
  return std::string(what) + " entry " + std::to_string(n) + " (" + std::to_string(list[at]) + "," +
         std::to_string(list[at + 1]) + "," + std::to_string(list[at + 2]) + ")";
}

void CheckWholeTriples(const char* what, const std::vector<int32_t>& list, std::vector<std::string>& messages) {
  // This only reports the remainder. The readers drop it themselves by dividing the size by 3: of
  // 8 values, 2 triples are read and 2 values are left over.
  if (const size_t rest = list.size() % kTriple; rest != 0) {
    messages.push_back(std::string(what) + " list of " + std::to_string(list.size()) +
                       " values is not whole triples: dropped the last " + std::to_string(rest));
  }
}

}  // namespace

std::vector<int32_t> SavedGame1010::WriteBoard(const Board1010& board) {
  std::vector<int32_t> list;
  list.reserve(static_cast<size_t>(board.BlockCount()) * kTriple);
  for (const Board1010::Block& block : board.GetBlocks()) {
    if (block.crushed) continue;
    list.insert(list.end(), {block.cell.row, block.cell.col, block.color});
  }
  return list;
}

std::vector<int32_t> SavedGame1010::WriteTray(const Tray1010& tray) {
  std::vector<int32_t> list;
  for (const TrayPiece& piece : tray.Pieces()) list.insert(list.end(), {piece.slot, piece.shapeId, piece.color});
  return list;
}

std::vector<std::string> SavedGame1010::ReadBoard(const std::vector<int32_t>& list, Board1010& board) {
  std::vector<std::string> messages;
  // Has to precede the loop, because the occupancy test asks the board itself and old blocks would
  // make saved cells look taken.
  board.Clear();
  CheckWholeTriples("board", list, messages);
  for (size_t n = 0; n < list.size() / kTriple; ++n) {
    const Coords cell(list[n * kTriple], list[n * kTriple + 1]);
    const int32_t color = list[n * kTriple + 2];
    const char* fault = nullptr;
    // The order matters: the grid is queried only for a cell known to be on the board. The list
    // 0,0,2,0,0,5 keeps the colour-2 block and reports entry 1 as already taken.
    if (!Utils1010::IsGridValid(cell)) fault = "cell is off the board";
    else if (!board.IsGridEmpty(cell.row, cell.col)) fault = "cell already holds a block";
    else if (!Utils1010::IsValidColor(color)) fault = "colour is out of range";
    if (fault != nullptr) {
      messages.push_back(Triple("board", n, list) + ": " + fault + "; dropped");
      continue;
    }
    // Adding in list order carries the saved order of arrival over to the board.
    board.AddBlock(cell, color);
  }
  return messages;
}

std::vector<std::string> SavedGame1010::ReadTray(const std::vector<int32_t>& list, Tray1010& tray) {
  std::vector<std::string> messages;
  tray.Clear();
  CheckWholeTriples("tray", list, messages);
  for (size_t n = 0; n < list.size() / kTriple; ++n) {
    const int32_t slot = list[n * kTriple];
    const int32_t shapeId = list[n * kTriple + 1];
    const int32_t color = list[n * kTriple + 2];
    const char* fault = nullptr;
    // The range test guards the At lookup after it, and the first fault found is the one reported.
    if (!Tray1010::IsValidSlot(slot)) fault = "slot is out of range";
    else if (tray.At(slot) != nullptr) fault = "slot already holds a piece";
    else if (Shape1010Utils::FindShapeInfo(shapeId) == nullptr) fault = "shape id is unknown";
    else if (!Utils1010::IsValidColor(color)) fault = "colour is out of range";
    if (fault != nullptr) {
      messages.push_back(Triple("tray", n, list) + ": " + fault + "; dropped");
      continue;
    }
    tray.Put(slot, shapeId, color);
  }
  return messages;
}
