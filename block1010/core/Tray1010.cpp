/*
 * Finds a slot's piece by scanning a small vector, and keeps at most one piece per slot because
 * Put removes before it appends.
 */
#include "block1010/core/Tray1010.h"

#include <algorithm>

#include "block1010/core/Shape1010Utils.h"

const TrayPiece* Tray1010::At(int32_t slot) const {
  // The result points into pieces_, so do not keep it across Put, Remove or Clear.
  for (const TrayPiece& piece : pieces_) {
    if (piece.slot == slot) return &piece;
  }
  return nullptr;
}

bool Tray1010::Put(int32_t slot, int32_t shapeId, int32_t color) {
  const Shape1010Info* info = Shape1010Utils::FindShapeInfo(shapeId);
  if (!IsValidSlot(slot) || info == nullptr || !Utils1010::IsValidColor(color)) return false;
  Remove(slot);
  pieces_.push_back({slot, shapeId, color, info});
  return true;
}

bool Tray1010::Remove(int32_t slot) {
  auto at = std::find_if(pieces_.begin(), pieces_.end(), [slot](const TrayPiece& p) { return p.slot == slot; });
  if (at == pieces_.end()) return false;
  pieces_.erase(at);
  return true;
}
