#pragma once
// One shape of the 1010 catalogue: its id, its family of rotations and its cells.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <span>

#include "block1010/core/Coords.h"

// The cells of a shape, held in place (the largest shape has nine), so the catalogue is built
// at compile time and a shape is a plain value.
class CoordsList {
 public:
  static constexpr size_t CAPACITY = 9;

  constexpr CoordsList() = default;
  constexpr CoordsList(std::initializer_list<Coords> cells) {
    for (const Coords& c : cells) push_back(c);
  }

  // More cells than any shape has is a programming error; at compile time it does not build.
  constexpr void push_back(const Coords& c) {
    if (count_ == CAPACITY) std::abort();
    items_[count_++] = c;
  }

  constexpr size_t size() const { return count_; }
  constexpr bool empty() const { return count_ == 0; }
  constexpr const Coords& operator[](size_t i) const { return items_[i]; }
  constexpr Coords& operator[](size_t i) { return items_[i]; }
  constexpr const Coords* begin() const { return items_.data(); }
  constexpr const Coords* end() const { return items_.data() + count_; }
  constexpr Coords* begin() { return items_.data(); }
  constexpr Coords* end() { return items_.data() + count_; }
  constexpr std::span<const Coords> span() const { return {items_.data(), count_}; }

 private:
  std::array<Coords, CAPACITY> items_{};
  size_t count_ = 0;
};

struct Shape1010Info {
  // Unique id; the saved tray stores it.
  int32_t shapeID = 0;
  // Family of rotations; equals shapeID for a shape that does not rotate.
  int32_t groupID = 0;
  // The player may turn it in the tray.
  bool rotatable = false;
  // Cells relative to the shape's bottom-left corner (smallest row and column used are 0), in
  // the order in which its blocks are created and matched: the first cell is the anchor.
  CoordsList coordsList;

  constexpr Shape1010Info(int32_t sid, int32_t gid, bool rotate, std::initializer_list<Coords> cells)
      : shapeID(sid), groupID(gid), rotatable(rotate), coordsList(cells) {}

  constexpr int32_t MaxRow() const {
    int32_t m = 0;
    for (const Coords& c : coordsList) m = c.row > m ? c.row : m;
    return m;
  }
  constexpr int32_t MaxCol() const {
    int32_t m = 0;
    for (const Coords& c : coordsList) m = c.col > m ? c.col : m;
    return m;
  }
};
