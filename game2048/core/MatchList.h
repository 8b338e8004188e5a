#pragma once
// The match search both 2048 games share: a block's merge group is the block, its equal
// direct neighbours, and, only when exactly one neighbour matched, that neighbour's equal
// neighbours. Nothing spreads further, so a group holds at most five blocks.
#include <array>

#include "game2048/core/Coords.h"
#include "game2048/core/PowerBoard.h"

namespace game2048 {

// A merge group in the order it was found; the start block comes first.
struct MatchList {
  static constexpr int kCapacity = 5;
  std::array<Coords, kCapacity> cells{};
  int size = 0;

  bool Contains(const Coords& c) const {
    for (int i = 0; i < size; ++i) {
      if (cells[i] == c) return true;
    }
    return false;
  }
  void Add(const Coords& c) { cells[size++] = c; }
  const Coords* begin() const { return cells.data(); }
  const Coords* end() const { return cells.data() + size; }
};

// Neighbours are looked at left, right, below, above; that order decides the group order,
// and with it which block a merge gathers at.
inline constexpr std::array<Coords, 4> kNeighbourSteps = {Coords{0, -1}, Coords{0, 1}, Coords{-1, 0}, Coords{1, 0}};

template <int Rows, int Cols>
MatchList FindMatchList(const PowerBoard<Rows, Cols>& board, const Coords& start) {
  MatchList list;
  const Block* first = board.At(start);
  if (first == nullptr) return list;
  list.Add(start);
  const int power = first->power;
  auto gatherAround = [&](const Coords& centre) {
    for (const Coords& step : kNeighbourSteps) {
      const Coords n{centre.row + step.row, centre.col + step.col};
      const Block* b = board.At(n);
      if (b != nullptr && b->power == power && !list.Contains(n)) list.Add(n);
    }
  };
  gatherAround(start);
  if (list.size == 2) gatherAround(list.cells[1]);
  return list;
}

// Index of the first cell of the group adjacent to every cell of it: the centre a group of
// three or more gathers at. The search order guarantees one (the start when it had two or more
// equal neighbours, else its single neighbour); 0 is the fallback that never happens.
inline int FirstAdjacentToAll(const MatchList& list) {
  for (int i = 0; i < list.size; ++i) {
    bool all = true;
    for (int j = 0; j < list.size && all; ++j) all = IsAdjacent(list.cells[i], list.cells[j]);
    if (all) return i;
  }
  return 0;
}

}  // namespace game2048
