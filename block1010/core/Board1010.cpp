/*
 * Keeps one board in three forms that must agree: a colour and a crushed flag per cell, the cell
 * indices in order of arrival, and bit masks per row for quick fit tests. A block enters through
 * AddBlock, directly or from Place, is marked by CheckMatchLine when a line through the drop is
 * full, and leaves through RemoveCrushedBlock or RemoveAllCrushed. Until it leaves, its cell
 * counts as occupied. A change to one form needs the matching change in the others.
 */
#include "block1010/core/Board1010.h"

#include <algorithm>

static_assert(Utils1010::COLS <= 16, "a row of the board is held in 16 bits");

namespace {

constexpr uint16_t Bit(int32_t col) { return static_cast<uint16_t>(1u << col); }

}  // namespace

void Board1010::Clear() {
  colors_ = MakeEmpty();
  crushed_.fill(false);
  order_.clear();
  occupiedBits_.fill(0);
  crushedBits_.fill(0);
}

bool Board1010::IsGridEmpty(int32_t row, int32_t col) const {
  return !Utils1010::IsGridValid(row, col) || colors_[static_cast<size_t>(Index(row, col))] == NO_BLOCK;
}

// IsGridEmpty answers true off the board, so the range test here is what keeps a piece from
// hanging over the edge.
bool Board1010::IsGridAvailable(int32_t row, int32_t col) const {
  return Utils1010::IsGridValid(row, col) && IsGridEmpty(row, col);
}

int32_t Board1010::GetColor(const Coords& cell) const {
  if (!Utils1010::IsGridValid(cell)) return NO_BLOCK;
  return colors_[static_cast<size_t>(Index(cell.row, cell.col))];
}

bool Board1010::IsCrushed(const Coords& cell) const {
  return Utils1010::IsGridValid(cell) && crushed_[static_cast<size_t>(Index(cell.row, cell.col))];
}

bool Board1010::IsLineFilled(const LineOfBoard& line) const {
  return std::all_of(line.lineCoords.begin(), line.lineCoords.end(),
                     [this](const Coords& c) { return !IsGridEmpty(c.row, c.col); });
}

std::vector<Board1010::Block> Board1010::GetBlocks() const {
  std::vector<Block> blocks;
  blocks.reserve(order_.size());
  for (uint8_t index : order_) {
    blocks.push_back({CellOf(index), colors_[index], crushed_[index]});
  }
  return blocks;
}

bool Board1010::HasCrushed() const {
  return std::any_of(crushedBits_.begin(), crushedBits_.end(), [](uint16_t bits) { return bits != 0; });
}

bool Board1010::AddBlock(const Coords& cell, int32_t color) {
  // The range test must come before Index: row 0, column 10 would give index 10, which is the cell
  // at row 1, column 0.
  if (!IsGridAvailable(cell.row, cell.col) || !Utils1010::IsValidColor(color)) return false;
  const int32_t index = Index(cell.row, cell.col);
  colors_[static_cast<size_t>(index)] = static_cast<int8_t>(color);
  crushed_[static_cast<size_t>(index)] = false;
  order_.push_back(static_cast<uint8_t>(index));
  occupiedBits_[static_cast<size_t>(cell.row)] |= Bit(cell.col);
  return true;
}

// Shifts the shape so that its first cell lands on the anchor: cells (0,1) and (1,0) with anchor
// (4,5) give (4,5) and (5,4). Cells off the board are returned too; Place refuses them.
CoordsList Board1010::GetPlacementCells(const Shape1010Info& shape, const Coords& anchor) {
  CoordsList cells;
  if (shape.coordsList.empty()) return cells;
  const Coords first = shape.coordsList[0];
  for (const Coords& c : shape.coordsList) {
    cells.push_back(Coords(anchor.row + c.row - first.row, anchor.col + c.col - first.col));
  }
  return cells;
}

Board1010::RowBits Board1010::Blocking(Occupancy occupancy) const {
  if (occupancy == Occupancy::Now) return occupiedBits_;
  RowBits bits{};
  // With occupied bits 0111 and crushed bits 0011, only 0100 still blocks.
  for (size_t r = 0; r < bits.size(); ++r) bits[r] = static_cast<uint16_t>(occupiedBits_[r] & ~crushedBits_[r]);
  return bits;
}

