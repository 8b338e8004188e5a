#pragma once
// What the line check of one drop finds: the full lines, the blocks they crush with their
// distances from the dropped blocks (the rings of the crush wave), and the points.
#include <cstdint>
#include <vector>

#include "block1010/core/Coords.h"
#include "block1010/core/LineOfBoard.h"

struct ClearedLine {
  LineOfBoard line;
  // The dropped block the line is credited to: the first of the drop that lies in it.
  Coords source;
};

struct CrushedBlock {
  Coords cell;
  int32_t color = 0;
  // Distances to the nearest dropped block that is a crush source, along each full line the
  // block lies in, without repeats, ascending; 0 for a source itself. Each one is a burst of
  // the wave (at that ring) worth LineCrush::effectPoints; the block goes with its last one.
  std::vector<int32_t> distances;

  int32_t LastDistance() const { return distances.empty() ? 0 : distances.back(); }
};

struct LineCrush {
  // In the order found: for each dropped block in turn, its row, then its column.
  std::vector<ClearedLine> lines;
  // The blocks newly crushed, in the order they arrived on the board. A block already being
  // crushed by an earlier drop keeps its cell and makes a line full, but is not crushed again.
  std::vector<CrushedBlock> crushed;
  // Lines cleared together.
  int32_t combo = 0;
  // Points of one burst: BASE_SCORE_ON_CRUSH x combo.
  int32_t effectPoints = 0;
  // effectPoints for every recorded distance of every crushed block.
  int32_t scoreAdded = 0;
  // The wave's last ring: the largest distance of any crushed block.
  int32_t lastDistance = 0;
};
