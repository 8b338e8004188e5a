// Thousands of seeded bot games of Drop 2048, every event replayed on a model board of our
// own: the events must tell the whole story (the model ends up equal to the game's board), no
// cell is ever held twice, merges join equal powers into power + size - 1, no block is left
// above a gap after a move, a quiet board holds no pair that could still merge, the score is
// the sum of what the events credited, and every drawn power is in range.
#include <gtest/gtest.h>

#include "drop2048/core/DropBot.h"
#include "engine/Random.h"
#include "game2048/core/GapClosing.h"
#include "tests/game2048_core/ModelBoard2048.h"

namespace {

using namespace drop2048;
using game2048::BlockId;
using game2048::Coords;

constexpr int kRows = DropRules::ROW_COUNT;
constexpr int kCols = DropRules::COL_COUNT;

// Drop 2048's own events on the shared model board.
class ModelBoard : public game2048_test::ModelBoard2048<ModelBoard, kRows, kCols> {
 public:
  using ModelBoard2048::Apply;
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
  void Apply(const Fell& e, bool) { ApplyMoves(e.moves, false); }
  void Apply(const Merged& e, bool) {
    ApplyMerged(e, [](const MergeSource&) {});
  }
  void Apply(const NoMoveLeft&, bool last) {
    EXPECT_TRUE(last) << "no move left is the last word";
    bool topRowHeld = false;
    for (int col = 0; col < kCols; ++col) topRowHeld = topRowHeld || cells_[kRows - 1][col].id != 0;
    EXPECT_TRUE(topRowHeld);
  }
};

void ExpectQuiet(const DropGame& game) {
  game2048_test::ExpectQuiet(game, kRows, kCols, game2048::PackSide::BOTTOM, "a block was left above a gap");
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
        game2048_test::ExpectMoveAgrees<NoMoveLeft>(model, game, events, game.Board().IsNoMoveLeft());
        ExpectQuiet(game);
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
