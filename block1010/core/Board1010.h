#pragma once
// The 10 x 10 board of coloured blocks: the fit checks, placing, the line check with its crush
// distances, and the blocks being crushed. A crushed block keeps its cell occupied until the
// caller removes it (when its burst has played), so pieces cannot land in a line that is still
// going; the blocks remember their order of arrival, in which they are saved and crushed.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "block1010/core/Coords.h"
#include "block1010/core/LineCrush1010.h"
#include "block1010/core/LineOfBoard.h"
#include "block1010/core/Shape1010Info.h"
#include "block1010/core/Utils1010.h"

class Board1010 {
 public:
  static constexpr int32_t NO_BLOCK = -1;

  // Which blocks stand in a piece's way: all of them, or only those that stay once every
  // crush under way has ended.
  enum class Occupancy { Now, Settled };

  struct Block {
    Coords cell;
    int32_t color = NO_BLOCK;
    bool crushed = false;
  };

  void Clear();

  // No block holds the cell (also true off the board).
  bool IsGridEmpty(int32_t row, int32_t col) const;
  // On the board and empty.
  bool IsGridAvailable(int32_t row, int32_t col) const;
  // Colour of the block on the cell, NO_BLOCK when none (or off the board).
  int32_t GetColor(const Coords& cell) const;
  bool IsCrushed(const Coords& cell) const;
  // Every cell of the line holds a block (blocks being crushed included).
  bool IsLineFilled(const LineOfBoard& line) const;
  int32_t BlockCount() const { return static_cast<int32_t>(order_.size()); }
  // Every block, in order of arrival.
  std::vector<Block> GetBlocks() const;
  bool HasCrushed() const;

  // A new block; false (nothing changes) when the cell is off the board or taken, or the
  // colour is out of range.
  bool AddBlock(const Coords& cell, int32_t color);
  // The board cells a shape covers with its first cell at `anchor`, in the shape's cell order.
  static CoordsList GetPlacementCells(const Shape1010Info& shape, const Coords& anchor);
  // Every cell the shape covers from `anchor` is on the board and free.
  bool CanPlace(const Shape1010Info& shape, const Coords& anchor, Occupancy occupancy = Occupancy::Now) const;
  // The shape fits somewhere on the board.
  bool HasSolutionForShape(const Shape1010Info& shape, Occupancy occupancy = Occupancy::Now) const;
  // Puts blocks of one colour on all the cells, or on none when any is off the board, taken,
  // listed twice, or the colour is out of range.
  bool Place(std::span<const Coords> cells, int32_t color);

  // The line check after a drop on `droppedCells` (the piece's blocks, first block first): the
  // full rows and columns through them, their blocks' distances to the dropped blocks, and
  // the points. The blocks found are marked crushed.
  LineCrush CheckMatchLine(std::span<const Coords> droppedCells);
  // Takes a crushed block off the board; false when the cell holds no crushed block.
  bool RemoveCrushedBlock(const Coords& cell);
  void RemoveAllCrushed();

 private:
  static constexpr int32_t CELL_COUNT = Utils1010::ROWS * Utils1010::COLS;
  using RowBits = std::array<uint16_t, Utils1010::ROWS>;

  static int32_t Index(int32_t row, int32_t col) { return row * Utils1010::COLS + col; }
  static Coords CellOf(int32_t index) { return {index / Utils1010::COLS, index % Utils1010::COLS}; }
  RowBits Blocking(Occupancy occupancy) const;
  void Remove(int32_t index);

  std::array<int8_t, CELL_COUNT> colors_ = MakeEmpty();
  std::array<bool, CELL_COUNT> crushed_{};
  // Cell indices in order of arrival.
  std::vector<uint8_t> order_;
  // One bit per column of each row: cells holding a block, and of those the crushed ones.
  RowBits occupiedBits_{};
  RowBits crushedBits_{};

  static constexpr std::array<int8_t, CELL_COUNT> MakeEmpty() {
    std::array<int8_t, CELL_COUNT> cells{};
    cells.fill(static_cast<int8_t>(NO_BLOCK));
    return cells;
  }
};
