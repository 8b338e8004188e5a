/*
 * Stores board blocks as a flat integer list, three numbers each in the order row, column, power.
 * Reading takes the same order back and checks each triple against the given board size. A triple
 * that fails is reported in the caller's problems and skipped, while the others are kept in their
 * stored order.
 */
#include "game2048/core/StoredBoard.h"

#include "game2048/core/IntList.h"
#include "game2048/core/Powers.h"

namespace game2048 {
namespace {
constexpr size_t kTriple = 3;
}  // namespace

std::string WriteStoredBlocks(const std::vector<StoredBlock>& blocks) {
  std::vector<int> values;
  values.reserve(blocks.size() * kTriple);
  for (const StoredBlock& b : blocks) {
    values.push_back(b.row);
    values.push_back(b.col);
    values.push_back(b.power);
  }
  return JoinIntList(values);
}

std::vector<StoredBlock> ReadStoredBlocks(std::string_view text, int rows, int cols, std::vector<std::string>& problems) {
  std::vector<StoredBlock> blocks;
  const auto values = ParseIntList(text);
  // A partial last triple stays out of the loop: 7 values make 2 triples, and the remainder check
  // at the end reports the seventh.
  const size_t triples = values.size() / kTriple;
  std::vector<bool> taken(static_cast<size_t>(rows * cols), false);
  for (size_t i = 0; i < triples; ++i) {
    const auto& row = values[kTriple * i];
    const auto& col = values[kTriple * i + 1];
    const auto& power = values[kTriple * i + 2];
    const std::string where = "board block " + std::to_string(i + 1);
    if (!row || !col || !power) {
      problems.push_back(where + " is not three numbers; dropped");
      continue;
    }
    const std::string cell = "(" + std::to_string(*row) + "," + std::to_string(*col) + ")";
    // The range check has to come before the taken lookup, whose index row * cols + col is only
    // valid for a cell on the board.
    if (*row < 0 || *row >= rows || *col < 0 || *col >= cols) {
      problems.push_back(where + " at " + cell + " is off the board; dropped");
    } else if (!IsValidPower(*power)) {
      problems.push_back(where + " at " + cell + " has power " + std::to_string(*power) + " outside 1.." +
                         std::to_string(kMaxPower) + "; dropped");
    } else if (taken[static_cast<size_t>(*row * cols + *col)]) {
      problems.push_back(where + " repeats cell " + cell + "; dropped");
    } else {
      // Marked only once a block is accepted, so one dropped for its power does not block a later
      // good one in the same cell.
      taken[static_cast<size_t>(*row * cols + *col)] = true;
      blocks.push_back({*row, *col, *power});
    }
  }
  if (values.size() % kTriple != 0) problems.push_back("board ends with an incomplete block; dropped");
  return blocks;
}

}  // namespace game2048
