#pragma once
// The three tray slots. Pieces are kept in the order they were put in (a turned or hammered
// piece comes back last), which is the order the tray is saved in and walked in.
#include <cstdint>
#include <vector>

#include "block1010/core/Shape1010Info.h"
#include "block1010/core/Utils1010.h"

struct TrayPiece {
  int32_t slot = 0;
  int32_t shapeId = 0;
  int32_t color = 0;
  // The catalogue entry of shapeId.
  const Shape1010Info* info = nullptr;
};

class Tray1010 {
 public:
  static constexpr bool IsValidSlot(int32_t slot) { return slot >= 0 && slot < Utils1010::SHAPE_COUNT; }

  // The piece in `slot`, nullptr when the slot is empty.
  const TrayPiece* At(int32_t slot) const;
  const std::vector<TrayPiece>& Pieces() const { return pieces_; }
  bool IsEmpty() const { return pieces_.empty(); }

  // Puts a piece into `slot`, replacing the one there; false (nothing changes) for a slot,
  // shape id or colour that does not exist.
  bool Put(int32_t slot, int32_t shapeId, int32_t color);
  bool Remove(int32_t slot);
  void Clear() { pieces_.clear(); }

 private:
  std::vector<TrayPiece> pieces_;
};
