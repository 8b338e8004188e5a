// The saved board and tray lists: what is written, and what reading keeps of a damaged list.
#include <gtest/gtest.h>

#include "block1010/core/Game1010.h"
#include "TestRandom.h"

namespace {

// The game draws from the caller's source through a pointer, so that source must outlive the game.
Game1010 MakeGame(SeededRandom& random) { return Game1010(random.AsRange()); }

}  // namespace

TEST(SavedGame, ListsRoundTripInArrivalAndTrayOrder) {
  SeededRandom random(1);
  Game1010 game = MakeGame(random);
  // Both lists are flat triples: row, column and colour for the board, slot, shape id and colour
  // for the tray. Restore returns one message for each problem, so an empty result means that
  // everything was read.
  ASSERT_TRUE(game.Restore({0, 0, 2, 0, 1, 5}, {2, 14, 3}).empty());
  EXPECT_EQ(game.SaveBoard(), (std::vector<int32_t>{0, 0, 2, 0, 1, 5}));
  EXPECT_EQ(game.SaveTray(), (std::vector<int32_t>{2, 14, 3}));

  // Order of arrival, not of position, and the tray in the order its pieces came.
  ASSERT_TRUE(game.Restore({9, 9, 1, 0, 0, 2}, {1, 2, 0, 0, 1101, 4}).empty());
  // The second Restore replaces the first: neither the old blocks nor the old pieces are left.
  EXPECT_EQ(game.SaveBoard(), (std::vector<int32_t>{9, 9, 1, 0, 0, 2}));
  EXPECT_EQ(game.SaveTray(), (std::vector<int32_t>{1, 2, 0, 0, 1101, 4}));
}

TEST(SavedGame, BlocksBeingCrushedAreNotSaved) {
  SeededRandom random(2);
  Game1010 game = MakeGame(random);
  std::vector<int32_t> board;
  // Row 0 is filled except for (0,0), where the single block of slot 0 completes it. The block at
  // (5,5) belongs to no full line and must survive.
  for (int32_t c = 1; c < Utils1010::COLS; ++c) board.insert(board.end(), {0, c, 1});
  board.insert(board.end(), {5, 5, 3});
  ASSERT_TRUE(game.Restore(board, {0, 1, 2, 1, 2, 0}).empty());
  ASSERT_EQ(game.Drop(0, {0, 0}).crush.combo, 1);
  // Nothing has removed the crushed row yet; the saved list leaves it out by itself. The tray is
  // saved without the dropped piece, and the others keep their slots 1 and 2.
  EXPECT_EQ(game.SaveBoard(), (std::vector<int32_t>{5, 5, 3}));
  EXPECT_EQ(game.SaveTray(), (std::vector<int32_t>{1, 2, 0}));
}

struct DamagedCase {
  const char* name;
  std::vector<int32_t> board, tray;
  std::vector<int32_t> keptBoard, keptTray;
  std::vector<const char*> messages;  // a piece of each message, in order
  // GoogleTest finds this through the argument's type and prints the case's name instead of its
  // raw bytes.
  friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class SavedGameDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(SavedGameDamaged, KeepsWhatCanBeReadAndReportsTheRest) {
  const DamagedCase& c = GetParam();
  SeededRandom random(3);
  Game1010 game = MakeGame(random);
  const std::vector<std::string> messages = game.Restore(c.board, c.tray);
  EXPECT_EQ(game.SaveBoard(), c.keptBoard);
  EXPECT_EQ(game.SaveTray(), c.keptTray);
  // Has to stop the test on a difference, because the loop below uses the same index for both
  // lists.
  ASSERT_EQ(messages.size(), c.messages.size()) << (messages.empty() ? "" : messages.front());
  for (size_t i = 0; i < messages.size(); ++i) {
    EXPECT_NE(messages[i].find(c.messages[i]), std::string::npos) << messages[i];
  }
}

// A damaged entry costs only itself: the whole triples around it are kept, and an incomplete end
// is cut off. Entries are counted from 0 in the messages. Colours run from 0 to 5, so 6 and -1 are
// refused while 5 stays. When two entries claim one cell or one slot, the first in the list keeps
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedGameDamaged,
    ::testing::Values(
        DamagedCase{"BoardNotWholeTriples", {0, 0, 2, 0, 1}, {}, {0, 0, 2}, {}, {"not whole triples"}},
        DamagedCase{"CellOffTheBoard", {10, 0, 1, 0, -1, 1, 3, 3, 1}, {}, {3, 3, 1}, {},
                    {"entry 0 (10,0,1): cell is off the board", "entry 1 (0,-1,1): cell is off"}},
        DamagedCase{"TwoBlocksInOneCell", {1, 1, 2, 1, 1, 4}, {}, {1, 1, 2}, {}, {"already holds a block"}},
        DamagedCase{"BoardColourOutOfRange", {0, 0, 6, 0, 1, -1, 0, 2, 5}, {}, {0, 2, 5}, {},
                    {"colour is out of range", "colour is out of range"}},
        DamagedCase{"UnknownShape", {}, {0, 14, 1, 1, 9999, 2}, {}, {0, 14, 1}, {"shape id is unknown"}},
        DamagedCase{"SlotOutOfRangeOrTaken", {}, {3, 1, 0, 0, 2, 1, 0, 3, 2}, {}, {0, 2, 1},
                    {"slot is out of range", "slot already holds a piece"}},
        DamagedCase{"TrayColourOutOfRange", {}, {0, 1, 7}, {}, {}, {"colour is out of range"}},
        DamagedCase{"TrayNotWholeTriples", {}, {0, 1}, {}, {}, {"tray list of 2 values"}}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST(SavedGame, EmptyStoredTrayIsRefilledAPartialOneIsNot) {
  SeededRandom random(4);
  Game1010 game = MakeGame(random);
  ASSERT_TRUE(game.Restore({}, {}).empty());
  EXPECT_EQ(game.FillShapes().size(), 3u);
  // The unknown shape 9999 is reported and dropped, which leaves one piece. FillShapes deals only
  // into a wholly empty tray, so the two free slots stay free.
  ASSERT_EQ(game.Restore({}, {0, 1, 0, 1, 9999, 2}).size(), 1u);
  EXPECT_TRUE(game.FillShapes().empty());
  EXPECT_EQ(game.GetTray().Pieces().size(), 1u);
}
