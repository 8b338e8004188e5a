// Thousands of seeded bot games of Shoot 2048, every event replayed on a model board of our
// own: the events must tell the whole story (the model ends up equal to the game's board), no
// cell is ever held twice, merges join equal powers into power + size - 1, the columns are
// packed against the top after every move, a quiet board holds no pair that could still merge,
// the score is the sum of what the events credited, and every drawn power is in range.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "engine/Random.h"
#include "game2048/core/GapClosing.h"
#include "shoot2048/core/ShootBot.h"
#include "tests/game2048_core/ModelBoard2048.h"
#include "tests/shoot2048_core/ShootTestSupport.h"

namespace {

using namespace shoot2048;
using game2048::BlockId;
using game2048::Coords;
using shoot_test::ScriptedSource;

constexpr int kRows = ShootRules::ROW_COUNT;
constexpr int kCols = ShootRules::COL_COUNT;

// Shoot 2048's own events on the shared model board.
class ModelBoard : public game2048_test::ModelBoard2048<ModelBoard, kRows, kCols> {
 public:
  using ModelBoard2048::Apply;
  void Apply(const Landed& e, bool) {
    EXPECT_GE(e.power, ShootRules::POWER_RULE.LowestPower());
    EXPECT_LE(e.power, ShootRules::POWER_RULE.HighestPower());
    // It lands one below the column's lowest block.
    for (int row = 0; row <= e.cell.row; ++row) EXPECT_EQ(cells_[row][e.cell.col].id, 0u);
    if (e.cell.row < ShootRules::TOP_ROW) {
      EXPECT_NE(cells_[e.cell.row + 1][e.cell.col].id, 0u);
    }
    Put(e.cell, e.block, e.power);
  }
  void Apply(const MovedUp& e, bool) { ApplyMoves(e.moves, true); }
  void Apply(const Merged& e, bool) {
    ApplyMerged(e, [&](const MergeSource& s) {
      EXPECT_TRUE(game2048::IsAdjacent(s.cell, e.cell)) << "the target touches every merged block";
      EXPECT_EQ(s.direction, GetDirectionFrom(s.cell, e.cell));
    });
  }
  void Apply(const Swapped& e, bool) {
    if (e.first == e.second) {
      EXPECT_EQ(e.firstFrom, e.secondFrom);
      return;
    }
    const Cell a = Lift(e.firstFrom, e.first);
    const Cell b = Lift(e.secondFrom, e.second);
    Put(e.secondFrom, e.first, a.power);
    Put(e.firstFrom, e.second, b.power);
  }
  void Apply(const BoardFull&, bool last) {
    EXPECT_TRUE(last) << "a full board is the last word";
    EXPECT_EQ(where_.size(), static_cast<size_t>(kRows * kCols));
  }
};

void ExpectQuiet(const ShootGame& game) {
  game2048_test::ExpectQuiet(game, kRows, kCols, game2048::PackSide::TOP, "a gap was left above a block");
}

struct Mix {
  const char* what;
  ShootBotOptions options;
  int games;
};

TEST(ShootProperty, SeededBotGamesKeepEveryInvariant) {
  const std::vector<Mix> mixes = {
      {"launches only", {}, 1500},
      {"with revives and every tool", {ShootRules::REVIVE_TIME, 3, 5, 10, 2000}, 500},
  };
  long totalMoves = 0;
  for (const Mix& mix : mixes) {
    SCOPED_TRACE(mix.what);
    for (int g = 0; g < mix.games; ++g) {
      engine::Random rng(static_cast<uint64_t>(1000 + g));
      ModelBoard model;
      int moves = 0;
      const ShootBotResult result = PlayShootBotGame(rng, mix.options, [&](const ShootGame& game, const ShootEvents& events) {
        ++moves;
        game2048_test::ExpectMoveAgrees<BoardFull>(model, game, events, game.Board().IsBoardFull());
        ExpectQuiet(game);
      });
      ASSERT_FALSE(::testing::Test::HasFailure()) << "game " << g << " after " << moves << " moves";
      totalMoves += moves;
      EXPECT_EQ(result.score, model.credited);
      EXPECT_GT(result.launches, 0);
    }
  }
  RecordProperty("moves", static_cast<int>(totalMoves));
}

TEST(ShootProperty, GeneratedPowersFollowTheRule) {
  // The exact draws: 1 of 1..9 gives the 64 without a second draw, anything else draws 1..5.
  ScriptedSource rare{{1}};
  EXPECT_EQ(GeneratePower(rare), 6);
  EXPECT_EQ(rare.calls, (std::vector<std::pair<int, int>>{{1, 10}}));
  ScriptedSource common{{9, 5}};
  EXPECT_EQ(GeneratePower(common), 5);
  EXPECT_EQ(common.calls, (std::vector<std::pair<int, int>>{{1, 10}, {1, 6}}));

  // And the odds over many seeded draws: 1/9 for 64, 8/45 for each of the others.
  engine::Random rng(2048);
  constexpr int kDraws = 90000;
  std::map<int, int> seen;
  for (int i = 0; i < kDraws; ++i) ++seen[GeneratePower(rng)];
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen.begin()->first, 1);
  EXPECT_EQ(seen.rbegin()->first, 6);
  EXPECT_NEAR(seen[6], kDraws / 9.0, kDraws * 0.01);
  for (int p = 1; p <= 5; ++p) EXPECT_NEAR(seen[p], kDraws * 8 / 45.0, kDraws * 0.01) << p;
}

}  // namespace