bool Board1010::CanPlace(const Shape1010Info& shape, const Coords& anchor, Occupancy occupancy) const {
  if (shape.coordsList.empty()) return false;
  const RowBits blocking = Blocking(occupancy);
  const int32_t dRow = anchor.row - shape.coordsList[0].row;
  const int32_t dCol = anchor.col - shape.coordsList[0].col;
  for (const Coords& c : shape.coordsList) {
    const int32_t row = c.row + dRow;
    const int32_t col = c.col + dCol;
    if (!Utils1010::IsGridValid(row, col)) return false;
    if (blocking[static_cast<size_t>(row)] & Bit(col)) return false;
  }
  return true;
}

bool Board1010::HasSolutionForShape(const Shape1010Info& shape, Occupancy occupancy) const {
  // Every placement of the shape is a shift of its bounding box inside the board; a shift fits
  // when no row of the shape, moved over by the shift, meets a blocking cell.
  const int32_t height = shape.MaxRow() + 1;
  const int32_t width = shape.MaxCol() + 1;
  // Besides ending early, this bounds the rows used to index shapeRows and the columns given to
  // Bit.
  if (height > Utils1010::ROWS || width > Utils1010::COLS) return false;
  RowBits shapeRows{};
  for (const Coords& c : shape.coordsList) shapeRows[static_cast<size_t>(c.row)] |= Bit(c.col);
  const RowBits blocking = Blocking(occupancy);
  for (int32_t baseRow = 0; baseRow + height <= Utils1010::ROWS; ++baseRow) {
    for (int32_t baseCol = 0; baseCol + width <= Utils1010::COLS; ++baseCol) {
      bool fits = true;
      for (int32_t r = 0; r < height && fits; ++r) {
        // A shape row of 0011 shifted by baseCol 2 becomes 1100, so it needs columns 2 and 3 free
        // in that board row. The loop bounds keep the shifted bits within the board's columns.
        fits = (blocking[static_cast<size_t>(baseRow + r)] & (shapeRows[static_cast<size_t>(r)] << baseCol)) == 0;
      }
      if (fits) return true;
    }
  }
  return false;
}

// All cells are checked before the first is written, so a refusal leaves the board untouched.
// Repeated cells need their own test because the board still shows them as free at that point.
// After these checks AddBlock has no reason left to refuse, so its result is not read.
bool Board1010::Place(std::span<const Coords> cells, int32_t color) {
  if (!Utils1010::IsValidColor(color)) return false;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (!IsGridAvailable(cells[i].row, cells[i].col)) return false;
    for (size_t j = i + 1; j < cells.size(); ++j) {
      if (cells[i] == cells[j]) return false;
    }
  }
  for (const Coords& c : cells) AddBlock(c, color);
  return true;
}

