// Thousands of seeded bot games of Drop 2048, every event replayed on a model board of our
// own: the events must tell the whole story (the model ends up equal to the game's board), no
// cell is ever held twice, merges join equal powers into power + size - 1, no block is left
// above a gap after a move, a quiet board holds no pair that could still merge, the score is
// the sum of what the events credited, and every drawn power is in range.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "drop2048/core/DropBot.h"
#include "engine/Random.h"
#include "game2048/core/GapClosing.h"

namespace {

using namespace drop2048;
using game2048::BlockId;
using game2048::Coords;

constexpr int kRows = DropRules::ROW_COUNT;
constexpr int kCols = DropRules::COL_COUNT;

// The board as a controller would know it from the events alone.
class ModelBoard {
 public:
  void Replay(const DropEvents& events) {
    for (size_t i = 0; i < events.size(); ++i) {
      std::visit([&](const auto& e) { Apply(e, i + 1 == events.size()); }, events[i]);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }

  // Plain comparisons first: a few hundred thousand moves are checked, so the test macros only
  // run to report a difference.
  void ExpectSameAs(const DropGame& game) const {
    for (int row = 0; row < kRows; ++row) {
      for (int col = 0; col < kCols; ++col) {
        const Block* b = game.Board().GetBlock(row, col);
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

 private:
  struct Cell {
    BlockId id = 0;
    int power = 0;
  };

  Cell& At(const Coords& c) { return cells_[c.row][c.col]; }
  bool InRange(const Coords& c) const { return c.row >= 0 && c.row < kRows && c.col >= 0 && c.col < kCols; }
  void Put(const Coords& c, BlockId id, int power) {
    ASSERT_TRUE(InRange(c));
    ASSERT_EQ(At(c).id, 0u) << "cell " << c.ToString() << " held twice";
    ASSERT_EQ(where_.count(id), 0u) << "block " << id << " in two cells";
    At(c) = {id, power};
    where_[id] = c;
  }
  Cell Lift(const Coords& c, BlockId id) {
    EXPECT_TRUE(InRange(c));
    const Cell cell = At(c);
    EXPECT_EQ(cell.id, id) << "block " << id << " is not at " << c.ToString();
    At(c) = {};
    where_.erase(id);
    return cell;
  }

  void Apply(const Landed& e, bool) {
    EXPECT_GE(e.power, DropRules::POWER_RULE.LowestPower());
    EXPECT_LE(e.power, DropRules::POWER_RULE.HighestPower());
    // It comes to rest on the column's highest block.
    for (int row = e.cell.row; row < kRows; ++row) EXPECT_EQ(cells_[row][e.cell.col].id, 0u);
    if (e.cell.row > 0) {
      EXPECT_NE(cells_[e.cell.row - 1][e.cell.col].id, 0u);
    }
    Put(e.cell, e.block, e.power);
  }
  void Apply(const Fell& e, bool) {
    ASSERT_FALSE(e.moves.empty());
    for (const BlockMove& m : e.moves) {
      EXPECT_EQ(m.from.col, m.to.col);
      EXPECT_LT(m.to.row, m.from.row);
      const Cell c = Lift(m.from, m.block);
      Put(m.to, m.block, c.power);
    }
  }
  void Apply(const Merged& e, bool) {
    const int n = static_cast<int>(e.sources.size()) + 1;
    ASSERT_GE(n, 2);
    ASSERT_LE(n, 5);
    EXPECT_EQ(At(e.cell).id, e.target);
    EXPECT_EQ(At(e.cell).power, e.oldPower);
    for (const MergeSource& s : e.sources) {
      EXPECT_NE(s.block, e.target);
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
  void Apply(const Scored& e, bool) {
    EXPECT_EQ(e.power, pendingScore_) << "a score follows its merge";
    EXPECT_EQ(e.points, game2048::NumberOf(e.power));
    credited += e.points;
    EXPECT_EQ(e.total, credited);
    pendingScore_ = -1;
  }
  void Apply(const Removed& e, bool) {
    const Cell c = Lift(e.cell, e.block);
    EXPECT_EQ(c.power, e.power);
  }
  void Apply(const NoMoveLeft&, bool last) {
    EXPECT_TRUE(last) << "no move left is the last word";
    bool topRowHeld = false;
    for (int col = 0; col < kCols; ++col) topRowHeld = topRowHeld || cells_[kRows - 1][col].id != 0;
    EXPECT_TRUE(topRowHeld);
  }

  std::array<std::array<Cell, kCols>, kRows> cells_{};
  std::map<BlockId, Coords> where_;
  int pendingScore_ = -1;
};

void ExpectQuiet(const DropGame& game) {
  if (!game2048::IsPacked(game.Board().Cells(), game2048::PackSide::BOTTOM)) ADD_FAILURE() << "a block was left above a gap";
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      const Block* b = game.Board().GetBlock(row, col);
      if (b == nullptr) continue;
      const Block* right = game.Board().GetBlock(row, col + 1);
      const Block* above = game.Board().GetBlock(row + 1, col);
      if ((right != nullptr && right->power == b->power) || (above != nullptr && above->power == b->power)) {
        ADD_FAILURE() << "an unmerged equal pair at " << row << "," << col;
      }
    }
  }
}

TEST(DropProperty, SeededBotGamesKeepEveryInvariant) {
  struct Mix {
    const char* what;
    DropBotOptions options;
    int games;
  };
  const std::vector<Mix> mixes = {{"no revive", {}, 1500}, {"every revive", {DropRules::REVIVE_TIME}, 500}};
  long totalMoves = 0;
  for (const Mix& mix : mixes) {
    SCOPED_TRACE(mix.what);
    for (int g = 0; g < mix.games; ++g) {
      engine::Random rng(static_cast<uint64_t>(5000 + g));
      ModelBoard model;
      int moves = 0;
      const DropBotResult result = PlayDropBotGame(rng, mix.options, [&](const DropGame& game, const DropEvents& events) {
        ++moves;
        model.sawMerge = false;
        model.Replay(events);
        model.ExpectSameAs(game);
        ExpectQuiet(game);
        if (model.sawMerge) {
          EXPECT_EQ(game.MergeCombo(), model.lastCombo + 1);
        }
        const bool stuck = !events.empty() && std::holds_alternative<NoMoveLeft>(events.back());
        EXPECT_EQ(stuck, game.Board().IsNoMoveLeft());
        EXPECT_EQ(game.Score(), model.credited);
      });
      ASSERT_FALSE(::testing::Test::HasFailure()) << "game " << g << " after " << moves << " moves";
      totalMoves += moves;
      EXPECT_EQ(result.score, model.credited);
      EXPECT_GT(result.landings, 0);
    }
  }
  RecordProperty("moves", static_cast<int>(totalMoves));
}

}  // namespace
