// The stored Shoot 2048 board, launcher and merge statistics: the written form, and reading
// back whatever the store holds without losing the good parts.
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "game2048/core/MergeStats.h"
#include "shoot2048/core/ShootBot.h"
#include "shoot2048/core/ShootSave.h"
#include "tests/shoot2048_core/ShootTestSupport.h"

namespace {

using namespace shoot_test;
using shoot2048::ShootBoard;

TEST(ShootSave, WritesTriplesTopRowFirstAndTheLauncherPair) {
  ShootBoard board;
  // The row 5 block is placed before the row 6 one, yet its triple comes second: the text follows
  // cell order, not the order of placing. Each triple is row, column, power, so 6,2,6 is a 64 at
  // the top of column 2.
  board.Place({5, 2}, 2);
  board.Place({6, 2}, 6);
  EXPECT_EQ(shoot2048::WriteBoardInfo(board), "6,2,6,5,2,2");
  EXPECT_EQ(shoot2048::WriteBoardInfo(ShootBoard{}), "");
  EXPECT_EQ(shoot2048::WriteNextInfo({3, 1}), "3,1");
}

TEST(ShootSave, BoardsOfPlayedGamesComeBackAsTheyWere) {
  engine::Random rng(7);
  int checked = 0;
  // The callback sends the board through the text and back after each move of one seeded game.
  // Triples hold no block ids, so the two boards are compared by layout.
  shoot2048::PlayShootBotGame(rng, {}, [&](const shoot2048::ShootGame& game, const shoot2048::ShootEvents&) {
    std::vector<std::string> problems;
    const ShootBoard back = shoot2048::ReadBoardInfo(shoot2048::WriteBoardInfo(game.Board()), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(back.Cells().SameLayout(game.Board().Cells()));
    ++checked;
  });
  // The checks in the callback prove nothing unless it runs, so a game that ends too soon fails
  // here.
  EXPECT_GT(checked, 10);
}

struct ReadCase {
  const char* what;
  const char* text;
  Picture board;
  size_t problems;
  bool continued;
};

TEST(ShootSave, ReadingKeepsGoodBlocksAndReportsTheRest) {
  const Picture empty = {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."};
  const Picture one = {"64 . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."};
  // Pieces are taken in threes by position, so a bad piece spoils its own triple and the next one
  // still lines up. Each bad triple is one problem: 7,0,1 then 5,-1,1 then 0,5,1 give three, and
  // a,b,c plus the lone d give two. Closing a gap is reported too: the 4 stored at row 3 moves up
  // to row 5, right below the 2.
  const std::vector<ReadCase> cases = {
      {"nothing stored", "", empty, 0, false},
      {"one block", "6,0,6", one, 0, true},
      {"a piece that is no number drops its triple", "6,0,6,5,x,2", one, 1, true},
      {"an empty piece", "6,0,6,,0,2", one, 1, true},
      {"spaces are not part of the form", "6,0,6, 5,0,2", one, 1, true},
      {"a cell off the board", "6,0,6,7,0,1,5,-1,1,0,5,1", one, 3, true},
      {"a power outside 1..30", "6,0,6,5,0,0,5,1,31", one, 2, true},
      {"a number beyond 32 bits", "6,0,6,5,0,99999999999", one, 1, true},
      {"a cell given twice keeps the first", "6,0,6,6,0,2", one, 1, true},
      {"an incomplete last triple", "6,0,6,5,0", one, 1, true},
      {"a gap is closed upwards", "6,1,1,3,1,2",
       {". 2 . . .", ". 4 . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}, 1, true},
      {"only garbage", "a,b,c,d", empty, 2, false},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> problems;
    const ShootBoard board = shoot2048::ReadBoardInfo(c.text, problems);
    EXPECT_EQ(PictureOf(board), board_picture::Normalised(c.board));
    EXPECT_EQ(problems.size(), c.problems);
    for (const std::string& p : problems) EXPECT_FALSE(p.empty());
    EXPECT_EQ(shoot2048::CanContinueBoard(board), c.continued);
  }
}

TEST(ShootSave, AFullStoredBoardIsALostGame) {
  std::string text;
  for (int row = 6; row >= 0; --row) {
    for (int col = 0; col < 5; ++col) {
      // Powers alternate like a chessboard, so no neighbours are equal: (6,0) gets 1 + 6 % 2 = 1
      // and (6,1) gets 1 + 7 % 2 = 2. Reading reports no problem; it is CanContinueBoard that
      // turns the full board down.
      text += (text.empty() ? "" : ",") + std::to_string(row) + "," + std::to_string(col) + "," +
              std::to_string(1 + (row + col) % 2);
    }
  }
  std::vector<std::string> problems;
  const ShootBoard board = shoot2048::ReadBoardInfo(text, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(board.Count(), 35);
  EXPECT_FALSE(shoot2048::CanContinueBoard(board));
}

TEST(ShootSave, NextInfoIsExactlyTwoPowers) {
  struct Case {
    const char* text;
    bool read;
  };
  // The pair is read whole or not at all: a third number or one bad power refuses both, with a
  // single problem reported.
  const std::vector<Case> cases = {{"3,1", true}, {"1,6", true}, {"", false},   {"3", false},
                                   {"3,1,2", false}, {"a,1", false}, {"0,1", false}, {"3,-1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> problems;
    const auto info = shoot2048::ReadNextInfo(c.text, problems);
    EXPECT_EQ(info.has_value(), c.read);
    EXPECT_EQ(problems.size(), c.read ? 0u : 1u);
  }
  std::vector<std::string> problems;
  EXPECT_EQ(*shoot2048::ReadNextInfo("3,1", problems), (shoot2048::ShootNextInfo{3, 1}));
}

TEST(MergeStats, PairListsKeepTheOrderPowersWereFirstCounted) {
  game2048::MergeStats stats;
  stats.Add(11);
  stats.Add(9, 2);
  stats.Add(11);
  // Both powers end at a count of 2, and 11 stays in front because it was counted first.
  EXPECT_EQ(stats.Write(), "11,2,9,2");
  EXPECT_EQ(stats.MaxPower(), 11);
  EXPECT_EQ(stats.Count(10), 0);
  EXPECT_EQ(game2048::MergeStats{}.Write(), "");
  std::vector<std::string> problems;
  EXPECT_EQ(game2048::MergeStats::Read(stats.Write(), problems), stats);
  EXPECT_TRUE(problems.empty());
}

TEST(MergeStats, ReadingDropsBadPairsOnly) {
  struct Case {
    const char* text;
    const char* kept;  // written back
    size_t problems;
  };
  // A power given twice keeps its first count, so 2,5,2,7 leaves 5 and not 12. Powers 0 and 31 are
  // out of range, and a count of 0 or below drops its pair too.
  const std::vector<Case> cases = {
      {"", "", 0},
      {"2,5,3,1", "2,5,3,1", 0},
      {"2,5,x,1,3,1", "2,5,3,1", 1},
      {"2,5,0,1,31,1", "2,5", 2},
      {"2,5,3,0,4,-2", "2,5", 2},
      {"2,5,2,7", "2,5", 1},
      {"2,5,3", "2,5", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> problems;
    EXPECT_EQ(game2048::MergeStats::Read(c.text, problems).Write(), c.kept);
    EXPECT_EQ(problems.size(), c.problems);
  }
}

}  // namespace
