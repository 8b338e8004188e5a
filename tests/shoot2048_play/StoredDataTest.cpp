// The stored data of a fresh install, and damaged stored games: the scene starts from what can
// be read, logs what it dropped and never crashes.
#include "ShootFixture.h"

#include "game2048/NextBuffStore.h"
#include "shoot2048/DialogCollectionShoot.h"

namespace {

using nlohmann::json;

// Nothing is stored before these reads, so each getter must supply its own default for an absent
// key.
TEST_F(ShootTest, AFreshInstallHasNoBestNoTutorialAndNoBuff) {
  EXPECT_EQ(DataShootUtils::GetBestScore(), 0);
  EXPECT_FALSE(DataShootUtils::IsGuideComplete());
  EXPECT_EQ(DataShootUtils::GetShowNextBuffEndTime(), 0);
  EXPECT_EQ(DataShootUtils::GetPlayTimes(), 0);
  EXPECT_EQ(DataShootUtils::GetCompleteTime(), 0);
  EXPECT_FALSE(DataShootUtils::IsGameOver());
  EXPECT_TRUE(DataShootUtils::GetBlockStatsOfSavedGame().Empty());
  // The collection lists 2048 down to 4, all never made.
  EXPECT_EQ(DialogCollectionShoot::ListedPowers(DataShootUtils::GetAllBlockStats().MaxPower()),
            (std::vector<int>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
  // The literal pins the stored key text: a changed prefix or suffix would leave boards saved
  // under the old key unread.
  EXPECT_EQ(DataShootUtils::Key(DataShootUtils::KEY_BOARD), "KEY_BOARD_Shoot_2048");
}

TEST_F(ShootTest, TheBestOnlyRisesAndANewGameKeepsBestCountersAndBuff) {
  DataShootUtils::SetBestScore(500);
  // Neither an equal nor a lower score may replace the stored 500.
  DataShootUtils::SetBestScore(500);
  DataShootUtils::SetBestScore(300);
  EXPECT_EQ(store_.GetInt(K(DataShootUtils::KEY_BEST)), 500);
  DataShootUtils::SetShowNextBuff();
  // The end time depends on the clock, so it is captured here and compared after the clear instead
  // of against a fixed number.
  const int64_t buffEnd = DataShootUtils::GetShowNextBuffEndTime();
  DataShootUtils::AddCompleteTime();
  StoreGame({{6, 2, 6}}, 3, 1, 120);
  // With the over flag set too, all four per-game keys hold something, so the empty and zero
  // values below can only come from the clear.
  store_.SetInt(K(DataShootUtils::KEY_GAME_OVER), 1);
  DataShootUtils::ClearGameData();
  EXPECT_EQ(store_.GetString(K(DataShootUtils::KEY_BOARD)), "");
  EXPECT_EQ(store_.GetString(K(DataShootUtils::KEY_NEXT_INFO)), "");
  EXPECT_EQ(store_.GetInt(K(DataShootUtils::KEY_SCORE)), 0);
  EXPECT_EQ(store_.GetInt(K(DataShootUtils::KEY_GAME_OVER)), 0);
  EXPECT_EQ(DataShootUtils::GetBestScore(), 500);
  EXPECT_EQ(DataShootUtils::GetCompleteTime(), 1);
  EXPECT_EQ(DataShootUtils::GetShowNextBuffEndTime(), buffEnd);
}

TEST_F(ShootTest, ADamagedStoredGameStartsFromWhatCanBeRead) {
  // Board text is read as row, column, power triples, and a bad one is dropped without losing the
  // rest. "6,2,6,5,2" gives the block 6,2,6 and leaves 5,2 without a power. Of two blocks in one
  // cell the first stays, and a block at row 4 with nothing under it ends in row 6.
  const struct {
    const char* name;
    const char* board;
    const char* next;
    json expectBoard;  // null: a new game starts
    int launcher;      // -1: any generated power
  } cases[] = {
      {"a board of the wrong length", "6,2,6,5,2", "3,1", json::parse("[[6,2,6]]"), 3},
      {"cells off the board", "6,2,6,7,1,2,3,-1,4,6,5,5", "3,1", json::parse("[[6,2,6]]"), 3},
      {"two blocks in one cell", "6,2,6,6,2,3", "3,1", json::parse("[[6,2,6]]"), 3},
      {"powers out of range", "6,2,6,6,1,0,6,3,31", "3,1", json::parse("[[6,2,6]]"), 3},
      {"a gap under a block", "4,2,6", "3,1", json::parse("[[6,2,6]]"), 3},
      {"a next list of the wrong length", "6,2,6", "3", json::parse("[[6,2,6]]"), -1},
      {"next powers out of range", "6,2,6", "0,44", json::parse("[[6,2,6]]"), -1},
      {"text that is not numbers", "six,two", "x", nullptr, -1},
  };
  for (const auto& c : cases) {
    // Each case gets its own set-up and tear-down, so nothing stored or opened by one damaged game
    // reaches the next.
    SetUp();
    store_.SetInt(K(DataShootUtils::KEY_GUIDE_COMPLETE), 1);
    // Written directly because StoreGame builds its text from whole cells and could not produce
    // these strings.
    store_.SetString(K(DataShootUtils::KEY_BOARD), c.board);
    store_.SetString(K(DataShootUtils::KEY_NEXT_INFO), c.next);
    Open();
    // The launcher reads -1 while no block waits in it, so the state is compared only once the
    // board is quiet.
    ASSERT_TRUE(WaitReady()) << c.name;
    if (c.expectBoard.is_null()) {
      EXPECT_TRUE(Board().empty()) << c.name;
    } else {
      EXPECT_EQ(Board(), c.expectBoard) << c.name;
    }
    const int launcher = State()["launcher"];
    if (c.launcher > 0) {
      EXPECT_EQ(launcher, c.launcher) << c.name;
    } else {
      // A generated power varies, so only its range is checked: 1 to 6, the blocks 2 to 64.
      EXPECT_GE(launcher, 1) << c.name;
      EXPECT_LE(launcher, 6) << c.name;
    }
    // Play goes on.
    EXPECT_TRUE(Play(0)) << c.name;
    TearDown();
  }
}

}  // namespace
