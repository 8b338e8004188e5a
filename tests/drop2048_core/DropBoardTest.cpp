// The Drop 2048 board queries: landing rows, steering refusals, gravity, the match search and
// the gathering block.
#include <gtest/gtest.h>

#include "drop2048/core/DropBoard.h"
#include "tests/drop2048_core/DropTestSupport.h"

namespace {

using namespace drop_test;
using drop2048::DropBoard;
using drop2048::DropRules;
using game2048::CombinePriority;

TEST(DropBoard, LandingRowsHeightsAndTheTopRow) {
  // The picture is written from the top: the first string is row 5 and the last is row 0.
  const DropBoard board = BoardOf({"2 . . . .",
                                   "4 . . . .",
                                   "2 . . . .",
                                   "4 8 . . .",
                                   "2 4 . . .",
                                   "4 2 16 . ."});
  // With no gaps in a column, its landing row equals the number of blocks in it. Column 0 holds
  // six, so its target is 6, one past the top row, which is what a full column looks like.
  const std::vector<int> targets = {6, 3, 1, 0, 0};
  for (int col = 0; col < DropRules::COL_COUNT; ++col) {
    EXPECT_EQ(board.GetTargetRowOfCol(col), targets[static_cast<size_t>(col)]) << col;
    EXPECT_EQ(board.IsColFull(col), col == 0) << col;
  }
  // Columns off the board count as full, so a caller can test a neighbouring column without
  // checking the edges first.
  EXPECT_TRUE(board.IsColFull(-1));
  EXPECT_TRUE(board.IsColFull(5));
  EXPECT_EQ(board.GetMaxRowOnBoard(), 5);
  // One column reaching the top is enough to end the moves, although the other four still have
  // room.
  EXPECT_TRUE(board.IsNoMoveLeft());
  // Power is the exponent of two: the largest block, 16, is 2 to the 4th.
  EXPECT_EQ(board.GetMaxPowerOnBoard(), 4);
  EXPECT_FLOAT_EQ(board.GetLandingY(1), 93.f);
  // An empty board answers -1 for the top row, because 0 would mean a block in the lowest row.
  EXPECT_EQ(DropBoard{}.GetMaxRowOnBoard(), -1);
  EXPECT_EQ(DropBoard{}.GetMaxPowerOnBoard(), 0);
  EXPECT_FALSE(DropBoard{}.IsNoMoveLeft());
}

TEST(DropBoard, SteeringIsRefusedIntoFullColumnsAndBelowTheLandingHeight) {
  // Column 1 lands in row 3 (y = 93); column 0 is full; column 2 lands in row 0 (y = -465).
  const DropBoard board = BoardOf({"2 . . . .", "4 . . . .", "2 . . . .", "4 8 . . .", "2 4 . . .", "4 2 . . ."});
  struct Case {
    const char* what;
    int from, to;
    float y;
    bool allowed;
  };
  // The limit is the landing height of the target column and includes it: 93 is allowed into
  // column 1 and 92 is not. A y of -400 is still above -465, so the empty column 2 accepts it,
  // while a full column refuses at any of these heights, even 600.
  const std::vector<Case> cases = {
      {"high above the column", 2, 1, 600.f, true},
      {"exactly at its landing height", 2, 1, 93.f, true},
      {"already below its landing height", 2, 1, 92.f, false},
      {"into an empty column near the bottom", 1, 2, -400.f, true},
      {"into a full column", 1, 0, 600.f, false},
      {"into its own column", 1, 1, 600.f, false},
      {"off the board", 4, 5, 600.f, false},
  };
  for (const Case& c : cases) EXPECT_EQ(board.CanSteer(c.from, c.to, c.y), c.allowed) << c.what;
}

TEST(DropBoard, GravityFallsEveryColumnAndRaisesPriority) {
  DropBoard board = BoardOf({". 8 . . .",
                             "4 . . . .",
                             ". 2 . . 16",
                             "2 . . . .",
                             ". . . . .",
                             ". 4 . . 2"});
  std::vector<game2048::BlockMove> moves;
  board.CheckAvailableDrops(moves);
  // Bottom lists its rows from the lowest up, the reverse of the picture above. In column 1 the 4
  // stays in row 0, the 2 falls from row 3 to 1 and the 8 from row 5 to 2, so the blocks keep
  // their order.
  EXPECT_EQ(PictureOf(board), board_picture::Normalised(Bottom({"2 4 . . 2", "4 2 . . 16", ". 8 . . ."})));
  // Cells are row then column. Moves are expected column by column and from the lowest block up,
  // and blocks that stay put are not listed.
  const std::vector<std::pair<Coords, Coords>> expected = {
      {{2, 0}, {0, 0}}, {{4, 0}, {1, 0}}, {{3, 1}, {1, 1}}, {{5, 1}, {2, 1}}, {{3, 4}, {1, 4}}};
  ASSERT_EQ(moves.size(), expected.size());
  for (size_t i = 0; i < moves.size(); ++i) {
    EXPECT_EQ(moves[i].from, expected[i].first) << i;
    EXPECT_EQ(moves[i].to, expected[i].second) << i;
    EXPECT_EQ(board.GetBlock(moves[i].to)->priority, CombinePriority::DROP_ON_CRUSH);
  }
  // The 4 at the foot of column 1 had nowhere to fall, so its priority is not raised.
  EXPECT_EQ(board.GetBlock(0, 1)->priority, CombinePriority::STABLE);
}

struct GatherCase {
  const char* what;
  Picture board;
  Coords start;
  std::vector<std::pair<Coords, CombinePriority>> priorities;  // raised before the search
  int groupSize;
  Coords gathering;
};

TEST(DropBoard, GatheringBlockBySizeOfTheGroup) {
  // With two blocks the higher priority wins and the start wins a tie. In three from one end the
  // middle wins even over a block dropped by the user. A start with three neighbours gathers to
  // itself, but with four it is priority again, so the fallen block at row 2 beats the centre.
  const std::vector<GatherCase> cases = {
      {"two resting blocks: the start", Bottom({"2 2 . . ."}), {0, 1}, {}, 2, {0, 1}},
      {"two: the dropped block wins", Bottom({"2 2 . . ."}), {0, 0}, {{{0, 1}, CombinePriority::DROP_BY_USER}}, 2, {0, 1}},
      {"two: a fallen block beats a resting one", Bottom({"2 2 . . ."}), {0, 0}, {{{0, 1}, CombinePriority::DROP_ON_CRUSH}}, 2, {0, 1}},
      {"three in a row from one end: the middle", Bottom({"2 2 2 . ."}), {0, 0}, {{{0, 0}, CombinePriority::DROP_BY_USER}}, 3, {0, 1}},
      {"four, start with three neighbours: the start", Bottom({"4 4 4 . .", ". 4 . . ."}), {0, 1}, {}, 4, {0, 1}},
      {"five around the start: by priority, not the centre", Bottom({". 8 . . .", "8 8 8 . .", ". 8 . . ."}), {1, 1},
       {{{2, 1}, CombinePriority::DROP_ON_CRUSH}}, 5, {2, 1}},
      {"five through a single neighbour, all resting: the start wins the tie", Bottom({". 8 . . .", "8 8 8 . .", ". 8 . . ."}),
       {2, 1}, {}, 5, {2, 1}},
  };
  for (const GatherCase& c : cases) {
    SCOPED_TRACE(c.what);
    DropBoard board = BoardOf(c.board);
    for (const auto& [cell, p] : c.priorities) board.MutableBlock(cell)->SetPriority(p);
    const game2048::MatchList group = board.GetMatchListBy2(c.start);
    // Asserted and not just expected, because the next line uses the result as an index into the
    // group's cells.
    ASSERT_EQ(group.size, c.groupSize);
    EXPECT_EQ(group.cells[board.GetGatheringBlock(group)], c.gathering);
  }
}

TEST(DropBoard, TwoEqualNeighboursDoNotPullInTheirOwnNeighbours) {
  const DropBoard board = BoardOf(Bottom({"2 2 2 2 2"}));
  // The start has two equal neighbours, so the group is those three cells and the ends stay out.
  // With a single equal neighbour the search does go on through it, as the three in a row from one
  // end show above.
  const game2048::MatchList group = board.GetMatchListBy2({0, 2});
  ASSERT_EQ(group.size, 3);
  EXPECT_FALSE(group.Contains({0, 0}));
  EXPECT_FALSE(group.Contains({0, 4}));
}

}  // namespace
