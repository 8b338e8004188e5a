#pragma once
// Small helpers of the Shoot 2048 rules tests: boards from pictures, a scripted random source.
#include <utility>
#include <vector>

#include "shoot2048/core/ShootGame.h"
#include "tests/shoot2048_core/BoardPicture.h"

namespace shoot_test {

using board_picture::Picture;
using game2048::Coords;

inline shoot2048::ShootBoard BoardOf(const Picture& rows) {
  return shoot2048::ShootBoard(
      board_picture::BoardFromPicture<shoot2048::ShootRules::ROW_COUNT, shoot2048::ShootRules::COL_COUNT>(rows));
}
inline Picture PictureOf(const shoot2048::ShootBoard& board) { return board_picture::PictureOf(board.Cells()); }

// Answers Range calls from a script and records what was asked.
struct ScriptedSource {
  std::vector<int> answers;
  std::vector<std::pair<int, int>> calls;
  size_t next = 0;
  int Range(int min, int maxExclusive) {
    calls.emplace_back(min, maxExclusive);
    return answers.at(next++);
  }
};

template <class E, class Events>
std::vector<E> EventsOf(const Events& events) {
  std::vector<E> out;
  for (const auto& e : events) {
    if (const E* x = std::get_if<E>(&e)) out.push_back(*x);
  }
  return out;
}

}  // namespace shoot_test
