#pragma once
// Helpers of the tests of both 2048 rules cores.
//
// Boards are written as pictures: one string per row, top row first, cells separated by
// spaces, "." for an empty cell and otherwise the number the block shows (2, 4, 8, ...).
// Failing comparisons print the picture, so a test reads like the board it checks.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game2048/core/PowerBoard.h"

namespace board_picture {

using Picture = std::vector<std::string>;

inline int PowerOfNumber(long long number) {
  int power = 0;
  while ((1LL << power) < number) ++power;
  return power;
}

template <int Rows, int Cols>
game2048::PowerBoard<Rows, Cols> BoardFromPicture(const Picture& rows) {
  game2048::PowerBoard<Rows, Cols> board;
  EXPECT_EQ(static_cast<int>(rows.size()), Rows) << "a picture needs one line per row";
  for (int k = 0; k < static_cast<int>(rows.size()) && k < Rows; ++k) {
    std::istringstream line(rows[static_cast<size_t>(k)]);
    std::string cell;
    for (int col = 0; line >> cell; ++col) {
      EXPECT_LT(col, Cols) << "too many cells in line " << k;
      if (cell != ".") board.Place(game2048::Coords{Rows - 1 - k, col}, PowerOfNumber(std::stoll(cell)));
    }
  }
  return board;
}

template <int Rows, int Cols>
Picture PictureOf(const game2048::PowerBoard<Rows, Cols>& board) {
  Picture rows;
  for (int row = Rows - 1; row >= 0; --row) {
    std::string line;
    for (int col = 0; col < Cols; ++col) {
      if (col > 0) line += ' ';
      const game2048::Block* b = board.At(row, col);
      line += b != nullptr ? std::to_string(1LL << b->power) : ".";
    }
    rows.push_back(line);
  }
  return rows;
}

// A picture line per row with single spaces, as PictureOf prints it.
inline Picture Normalised(const Picture& rows) {
  Picture out;
  for (const std::string& r : rows) {
    std::istringstream line(r);
    std::string cell, joined;
    while (line >> cell) joined += (joined.empty() ? "" : " ") + cell;
    out.push_back(joined);
  }
  return out;
}

// Answers Range calls from a script and records what was asked.
struct ScriptedSource {
  std::vector<int> answers;
  std::vector<std::pair<int, int>> calls = {};
  size_t next = 0;
  int Range(int min, int maxExclusive) {
    calls.emplace_back(min, maxExclusive);
    return answers.at(next++);
  }
};

// The events of one kind, in order.
template <class E, class Events>
std::vector<E> EventsOf(const Events& events) {
  std::vector<E> out;
  for (const auto& e : events) {
    if (const E* x = std::get_if<E>(&e)) out.push_back(*x);
  }
  return out;
}

}  // namespace board_picture
