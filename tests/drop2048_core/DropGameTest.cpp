// Drop 2048 landings and their resolution (gravity, merges, chains, scoring, the combo and no
// move left), the round start and the revive.
#include <gtest/gtest.h>

#include "drop2048/core/DropGame.h"
#include "tests/drop2048_core/DropTestSupport.h"

namespace {

using namespace drop_test;
using drop2048::DropBoard;
using drop2048::DropEvents;
using drop2048::DropGame;
using drop2048::Fell;
using drop2048::Landed;
using drop2048::Merged;
using drop2048::NoMoveLeft;
using drop2048::Removed;
using drop2048::Scored;
using game2048::BlockId;
using game2048::RemoveReason;

// Looks at the last event alone, because NoMoveLeft closes a turn's list. An empty list counts as
// no and is tested first, since back() on an empty vector is undefined.
bool EndsWithNoMoveLeft(const DropEvents& events) {
  return !events.empty() && std::holds_alternative<NoMoveLeft>(events.back());
}

// One landing on a prepared board. Powers are exponents, so power 1 is a 2 and power 4 is a 16,
// while the pictures show the numbers themselves.
struct LandCase {
  const char* what;
  Picture before;
  int col;
  int power;
  Picture after;
  std::vector<Coords> gatherings;  // one per merge, in order
};

// A merge of n equal blocks raises the power by n - 1: three 2s (power 1) give power 3, an 8.
// Where the dropped 2 has one equal neighbour and the resting one in the middle has two, the
// middle one gathers; in "2 2 . 2 2" both have two, and the dropped block does. In the last case
// the three 4s become a 16 at column 2, the 8 above column 1 drops to the bottom row and makes a
// 16 with the 8 in column 0, and the two 16s join as 32 back at column 2.
TEST(DropGame, LandingsMergeAtTheRuleGatheringBlock) {
  const std::vector<LandCase> cases = {
      {"a 2 next to a resting 2 makes a 4 at the dropped block's cell", Bottom({"2 . . . ."}), 1, 1,
       Bottom({". 4 . . ."}), {{0, 1}}},
      {"a 4 between two resting 4s makes a 16 in the middle", Bottom({"4 . 4 . ."}), 1, 2, Bottom({". 16 . . ."}),
       {{0, 1}}},
      {"a 2 beside a 2 with another 2 beyond: all three, gathered in the middle", Bottom({". 2 2 . ."}), 0, 1,
       Bottom({". 8 . . ."}), {{0, 1}}},
      {"two equal neighbours do not pull in their own", Bottom({"2 2 . 2 2"}), 2, 1, Bottom({"2 . 8 . 2"}), {{0, 2}}},
      {"a 2 onto a 2: gathered at the dropped block, which then falls", Bottom({"2 . . . ."}), 0, 1,
       Bottom({"4 . . . ."}), {{1, 0}}},
      {"a merge opens a gap; the fallen 8 merges with the resting 8 at its own cell, then the dropped 16 wins",
       Bottom({"8 4 . 4 .", ". 8 . . ."}), 2, 2, Bottom({". . 32 . ."}), {{0, 2}, {0, 1}, {0, 2}}},
  };
  for (const LandCase& c : cases) {
    SCOPED_TRACE(c.what);
    DropGame game(BoardOf(c.before));
    const auto events = game.Land(c.col, c.power);
    ASSERT_TRUE(events);
    EXPECT_EQ(PictureOf(game.Board()), board_picture::Normalised(c.after));
    const auto merged = EventsOf<Merged>(*events);
    // The sizes must agree before the loop, which uses one index for both vectors.
    ASSERT_EQ(merged.size(), c.gatherings.size());
    for (size_t i = 0; i < merged.size(); ++i) EXPECT_EQ(merged[i].cell, c.gatherings[i]) << "merge " << i;
    EXPECT_TRUE(std::get<Landed>(events->front()).merges);
    // The next block starts above the column just played, even when the merge gathered elsewhere.
    EXPECT_EQ(game.NextBlockCol(), c.col);
  }
}

TEST(DropGame, FallenBlocksAreCheckedAgainAndEventsTellTheOrder) {
  DropGame game(BoardOf(Bottom({"8 4 . 4 .", ". 8 . . ."})));
  // The id is copied before the landing, as the landing moves and merges blocks. It is what lets
  // the later checks recognise the same 8 in its new cell.
  const BlockId fallen = game.Board().GetBlock(1, 1)->id;
  const auto events = game.Land(2, 2);
  ASSERT_TRUE(events);
  // Landed, the three-4 merge, its score, the 8 falling into the gap, then two more merges.
  ASSERT_TRUE(std::holds_alternative<Landed>((*events)[0]));
  const auto& first = std::get<Merged>((*events)[1]);
  EXPECT_EQ(first.oldPower, 2);
  EXPECT_EQ(first.newPower, 4);
  // The sources leave out the gathering block, so a merge of three has two of them.
  EXPECT_EQ(first.sources.size(), 2u);
  EXPECT_EQ(std::get<Scored>((*events)[2]).points, 16);
  const auto& fell = std::get<Fell>((*events)[3]);
  ASSERT_EQ(fell.moves.size(), 1u);
  EXPECT_EQ(fell.moves[0].block, fallen);
  EXPECT_EQ(fell.moves[0].from, (Coords{1, 1}));
  EXPECT_EQ(fell.moves[0].to, (Coords{0, 1}));
  const auto merged = EventsOf<Merged>(*events);
  ASSERT_EQ(merged.size(), 3u);
  // The 8 that fell is the one that survives, and the 8 resting in column 0 is its source.
  EXPECT_EQ(merged[1].target, fallen);
  EXPECT_EQ(merged[2].combo, 3);
  // Each merge credits the number it made, once, however many blocks went in: 16, 16 and 32.
  EXPECT_EQ(game.Score(), 16 + 16 + 32);
  // The stats count merges by the power made: two made a 16 (power 4) and one a 32 (power 5).
  EXPECT_EQ(game.Stats().Count(4), 2);
  EXPECT_EQ(game.Stats().Count(5), 1);
  EXPECT_FALSE(EndsWithNoMoveLeft(*events));
}

// Each merge gathers at the upper block, which then falls one row onto the next equal: 2+2, 4+4,
// 8+8, 16+16. The 32 is a new highest block too, yet this turn still gets its message; the same
// chain ending in 512 reports the bonus and no message.
TEST(DropGame, FourMergesInATurnShowGoodAndANewHighestBlockTheBonusInstead) {
  // 16, 8, 4, 2 from the bottom: a dropped 2 works its way down in four merges.
  DropGame game(BoardOf(Bottom({"16 . . . .", "8 . . . .", "4 . . . .", "2 . . . ."})));
  game.StartRound();
  ASSERT_TRUE(game.Land(0, 1));
  EXPECT_EQ(PictureOf(game.Board()), board_picture::Normalised(Bottom({"32 . . . ."})));
  // After a turn with merges the combo stands one above the last merge's own number, so four
  // merges leave 5.
  EXPECT_EQ(game.MergeCombo(), 5);
  game2048::RoundStart start = game.StartRound();
  ASSERT_TRUE(start.comboMessage);
  EXPECT_STREQ(start.comboMessage->text, "Good!");
  EXPECT_EQ(start.comboMessage->soundLevel, 1);

  DropGame big(BoardOf(Bottom({"256 . . . .", "128 . . . .", "64 . . . .", "32 . . . ."})));
  big.StartRound();
  ASSERT_TRUE(big.Land(0, 5));
  start = big.StartRound();
  EXPECT_EQ(start.scoreBonusPower, 9);
  EXPECT_FALSE(start.comboMessage);
}

TEST(DropGame, TheBonusComparesWithThePreviousRoundStartOnly) {
  // A continued game starts from its highest block: the 512 there earns nothing.
  DropGame game(BoardOf(Bottom({"2 256 . . .", "4 . . . .", "2 . . . .", "512 . . . ."})));
  EXPECT_EQ(game.StartRound().scoreBonusPower, 0);
  // A revive crushes the top rows, 512 with them; making 512 again earns the bonus again.
  const DropEvents crushed = game.ClearReviveRows();
  ASSERT_EQ(crushed.size(), 1u);
  EXPECT_EQ(std::get<Removed>(crushed[0]).power, 9);
  // This round start takes the 256 as the highest block. Without it the last one remembered would
  // still be the crushed 512, and the new 512 would not beat it.
  EXPECT_EQ(game.StartRound().scoreBonusPower, 0);
  // The 256 lands on the 256 in column 1 and makes power 9, which the next round start reports
  // once; the one after it finds nothing higher.
  ASSERT_TRUE(game.Land(1, 8));
  EXPECT_EQ(game.StartRound().scoreBonusPower, 9);
  EXPECT_EQ(game.StartRound().scoreBonusPower, 0);
}

// The check for no move left comes after merges and falls have settled. Both landings touch row 5,
// the top row, but only the block that stays there ends the game.
TEST(DropGame, ABlockLeftInTheTopRowEndsTheTurnWithNoMoveLeft) {
  const Picture tall = Bottom({"2 . . . .", "4 . . . .", "2 . . . .", "4 . . . .", "8 . . . ."});
  DropGame stays(BoardOf(tall));
  const auto stuck = stays.Land(0, 4);  // a 16 on the 8 rests in row 5
  ASSERT_TRUE(stuck);
  EXPECT_TRUE(EndsWithNoMoveLeft(*stuck));
  EXPECT_TRUE(stays.Board().IsNoMoveLeft());
  EXPECT_FALSE(stays.CanLand(0));
  EXPECT_FALSE(stays.Land(0, 1));

  DropGame mergesAway(BoardOf(tall));
  const auto merged = mergesAway.Land(0, 3);  // an 8 on the 8 merges and falls into row 4
  ASSERT_TRUE(merged);
  EXPECT_FALSE(EndsWithNoMoveLeft(*merged));
  EXPECT_EQ(mergesAway.Board().GetMaxRowOnBoard(), 4);
}

// A refused landing returns no events and leaves the board and the next column as they were.
// Columns run 0..4 and powers 1..30; column 1 is empty, so there it is the power alone that is
// refused.
TEST(DropGame, RefusedLandingsChangeNothing) {
  DropGame game(BoardOf(Bottom({"2 . . . .", "4 . . . .", "2 . . . .", "4 . . . .", "2 . . . .", "4 . . . ."})));
  const Picture before = PictureOf(game.Board());
  EXPECT_FALSE(game.Land(0, 1));  // full column
  EXPECT_FALSE(game.Land(-1, 1));
  EXPECT_FALSE(game.Land(5, 1));
  EXPECT_FALSE(game.Land(1, 0));
  EXPECT_FALSE(game.Land(1, 31));
  EXPECT_EQ(PictureOf(game.Board()), before);
  EXPECT_EQ(game.NextBlockCol(), drop2048::DropRules::FIRST_SPAWN_COL);
}

TEST(DropGame, ReviveClearsTheTopThreeRowsAndKeepsTheRest) {
  DropGame game(BoardOf({"2 . . . .", "4 8 . . .", "2 4 16 . .", "4 2 8 . .", "2 4 2 . .", "4 2 4 2 ."}));
  const DropEvents events = game.ClearReviveRows();
  // Rows 3, 4 and 5 hold 3, 2 and 1 blocks, and each gets its own event. Nothing falls, since the
  // cleared rows lie above all the kept ones.
  EXPECT_EQ(events.size(), 6u);
  for (const auto& e : events) {
    EXPECT_EQ(std::get<Removed>(e).reason, RemoveReason::CRUSHED);
    EXPECT_GE(std::get<Removed>(e).cell.row, 3);
  }
  EXPECT_EQ(PictureOf(game.Board()), board_picture::Normalised(Bottom({"4 2 4 2 .", "2 4 2 . .", "4 2 8 . ."})));
  EXPECT_TRUE(game.ClearReviveRows().empty());
}

TEST(DropGame, TutorialScriptPlaysOut) {
  // The tutorial board (a 2 at the bottom of column 1, a 4 at the bottom of column 4) and its
  // steps: a 2 into column 2, a 4 into column 3, a 16 into column 2.
  DropBoard board;
  board.Place({0, 1}, 1);
  board.Place({0, 4}, 2);
  DropGame game(board);
  game.StartRound();
  ASSERT_TRUE(game.Land(2, 1));
  EXPECT_EQ(PictureOf(game.Board()), board_picture::Normalised(Bottom({". . 4 . 4"})));
  game.StartRound();
  ASSERT_TRUE(game.Land(3, 2));
  EXPECT_EQ(PictureOf(game.Board()), board_picture::Normalised(Bottom({". . . 16 ."})));
  game.StartRound();
  ASSERT_TRUE(game.Land(2, 4));
  EXPECT_EQ(PictureOf(game.Board()), board_picture::Normalised(Bottom({". . 32 . ."})));
  // The second step joins three 4s but credits 16 once, so the script ends at 52.
  EXPECT_EQ(game.Score(), 4 + 16 + 32);
}

}  // namespace
