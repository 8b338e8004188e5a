// The stored Drop 2048 board and falling block: the written form, and reading back whatever
// the store holds without losing the good parts.
#include <gtest/gtest.h>

#include "drop2048/core/DropBot.h"
#include "drop2048/core/DropSave.h"
#include "engine/Random.h"
#include "tests/drop2048_core/DropTestSupport.h"
#include "tests/game2048_core/SaveTestSupport2048.h"

namespace {

using namespace drop_test;
using drop2048::DropBoard;

TEST(DropSave, WritesTriplesBottomRowFirstAndTheFallingBlock) {
  DropBoard board;
  board.Place({1, 2}, 2);
  board.Place({0, 2}, 6);
  board.Place({0, 4}, 1);
  EXPECT_EQ(drop2048::WriteBoardInfo(board), "0,2,6,0,4,1,1,2,2");
  EXPECT_EQ(drop2048::WriteNextInfo({3, 2, 1}), "3,2,1");
}

TEST(DropSave, BoardsOfPlayedGamesComeBackAsTheyWere) {
  game2048_test::ExpectPlayedBoardsComeBack(
      [](engine::Random& rng, auto see) {
        drop2048::PlayDropBotGame(rng, {}, [&](const drop2048::DropGame& game, const drop2048::DropEvents&) { see(game); });
      },
      drop2048::WriteBoardInfo, drop2048::ReadBoardInfo);
}

TEST(DropSave, ReadingKeepsGoodBlocksAndReportsTheRest) {
  const Picture empty = Bottom({});
  const Picture one = Bottom({"64 . . . ."});
  const std::vector<game2048_test::ReadCase> cases = {
      {"nothing stored", "", empty, 0, false},
      {"one block", "0,0,6", one, 0, true},
      {"a piece that is no number drops its triple", "0,0,6,1,?,2", one, 1, true},
      {"a cell off the board", "0,0,6,6,0,1,1,5,1", one, 2, true},
      {"a power outside 1..30", "0,0,6,1,0,-3", one, 1, true},
      {"a cell given twice keeps the first", "0,0,6,0,0,2", one, 1, true},
      {"an incomplete last triple", "0,0,6,1", one, 1, true},
      {"a floating block falls", "0,1,1,3,1,2", Bottom({". 2 . . .", ". 4 . . ."}), 1, true},
      {"a block in the top row is a lost game", "0,0,6,1,0,1,2,0,2,3,0,1,4,0,2,5,0,1",
       {"2 . . . .", "4 . . . .", "2 . . . .", "4 . . . .", "2 . . . .", "64 . . . ."}, 0, false},
  };
  game2048_test::ExpectBoardReads(
      cases, drop2048::ReadBoardInfo, [](const DropBoard& b) { return PictureOf(b); }, drop2048::CanContinueBoard);
}

TEST(DropSave, NextInfoIsAPowerAColumnAndAPower) {
  const std::vector<game2048_test::NextInfoCase> cases = {
      {"3,2,1", true},   {"1,0,5", true},  {"1,4,5", true},    {"", false},       {"3,2", false},
      {"3,2,1,1", false}, {"3,5,1", false}, {"3,-1,1", false}, {"0,2,1", false}, {"3,2,x", false}};
  game2048_test::ExpectNextInfoReads(cases, drop2048::ReadNextInfo);
  std::vector<std::string> problems;
  EXPECT_EQ(*drop2048::ReadNextInfo("3,2,1", problems), (drop2048::DropNextInfo{3, 2, 1}));
}

}  // namespace
