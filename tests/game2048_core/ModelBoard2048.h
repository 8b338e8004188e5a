#pragma once
// The model board the seeded bot games of both 2048 cores are replayed on: the board as a
// controller would know it from the events alone. It checks what both games' events share
// (no cell held twice, merges of equal powers into power + size - 1, combos counting on, scores
// following their merges); each game's model derives from it (CRTP) and adds its own events.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <variant>

#include "game2048/core/BoardEvents.h"
#include "game2048/core/GapClosing.h"
#include "game2048/core/Powers.h"

namespace game2048_test {

template <class Derived, int Rows, int Cols>
class ModelBoard2048 {
 public:
  template <class Events>
  void Replay(const Events& events) {
    for (size_t i = 0; i < events.size(); ++i) {
      std::visit([&](const auto& e) { static_cast<Derived&>(*this).Apply(e, i + 1 == events.size()); }, events[i]);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }

  // Plain comparisons first: a few hundred thousand moves are checked, so the test macros only
  // run to report a difference.
  template <class Game>
  void ExpectSameAs(const Game& game) const {
    for (int row = 0; row < Rows; ++row) {
      for (int col = 0; col < Cols; ++col) {
        const game2048::Block* b = game.Board().GetBlock(row, col);
        const Cell& m = cells_[row][col];
        const bool same = b == nullptr ? m.id == 0 : (b->id == m.id && b->power == m.power);
        if (!same) {
          ADD_FAILURE() << "the events leave cell " << row << "," << col << " unlike the game's board";
          return;
        }
      }
    }
    if (where_.size() != static_cast<size_t>(game.Board().Count())) ADD_FAILURE() << "block count differs";
  }

  std::int64_t credited = 0;
  int lastCombo = 0;
  bool sawMerge = false;

  void Apply(const game2048::Scored& e, bool) {
    EXPECT_EQ(e.power, pendingScore_) << "a score follows its merge";
    EXPECT_EQ(e.points, game2048::NumberOf(e.power));
    credited += e.points;
    EXPECT_EQ(e.total, credited);
    pendingScore_ = -1;
  }
  void Apply(const game2048::Removed& e, bool) {
    const Cell c = Lift(e.cell, e.block);
    EXPECT_EQ(c.power, e.power);
  }

 protected:
  struct Cell {
    game2048::BlockId id = 0;
    int power = 0;
  };

  Cell& At(const game2048::Coords& c) { return cells_[c.row][c.col]; }
  bool InRange(const game2048::Coords& c) const { return c.row >= 0 && c.row < Rows && c.col >= 0 && c.col < Cols; }
  void Put(const game2048::Coords& c, game2048::BlockId id, int power) {
    ASSERT_TRUE(InRange(c));
    ASSERT_EQ(At(c).id, 0u) << "cell " << c.ToString() << " held twice";
    ASSERT_EQ(where_.count(id), 0u) << "block " << id << " in two cells";
    At(c) = {id, power};
    where_[id] = c;
  }
  Cell Lift(const game2048::Coords& c, game2048::BlockId id) {
    EXPECT_TRUE(InRange(c));
    const Cell cell = At(c);
    EXPECT_EQ(cell.id, id) << "block " << id << " is not at " << c.ToString();
    At(c) = {};
    where_.erase(id);
    return cell;
  }
  // A gap-closing step: every block slides along its column, up (`up`) or down.
  template <class Moves>
  void ApplyMoves(const Moves& moves, bool up) {
    ASSERT_FALSE(moves.empty());
    for (const game2048::BlockMove& m : moves) {
      EXPECT_EQ(m.from.col, m.to.col);
      if (up) {
        EXPECT_GT(m.to.row, m.from.row);
      } else {
        EXPECT_LT(m.to.row, m.from.row);
      }
      const Cell c = Lift(m.from, m.block);
      Put(m.to, m.block, c.power);
    }
  }
  // A merge; `checkSource(source)` adds what the game's own sources must show.
  template <class MergedEvent, class CheckSource>
  void ApplyMerged(const MergedEvent& e, CheckSource&& checkSource) {
    const int n = static_cast<int>(e.sources.size()) + 1;
    ASSERT_GE(n, 2);
    ASSERT_LE(n, 5);
    EXPECT_EQ(At(e.cell).id, e.target);
    EXPECT_EQ(At(e.cell).power, e.oldPower);
    for (const auto& s : e.sources) {
      EXPECT_NE(s.block, e.target);
      checkSource(s);
      const Cell c = Lift(s.cell, s.block);
      EXPECT_EQ(c.power, e.oldPower) << "only equal powers merge";
    }
    EXPECT_EQ(e.newPower, e.oldPower + n - 1);
    At(e.cell).power = e.newPower;
    if (sawMerge) {
      EXPECT_EQ(e.combo, lastCombo + 1);
    }
    lastCombo = e.combo;
    sawMerge = true;
    pendingScore_ = e.newPower;
  }

  std::array<std::array<Cell, Cols>, Rows> cells_{};
  std::map<game2048::BlockId, game2048::Coords> where_;
  int pendingScore_ = -1;
};

// A board at rest: packed against `side`, and no equal pair left side by side or one above the
// other.
template <class Game>
void ExpectQuiet(const Game& game, int rows, int cols, game2048::PackSide side, const char* gapProblem) {
  if (!game2048::IsPacked(game.Board().Cells(), side)) ADD_FAILURE() << gapProblem;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      const game2048::Block* b = game.Board().GetBlock(row, col);
      if (b == nullptr) continue;
      const game2048::Block* right = game.Board().GetBlock(row, col + 1);
      const game2048::Block* above = game.Board().GetBlock(row + 1, col);
      if ((right != nullptr && right->power == b->power) || (above != nullptr && above->power == b->power)) {
        ADD_FAILURE() << "an unmerged equal pair at " << row << "," << col;
      }
    }
  }
}

// What every move of a bot game must leave: the model equal to the board, the combo counted on
// from the move's last merge, the end event last exactly when the board is dead, and the score
// equal to what the events credited.
template <class EndEvent, class Model, class Game, class Events>
void ExpectMoveAgrees(Model& model, const Game& game, const Events& events, bool boardDead) {
  model.sawMerge = false;
  model.Replay(events);
  model.ExpectSameAs(game);
  if (model.sawMerge) {
    EXPECT_EQ(game.MergeCombo(), model.lastCombo + 1);
  }
  const bool ended = !events.empty() && std::holds_alternative<EndEvent>(events.back());
  EXPECT_EQ(ended, boardDead);
  EXPECT_EQ(game.Score(), model.credited);
}

}  // namespace game2048_test
