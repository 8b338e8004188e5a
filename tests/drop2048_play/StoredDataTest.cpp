// What the store holds: the defaults of a fresh install, the collection's range, and damaged
// saved games, which start from what can be read and never crash.
#include "DropFixture.h"

#include "drop2048/DialogCollection2048.h"
#include "engine/views/Label.h"
#include "game2048/NextBuffStore.h"
#include "profile/Utils.h"

namespace {

TEST_F(DropTest, AFreshInstallReadsTheDefaults) {
  DataDrop2048Utils::InitUserData();
  EXPECT_EQ(DataDrop2048Utils::bestScore, 0);
  EXPECT_FALSE(DataDrop2048Utils::IsGuideComplete());
  EXPECT_FALSE(DataDrop2048Utils::HasBoardInfo());
  EXPECT_EQ(NextBuffStore::GetShowNextBuffEndTime(), 0);
  EXPECT_EQ(Utils::GetStoredString(NextBuffStore::KEY_SHOW_NEXT_BUFF, NextBuffStore::DEFAULT_END_TIME), "0");
  // A new game leaves its statistics as the empty string, read back as nothing.
  store_.SetInt(K(DataDrop2048Utils::KEY_GUIDE_COMPLETE), 1);
  Open(false, false);
  // The fallback "x" tells a stored empty string from a key that was never written.
  EXPECT_EQ(store_.GetString(DataDrop2048Utils::KEY_BLOCK_STATS_GAME, "x"), "");
  EXPECT_TRUE(DataDrop2048Utils::GetBlockStatsOfSavedGame().Empty());
  // Starting the new game is what counts it as played; no block has to land first.
  EXPECT_EQ(store_.GetInt(K(DataDrop2048Utils::KEY_PLAY_TIMES)), 1);
}

// The list starts two above the highest power reached, but never below 11, and runs down to 1. So
// 12 gives 14, while 5 would give 7 and is raised to 11.
TEST(CollectionRange, FromTwoAboveTheHighestDownToTwo) {
  const auto none = DialogCollection2048::ListedPowers(0);
  EXPECT_EQ(none.front(), 11);
  EXPECT_EQ(none.back(), 1);
  EXPECT_EQ(none.size(), 11u);
  EXPECT_EQ(DialogCollection2048::ListedPowers(12).front(), 14);
  EXPECT_EQ(DialogCollection2048::ListedPowers(5).front(), 11);
}

TEST_F(DropTest, TheCollectionListsLifetimeCounts) {
  // Pairs of power and count: one block of power 12 and seven of power 2.
  store_.SetString(DataDrop2048Utils::KEY_BLOCK_STATS_ALL, "12,1,2,7");
  StoreGame({{0, 0, 1}}, 2, 1);
  Open();
  TapNode("Collection");
  Frames(2);
  engine::Node* dialog = engine::E().Find(DialogCollection2048::NODE_NAME);
  ASSERT_NE(dialog, nullptr);
  auto* d = dialog->GetComponent<DialogCollection2048>();
  // The highest power is 12, so the list runs from 14 down to 1. Index i holds power 14 - i, which
  // puts power 2 at index 12.
  ASSERT_EQ(d->items.size(), 14u);
  EXPECT_EQ(d->items.front()->power, 14);
  EXPECT_EQ(d->items[12]->power, 2);
  // A hex escape takes in every hex digit that follows it, so the literal is split to keep the
  // digit 7 out of the escape.
  EXPECT_EQ(d->items[12]->countText->text(), "\xC3\x97" "7");
  EXPECT_EQ(d->items[0]->countText->text(), "\xC3\x97" "0");
  EXPECT_EQ(d->items[0]->countText->color().r, DropCollection::MISSING_COLOR.r);
}

// Raw strings as they would sit in the store, with the blocks that must survive loading them.
struct BadCase {
  const char* name;
  const char* board;
  const char* next;
  std::vector<DropTest::Cell> kept;
};

class BadStoredGameTest : public DropTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadStoredGameTest, StartsFromWhatCanBeRead) {
  const BadCase& c = GetParam();
  store_.SetInt(K(DataDrop2048Utils::KEY_GUIDE_COMPLETE), 1);
  store_.SetString(K(DataDrop2048Utils::KEY_BOARD), c.board);
  store_.SetString(K(DataDrop2048Utils::KEY_NEXT_INFO), c.next);
  Open();
  // An ASSERT inside Open() returns only from Open(), so the controller is checked again before
  // State() dereferences it.
  ASSERT_NE(C(), nullptr);
  const nlohmann::json board = Board();
  EXPECT_EQ(board.size(), c.kept.size()) << board.dump();
  for (const auto& k : c.kept) EXPECT_TRUE(Has(board, k.row, k.col, k.power)) << board.dump();
  EXPECT_FALSE(State()["falling"].is_null());
  // Unreadable next info leads to a newly chosen block, so the test checks the range of powers,
  // not a fixed one.
  const int power = State()["falling"]["power"];
  EXPECT_TRUE(power >= 1 && power <= 5);
}

// Bad entries are dropped one by one and the good ones kept: a cut-off triple, a cell off the
// board, a power of 0 or 99. When two blocks claim one cell, the first wins. Damaged next info
// does not cost the board. Only a block in row 5 discards everything, since that row must be free
// when play starts.
INSTANTIATE_TEST_SUITE_P(
    Damaged, BadStoredGameTest,
    ::testing::Values(BadCase{"WrongLength", "0,0,1,0,1", "2,1,3", {{0, 0, 1}}},
                      BadCase{"CellOffTheBoard", "0,0,1,9,9,2,-1,0,3", "2,1,3", {{0, 0, 1}}},
                      BadCase{"TwoBlocksInOneCell", "0,0,1,0,0,4", "2,1,3", {{0, 0, 1}}},
                      BadCase{"PowerOutOfRange", "0,0,1,0,1,0,0,2,99", "2,1,3", {{0, 0, 1}}},
                      BadCase{"NotNumbers", "0,0,1,a,b,c", "x,y", {{0, 0, 1}}},
                      BadCase{"NextInfoWrongLength", "0,0,1", "2,1", {{0, 0, 1}}},
                      BadCase{"BlockAboveRowFourStartsANewGame", "0,0,1,1,0,2,2,0,3,3,0,4,4,0,5,5,0,6", "2,1,3", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DropTest, APreviewEndTimeThatIsNotANumberOrFarAheadIsTamed) {
  store_.SetString(NextBuffStore::KEY_SHOW_NEXT_BUFF, "soon");
  EXPECT_EQ(NextBuffStore::GetShowNextBuffEndTime(), 0);
  store_.SetInt(NextBuffStore::KEY_SHOW_NEXT_BUFF, 7);
  EXPECT_EQ(NextBuffStore::GetShowNextBuffEndTime(), 0);
  // An end time ten years ahead is cut to one full preview from now, so a wrong clock or a damaged
  // value can't give an endless one.
  store_.SetString(NextBuffStore::KEY_SHOW_NEXT_BUFF, std::to_string(Utils::CurrentTimeStampSec() + 10LL * 365 * 86400));
  EXPECT_EQ(NextBuffStore::GetShowNextBuffEndTime(), Utils::CurrentTimeStampSec() + NextBuffStore::BUFF_SECONDS);
  StoreGame({{0, 0, 1}}, 2, 1);
  Open(true, false);
  // The cap holds in the opened scene too, which counts down from 1200 seconds.
  EXPECT_NEAR(State()["previewLeft"].get<float>(), 1200.f, 1.f);
}

}  // namespace
