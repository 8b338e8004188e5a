#pragma once
// A board of powers: a grid of cells, each empty or holding one block. Both 2048 games keep
// their resting blocks here, so a cell can never be held twice and a lookup is one index.
// Block ids are handed out by the board and never reused on it.
#include <array>
#include <optional>
#include <utility>

#include "game2048/core/Block.h"
#include "game2048/core/Coords.h"

namespace game2048 {

template <int Rows, int Cols>
class PowerBoard {
 public:
  static constexpr int kRows = Rows;
  static constexpr int kCols = Cols;
  static constexpr int kCells = Rows * Cols;

  static constexpr bool InRange(int row, int col) { return row >= 0 && row < Rows && col >= 0 && col < Cols; }
  static constexpr bool InRange(const Coords& c) { return InRange(c.row, c.col); }

  // The block at a cell, or none for an empty or off-board cell.
  const Block* At(int row, int col) const {
    if (!InRange(row, col)) return nullptr;
    const Block& b = cells_[Index(row, col)];
    return b.id != kNoBlock ? &b : nullptr;
  }
  Block* At(int row, int col) {
    return const_cast<Block*>(static_cast<const PowerBoard&>(*this).At(row, col));
  }
  const Block* At(const Coords& c) const { return At(c.row, c.col); }
  Block* At(const Coords& c) { return At(c.row, c.col); }
  bool Occupied(int row, int col) const { return At(row, col) != nullptr; }

  std::optional<Coords> Find(BlockId id) const {
    if (id == kNoBlock) return std::nullopt;
    for (int i = 0; i < kCells; ++i) {
      if (cells_[i].id == id) return Coords{i / Cols, i % Cols};
    }
    return std::nullopt;
  }

  // Puts a new block into an empty cell and returns its id; kNoBlock when the cell is off the
  // board or taken (the caller's rules never ask for that).
  BlockId Place(const Coords& c, int power, CombinePriority priority = CombinePriority::STABLE) {
    if (!InRange(c) || Occupied(c.row, c.col)) return kNoBlock;
    Block& b = cells_[Index(c.row, c.col)];
    b.id = nextId_++;
    b.power = power;
    b.priority = priority;
    return b.id;
  }

  // Empties a cell and returns what it held (an id of kNoBlock when it was empty).
  Block Take(const Coords& c) {
    if (!InRange(c)) return Block{};
    Block b = cells_[Index(c.row, c.col)];
    cells_[Index(c.row, c.col)] = Block{};
    return b;
  }

  // Moves a block into an empty cell. False (and nothing changes) otherwise.
  bool Move(const Coords& from, const Coords& to) {
    if (!InRange(from) || !InRange(to) || !Occupied(from.row, from.col)) return false;
    if (from == to) return true;
    if (Occupied(to.row, to.col)) return false;
    cells_[Index(to.row, to.col)] = cells_[Index(from.row, from.col)];
    cells_[Index(from.row, from.col)] = Block{};
    return true;
  }

  // Exchanges the contents of two cells (either may be empty).
  void Swap(const Coords& a, const Coords& b) {
    if (!InRange(a) || !InRange(b)) return;
    std::swap(cells_[Index(a.row, a.col)], cells_[Index(b.row, b.col)]);
  }

  int Count() const {
    int n = 0;
    for (const Block& b : cells_) n += b.id != kNoBlock ? 1 : 0;
    return n;
  }
  // Highest power on the board, 0 when it is empty.
  int MaxPower() const {
    int m = 0;
    for (const Block& b : cells_) {
      if (b.id != kNoBlock && b.power > m) m = b.power;
    }
    return m;
  }
  // Highest occupied row, -1 when the board is empty.
  int MaxRow() const {
    for (int row = Rows - 1; row >= 0; --row) {
      for (int col = 0; col < Cols; ++col) {
        if (Occupied(row, col)) return row;
      }
    }
    return -1;
  }
  void ResetPriorities() {
    for (Block& b : cells_) b.ResetPriority();
  }

  // Visits every block as (const Coords&, const Block&), rows from `topFirst` ? top : bottom,
  // columns left to right.
  template <class F>
  void ForEach(bool topFirst, F&& visit) const {
    for (int k = 0; k < Rows; ++k) {
      const int row = topFirst ? Rows - 1 - k : k;
      for (int col = 0; col < Cols; ++col) {
        const Block& b = cells_[Index(row, col)];
        if (b.id != kNoBlock) visit(Coords{row, col}, b);
      }
    }
  }

  // Same powers in the same cells, whatever the ids.
  bool SameLayout(const PowerBoard& other) const {
    for (int i = 0; i < kCells; ++i) {
      const bool here = cells_[i].id != kNoBlock, there = other.cells_[i].id != kNoBlock;
      if (here != there || (here && cells_[i].power != other.cells_[i].power)) return false;
    }
    return true;
  }

 private:
  static constexpr int Index(int row, int col) { return row * Cols + col; }

  std::array<Block, kCells> cells_{};
  BlockId nextId_ = 1;
};

}  // namespace game2048
