// Opening the scene, the tutorial, saving once per round, the buttons and their pauses, and the
// return from the background.
#include "ShootFixture.h"

#include "engine/views/Button.h"
#include "shoot2048/DialogCollectionShoot.h"

namespace {

using nlohmann::json;

TEST_F(ShootTest, AFirstGameIsTheTutorialOfThreeScriptedLaunches) {
  Open(true);
  ASSERT_TRUE(State()["guideMode"]);
  // Board() gives row, column, power for each block: [6,1,1] is a 2 at the top of column 1, and
  // [4,3,6] a 64 in the third row down.
  EXPECT_EQ(Board(), json::parse("[[6,1,1],[6,3,2],[5,3,5],[4,3,6]]"));
  EXPECT_FALSE(Active("goodsLayer"));
  EXPECT_FALSE(Active("buttonSection"));
  EXPECT_FALSE(Active("nextSection"));
  EXPECT_EQ(State()["guideStep"], 1);
  EXPECT_EQ(State()["guideCol"], 1);
  EXPECT_EQ(State()["launcher"], 1);
  EXPECT_GT(C()->views.handCursor->scale().x, 0.f);
  // Any column but the one the hand shows refuses the launch.
  for (int col : {0, 2, 3, 4}) {
    LaunchInto(col);
    Run(0.3);
    EXPECT_EQ(Board().size(), 4u) << col;
  }
  // The 2 joins the 2 in column 1 (power 2). The 4 lands between two 4s and makes a 16 (power 4),
  // while column 3 moves up a row. The last 16 lands under that 16: they make 32, then 64 with the
  // 32 beside it, then 128 (power 7) with the 64 that moved up.
  const struct {
    int col;
    const char* board;
  } steps[] = {{1, "[[6,1,2],[6,3,2],[5,3,5],[4,3,6]]"}, {2, "[[6,2,4],[6,3,5],[5,3,6]]"}, {2, "[[6,3,7]]"}};
  for (const auto& step : steps) {
    ASSERT_EQ(State()["guideCol"], step.col);
    LaunchInto(step.col);
    // The board is compared only after the merges are resolved and the launcher no longer reads
    // -1, its empty state; a step that needs more than 8 seconds fails.
    ASSERT_TRUE(RunUntil([] { return !C()->Resolving() && State()["launcher"] != -1; }, 8.0));
    EXPECT_EQ(Board(), json::parse(step.board));
  }
  // The round that would spawn the fourth block ends the tutorial.
  EXPECT_FALSE(State()["guideMode"]);
  EXPECT_TRUE(State()["gamePaused"]);
  EXPECT_EQ(State()["dialogs"], json::array({"GuideDoneDialog"}));
  EXPECT_EQ(store_.GetInt(K(DataShootUtils::KEY_GUIDE_COMPLETE)), 1);
  // Nothing of the tutorial was stored.
  EXPECT_EQ(store_.GetString(K(DataShootUtils::KEY_BOARD)), "");
  EXPECT_EQ(store_.GetString(K(DataShootUtils::KEY_NEXT_INFO)), "");
  Run(0.6);
  TapNode("Play");
  ASSERT_TRUE(RunUntil([] { return C() && State()["score"] == 0 && State()["launcher"] != -1; }, 5.0));
  EXPECT_TRUE(Board().empty());
  EXPECT_EQ(State()["score"], 0);
  EXPECT_EQ(store_.GetInt(K(DataShootUtils::KEY_PLAY_TIMES)), 1);
}

TEST_F(ShootTest, ANewGameLaunchesAGeneratedPowerAndSavesEachRound) {
  store_.SetInt(K(DataShootUtils::KEY_GUIDE_COMPLETE), 1);
  Open(false);
  ASSERT_TRUE(WaitReady());
  const int first = State()["launcher"];
  EXPECT_GE(first, 1);
  EXPECT_LE(first, 6);
  EXPECT_TRUE(Active("goodsLayer"));
  // Noted before the launch, because playing moves this power into the launcher, where it is
  // compared below.
  const int next = State()["next"];
  // Saved when the block waits: launcher and next, the empty board.
  EXPECT_EQ(store_.GetString(K(DataShootUtils::KEY_NEXT_INFO)), std::to_string(first) + "," + std::to_string(next));
  ASSERT_TRUE(Play(2));
  EXPECT_EQ(Board(), json::array({json::array({6, 2, first})}));
  EXPECT_EQ(State()["launcher"], next);
  EXPECT_EQ(store_.GetString(K(DataShootUtils::KEY_BOARD)), "6,2," + std::to_string(first));
}

TEST_F(ShootTest, AContinuedGameShowsItsLauncherAtOnceAndSavesOnlyFromItsNextRound) {
  StoreGame({{6, 2, 6}, {5, 2, 2}}, 3, 1, 120);
  store_.SetInt(K(DataShootUtils::KEY_COIN_REVIVE_TIME), 1);
  Open();
  EXPECT_EQ(Board(), json::parse("[[6,2,6],[5,2,2]]"));
  EXPECT_EQ(State()["launcher"], 3);
  EXPECT_EQ(State()["next"], 1);
  EXPECT_EQ(State()["score"], 120);
  EXPECT_EQ(State()["reviveCount"], 1);
  EXPECT_FALSE(State()["gamePaused"]);
  // Nothing is written until a round starts: a mark left in the store stays.
  store_.SetString(K(DataShootUtils::KEY_NEXT_INFO), "mark");
  Run(1.0);
  EXPECT_EQ(store_.GetString(K(DataShootUtils::KEY_NEXT_INFO)), "mark");
  ASSERT_TRUE(Play(0));
  // The launched 8 lands at (6,0) and is written ahead of the older blocks, because the text goes
  // row by row from the top and by column within a row.
  EXPECT_EQ(store_.GetString(K(DataShootUtils::KEY_BOARD)), "6,0,3,6,2,6,5,2,2");
  // Power 1 has moved from next to the launcher. The power after it is newly drawn, so only the
  // first two characters are compared.
  EXPECT_EQ(store_.GetString(K(DataShootUtils::KEY_NEXT_INFO)).substr(0, 2), "1,");
  EXPECT_EQ(store_.GetInt(K(DataShootUtils::KEY_COIN_REVIVE_TIME)), 1);
}

TEST_F(ShootTest, AStoredGameIsNotContinuedWhenOverLostOrNotAskedFor) {
  const struct {
    const char* name;
    bool restore;
    bool over;
    bool full;
  } cases[] = {
      {"marked over", true, true, false},
      {"a full board", true, false, true},
      {"a new game asked for", false, false, false},
  };
  for (const auto& c : cases) {
    // GoogleTest itself calls SetUp before the body and TearDown after it, so the fixture must
    // bear both being repeated around the cases of this loop.
    SetUp();
    std::vector<Cell> cells = c.full ? NearlyFull(0) : std::vector<Cell>{{6, 2, 6}};
    // The block at row 0 of column 0 fills the cell that NearlyFull(0) leaves open, which makes
    // this the lost game.
    if (c.full) cells.push_back({0, 0, 6});
    StoreGame(cells, 3, 1, 500);
    store_.SetInt(K(DataShootUtils::KEY_GAME_OVER), c.over ? 1 : 0);
    Open(c.restore);
    ASSERT_TRUE(WaitReady()) << c.name;
    EXPECT_TRUE(Board().empty()) << c.name;
    EXPECT_EQ(State()["score"], 0) << c.name;
    // The over mark must be gone once the new game runs, or that game would itself be refused when
    // continued.
    EXPECT_EQ(store_.GetInt(K(DataShootUtils::KEY_GAME_OVER)), 0) << c.name;
    TearDown();
  }
}

TEST_F(ShootTest, SceneButtonsPauseUntilTheirDialogCloses) {
  const struct {
    const char* button;
    const char* dialog;
    bool pauses;
  } cases[] = {
      {"Options", "OptionsDialog", true},
      {"DailyTask", "DailyDialog", true},
      {"Collection", DialogCollectionShoot::NODE_NAME, true},
      {"coinItem", "DialogWatchAd", false},
  };
  for (const auto& c : cases) {
    SetUp();
    StoreGame({{6, 2, 6}}, 3);
    Open();
    TapNode(c.button);
    Frames(1);
    EXPECT_EQ(State()["dialogs"], json::array({c.dialog})) << c.button;
    // The ad dialog behind the coin item leaves the game running, so the blocked input below is
    // checked just for the dialogs that pause.
    EXPECT_EQ(State()["gamePaused"], c.pauses) << c.button;
    // While paused, a launch and the other buttons do nothing.
    if (c.pauses) {
      LaunchInto(0);
      TapNode("Options");
      Run(0.3);
      EXPECT_EQ(Board().size(), 1u) << c.button;
      EXPECT_EQ(State()["dialogs"].size(), 1u) << c.button;
    }
    Run(0.6);
    TapNode("Close");
    Frames(2);
    EXPECT_TRUE(State()["dialogs"].empty()) << c.button;
    EXPECT_FALSE(State()["gamePaused"]) << c.button;
    TearDown();
  }
}

TEST_F(ShootTest, TheCollectionListsEveryNumberUpToTwoAboveTheBest) {
  StoreGame({{6, 2, 6}}, 3);
  store_.SetString(K(DataShootUtils::KEY_BLOCK_STATS_ALL), "2,5,11,1");
  Open();
  TapNode("Collection");
  Frames(2);
  auto* dialog = engine::E().Find(DialogCollectionShoot::NODE_NAME)->GetComponent<DialogCollectionShoot>();
  // The best power in the stored statistics is 11, so the list runs from 13 down to 2, which is 13
  // - 2 + 1 = 12 items. The board's own best, a 64, does not set the limit.
  ASSERT_EQ(dialog->items.size(), 12u);  // 8192 down to 4
  EXPECT_EQ(dialog->items.front()->power, 13);
  EXPECT_EQ(dialog->items.back()->power, 2);
  // The two string pieces must stay apart: written as one, the hex escape would swallow the digit
  // 5.
  EXPECT_EQ(dialog->items.back()->countText->text(), "\xC3\x97" "5");
  EXPECT_EQ(dialog->items.front()->countText->text(), "\xC3\x97" "0");
  EXPECT_EQ(dialog->items.front()->countText->color().r, ShootCollection::MISSING_COLOR.r);
  // Twelve items at two to a row make six rows of 220.
  EXPECT_FLOAT_EQ(dialog->mCollectionLayer->size().y, 220.f * 6);
}

TEST_F(ShootTest, ReturningToTheAppOpensTheOptionsUnlessAVideoWasPlaying) {
  StoreGame({{6, 2, 6}}, 3);
  Open();
  // No video is playing here, so the resume event takes the path that opens the options and pauses
  // the game.
  engine::E().events().Post(engine::AppEvent::Resume);
  Frames(2);
  EXPECT_EQ(State()["dialogs"], json::array({"OptionsDialog"}));
  EXPECT_TRUE(State()["gamePaused"]);
}

}  // namespace
