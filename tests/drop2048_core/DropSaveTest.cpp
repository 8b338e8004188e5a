// The stored Drop 2048 board and falling block: the written form, and reading back whatever
// the store holds without losing the good parts.
#include <gtest/gtest.h>

#include "drop2048/core/DropBot.h"
#include "drop2048/core/DropSave.h"
#include "engine/Random.h"
#include "tests/drop2048_core/DropTestSupport.h"

namespace {

using namespace drop_test;
using drop2048::DropBoard;

// The blocks are placed out of order on purpose: the text is sorted by row, then column, each
// triple being row, column, power. The falling block is written as power, column, power.
TEST(DropSave, WritesTriplesBottomRowFirstAndTheFallingBlock) {
  DropBoard board;
  board.Place({1, 2}, 2);
  board.Place({0, 2}, 6);
  board.Place({0, 4}, 1);
  EXPECT_EQ(drop2048::WriteBoardInfo(board), "0,2,6,0,4,1,1,2,2");
  EXPECT_EQ(drop2048::WriteNextInfo({3, 2, 1}), "3,2,1");
}

TEST(DropSave, BoardsOfPlayedGamesComeBackAsTheyWere) {
  engine::Random rng(7);
  // The checks sit in a callback, so the counter proves that it ran; a game without moves would
  // otherwise pass unnoticed.
  int checked = 0;
  drop2048::PlayDropBotGame(rng, {}, [&](const drop2048::DropGame& game, const drop2048::DropEvents&) {
    std::vector<std::string> problems;
    const DropBoard back = drop2048::ReadBoardInfo(drop2048::WriteBoardInfo(game.Board()), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(back.Cells().SameLayout(game.Board().Cells()));
    ++checked;
  });
  EXPECT_GT(checked, 10);
}

// Problems and continued are separate results: a damaged text can still give a playable board, and
// a text without problems can hold a finished game.
struct ReadCase {
  const char* what;
  const char* text;
  Picture board;
  size_t problems;
  bool continued;
};

// One bad triple costs one problem and only its own block. In "0,0,6,6,0,1,1,5,1" row 6 and column
// 5 are both off the board, so two are reported and the 64 stays. A floating block is kept but
// also counts as a problem: the 4 stored in row 3 comes to rest on the 2, in row 1.
TEST(DropSave, ReadingKeepsGoodBlocksAndReportsTheRest) {
  const Picture empty = Bottom({});
  const Picture one = Bottom({"64 . . . ."});
  const std::vector<ReadCase> cases = {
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
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> problems;
    const DropBoard board = drop2048::ReadBoardInfo(c.text, problems);
    EXPECT_EQ(PictureOf(board), board_picture::Normalised(c.board));
    EXPECT_EQ(problems.size(), c.problems);
    // An empty board is not continued either, though reading it reports nothing.
    EXPECT_EQ(drop2048::CanContinueBoard(board), c.continued);
  }
}

// There is no partial result here: any bad piece, a wrong count or a column outside 0..4 gives no
// value and exactly one problem. Unlike the board, an empty text is a problem too.
TEST(DropSave, NextInfoIsAPowerAColumnAndAPower) {
  struct Case {
    const char* text;
    bool read;
  };
  const std::vector<Case> cases = {{"3,2,1", true},   {"1,0,5", true},  {"1,4,5", true},   {"", false},
                                   {"3,2", false},    {"3,2,1,1", false}, {"3,5,1", false}, {"3,-1,1", false},
                                   {"0,2,1", false},  {"3,2,x", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> problems;
    const auto info = drop2048::ReadNextInfo(c.text, problems);
    EXPECT_EQ(info.has_value(), c.read);
    EXPECT_EQ(problems.size(), c.read ? 0u : 1u);
  }
  std::vector<std::string> problems;
  EXPECT_EQ(*drop2048::ReadNextInfo("3,2,1", problems), (drop2048::DropNextInfo{3, 2, 1}));
}

}  // namespace
