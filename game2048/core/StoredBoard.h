#pragma once
// The stored board of both 2048 games: one triple row, column, power per resting block, as one
// integer list. Reading is tolerant because the text comes from the player's store: every bad
// triple is dropped and described, the rest is kept, and nothing throws.
#include <string>
#include <string_view>
#include <vector>

#include "game2048/core/GapClosing.h"
#include "game2048/core/PowerBoard.h"

namespace game2048 {

struct StoredBlock {
  int row = 0;
  int col = 0;
  int power = 0;
  friend bool operator==(const StoredBlock&, const StoredBlock&) = default;
};

std::string WriteStoredBlocks(const std::vector<StoredBlock>& blocks);

// Triples in stored order. Dropped: a triple with a piece that is not a number, a cell off a
// `rows` x `cols` board, a power outside 1..30, a cell an earlier triple already holds (the
// rules look blocks up first-match, so the earlier one is what the game had), and an
// incomplete last triple.
std::vector<StoredBlock> ReadStoredBlocks(std::string_view text, int rows, int cols, std::vector<std::string>& problems);

// Every block of `board`, rows from the top (or bottom) row, columns left to right.
template <int Rows, int Cols>
std::vector<StoredBlock> StoredBlocksOf(const PowerBoard<Rows, Cols>& board, bool topFirst) {
  std::vector<StoredBlock> blocks;
  board.ForEach(topFirst, [&](const Coords& c, const Block& b) { blocks.push_back({c.row, c.col, b.power}); });
  return blocks;
}

// Builds a board from stored blocks and closes any gap they leave towards `side`, the way the
// game always keeps its columns; a gap is reported, since a saved game never has one.
template <int Rows, int Cols>
PowerBoard<Rows, Cols> BoardFromStored(const std::vector<StoredBlock>& blocks, PackSide side,
                                       std::vector<std::string>& problems) {
  PowerBoard<Rows, Cols> board;
  for (const StoredBlock& s : blocks) board.Place(Coords{s.row, s.col}, s.power);
  const int moved = CloseGaps(board, side, [](const Coords&, const Coords&, Block&) {});
  if (moved > 0) {
    problems.push_back("board had gaps in its columns; " + std::to_string(moved) + " block(s) moved to close them");
  }
  return board;
}

}  // namespace game2048