// Works in three passes: find the full lines and their sources, measure distances along those
// lines, then mark and score the blocks. All sources must be known before measuring, because a
// block credited to one line can also be the nearest source in another.
LineCrush Board1010::CheckMatchLine(std::span<const Coords> droppedCells) {
  LineCrush result;
  std::array<bool, Utils1010::ROWS> rowLooked{};
  std::array<bool, Utils1010::COLS> colLooked{};
  std::array<bool, CELL_COUNT> isSource{};

  // Each row and column through the drop is looked at once, credited to the first dropped
  // block lying in it; that block becomes a crush source.
  auto lookAt = [&](LineDirection direction, int32_t v, const Coords& cell) {
    LineOfBoard line(direction, v);
    if (!IsLineFilled(line)) return;
    isSource[static_cast<size_t>(Index(cell.row, cell.col))] = true;
    result.lines.push_back({line, cell});
  };
  for (const Coords& cell : droppedCells) {
    if (!Utils1010::IsGridValid(cell)) continue;
    if (!rowLooked[static_cast<size_t>(cell.row)]) {
      rowLooked[static_cast<size_t>(cell.row)] = true;
      lookAt(LineDirection::LINE_ROW, cell.row, cell);
    }
    if (!colLooked[static_cast<size_t>(cell.col)]) {
      colLooked[static_cast<size_t>(cell.col)] = true;
      lookAt(LineDirection::LINE_COL, cell.col, cell);
    }
  }
  if (result.lines.empty()) return result;

  // Distances along each full line to the nearest crush source in it (a source of any line
  // counts); a block where a row and a column cross can hold two.
  std::array<std::vector<int32_t>, CELL_COUNT> distances{};
  // Keeps each list sorted and without repeats, so a block at the same distance in its row and its
  // column is recorded, and later scored, once.
  auto record = [&](int32_t index, int32_t d) {
    std::vector<int32_t>& list = distances[static_cast<size_t>(index)];
    auto at = std::lower_bound(list.begin(), list.end(), d);
    if (at == list.end() || *at != d) list.insert(at, d);
  };
  for (const ClearedLine& cleared : result.lines) {
    std::array<int32_t, LineOfBoard::LENGTH> index{};
    for (int32_t i = 0; i < LineOfBoard::LENGTH; ++i) {
      const Coords& c = cleared.line.lineCoords[static_cast<size_t>(i)];
      index[static_cast<size_t>(i)] = Index(c.row, c.col);
    }
    auto sourceAt = [&](int32_t i) {
      return i >= 0 && i < LineOfBoard::LENGTH && isSource[static_cast<size_t>(index[static_cast<size_t>(i)])];
    };
    for (int32_t i = 0; i < LineOfBoard::LENGTH; ++i) {
      if (sourceAt(i)) {
        record(index[static_cast<size_t>(i)], 0);
        continue;
      }
      // Outwards, the cell k before and then the cell k after; the line's own source is
      // always met, so every block of the line gets a distance.
      for (int32_t k = 1; k < LineOfBoard::LENGTH; ++k) {
        // With sources at positions 2 and 7, position 5 finds none at k = 1 (4 and 6) and stops at
        // k = 2 (3 and 7), recording 2. Positions past the ends count as no source, so the search
        // may run over them.
        if (sourceAt(i - k) || sourceAt(i + k)) {
          record(index[static_cast<size_t>(i)], k);
          break;
        }
      }
    }
  }

  result.combo = static_cast<int32_t>(result.lines.size());
  // The rate grows with the number of lines, and each recorded distance earns it once. One dropped
  // block that fills a row and a column crushes 19 blocks with one distance each, the crossing
  // holding a single 0, which adds 19 * 2 * BASE_SCORE_ON_CRUSH.
  result.effectPoints = Utils1010::BASE_SCORE_ON_CRUSH * result.combo;
  for (uint8_t index : order_) {
    // A block still waiting from an earlier crush helps to fill a line but is neither listed nor
    // scored again.
    if (crushed_[index] || distances[index].empty()) continue;
    crushed_[index] = true;
    const Coords cell = CellOf(index);
    crushedBits_[static_cast<size_t>(cell.row)] |= Bit(cell.col);
    CrushedBlock block{cell, colors_[index], std::move(distances[index])};
    result.scoreAdded += result.effectPoints * static_cast<int32_t>(block.distances.size());
    result.lastDistance = std::max(result.lastDistance, block.LastDistance());
    result.crushed.push_back(std::move(block));
  }
  return result;
}

// The index must belong to a block on the board, since erase needs a found position and not end().
// RemoveCrushedBlock ensures this with its IsCrushed test.
void Board1010::Remove(int32_t index) {
  const Coords cell = CellOf(index);
  colors_[static_cast<size_t>(index)] = static_cast<int8_t>(NO_BLOCK);
  crushed_[static_cast<size_t>(index)] = false;
  occupiedBits_[static_cast<size_t>(cell.row)] &= static_cast<uint16_t>(~Bit(cell.col));
  crushedBits_[static_cast<size_t>(cell.row)] &= static_cast<uint16_t>(~Bit(cell.col));
  order_.erase(std::find(order_.begin(), order_.end(), static_cast<uint8_t>(index)));
}

bool Board1010::RemoveCrushedBlock(const Coords& cell) {
  if (!IsCrushed(cell)) return false;
  Remove(Index(cell.row, cell.col));
  return true;
}

void Board1010::RemoveAllCrushed() {
  std::vector<uint8_t> kept;
  kept.reserve(order_.size());
  // Survivors go to a new list in their old order; calling Remove here would erase from order_
  // while it is being walked.
  for (uint8_t index : order_) {
    if (!crushed_[index]) {
      kept.push_back(index);
      continue;
    }
    const Coords cell = CellOf(index);
    colors_[index] = static_cast<int8_t>(NO_BLOCK);
    crushed_[index] = false;
    occupiedBits_[static_cast<size_t>(cell.row)] &= static_cast<uint16_t>(~Bit(cell.col));
  }
  crushedBits_.fill(0);
  order_ = std::move(kept);
}
