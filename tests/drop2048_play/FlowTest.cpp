// The play flow: the tutorial, the preview across scenes and pauses, the preview offer, the
// end of a game with and without revives, pausing behind dialogs and the return to the app.
#include "DropFixture.h"

#include "engine/views/Button.h"
#include "engine/views/Label.h"
#include "game2048/DialogNextBuff2048.h"
#include "game2048/NextBuffStore.h"
#include "ui/MessageDialog.h"

namespace {

// The store starts empty, so the guide flag is unset and the scene opens in the tutorial even
// though a restore is asked for.
TEST_F(DropTest, FirstLaunchPlaysTheTutorialAndSavesNothing) {
  Open(true, false);
  ASSERT_TRUE(State()["guideMode"]);
  // Each board entry is row, column, power, and a power n stands for the number 2^n. Here a 2
  // rests in column 1 and a 4 in column 4.
  EXPECT_EQ(Board(), nlohmann::json::parse("[[0,1,1],[0,4,2]]"));
  Frames(2);
  EXPECT_EQ(State()["guideCol"], 2);
  EXPECT_EQ(State()["falling"]["power"], 1);
  // The block waits for the player, and only the marked column takes it.
  const float y = State()["falling"]["y"].get<float>();
  Run(2.0);
  EXPECT_EQ(State()["falling"]["y"].get<float>(), y);
  // Column 2 is the marked one, so this drop in column 3 must be ignored: the block neither steers
  // nor falls.
  DropIn(3);
  Run(0.5);
  EXPECT_EQ(State()["falling"]["col"], 2);
  // Each step names the marked column and the board it leaves. A 2 beside the 2 makes a 4 in
  // column 2; a 4 between two 4s makes a 16 (power 4) in column 3; a 16 beside it makes a 32
  // (power 5) in column 2.
  const struct {
    int col;
    const char* board;
  } steps[] = {{2, "[[0,2,2],[0,4,2]]"}, {3, "[[0,3,4]]"}, {2, "[[0,2,5]]"}};
  for (const auto& step : steps) {
    ASSERT_EQ(State()["guideCol"], step.col);
    DropIn(step.col);
    // The turn must be seen to start before waiting for the next block. A wait for a falling block
    // alone could pass at once, on the block that has not landed yet.
    ASSERT_TRUE(RunUntil([] { return C()->Resolving(); }, 2.0));
    ASSERT_TRUE(RunUntil([] { return !State()["falling"].is_null(); }, 6.0));
    EXPECT_EQ(Board(), nlohmann::json::parse(step.board));
  }
  // After the third step the tutorial is done and says so.
  EXPECT_FALSE(State()["guideMode"]);
  EXPECT_TRUE(State()["gamePaused"]);
  EXPECT_EQ(State()["dialogs"], nlohmann::json::array({"GuideDoneDialog"}));
  EXPECT_EQ(store_.GetInt(K(DataDrop2048Utils::KEY_GUIDE_COMPLETE)), 1);
  // Three drops were played, yet the saved board and falling block stay empty, so a tutorial can't
  // be continued as a game.
  EXPECT_EQ(store_.GetString(K(DataDrop2048Utils::KEY_BOARD)), "");
  EXPECT_EQ(store_.GetString(K(DataDrop2048Utils::KEY_NEXT_INFO)), "");
  // Play opens a fresh game.
  Run(0.6);
  TapNode("Play");
  // State() dereferences the controller, and C() can be null while one scene replaces another, so
  // C() has to be tested first.
  ASSERT_TRUE(RunUntil([] { return C() && !State()["guideMode"] && State()["board"].empty(); }, 5.0));
}

TEST_F(DropTest, APurchasedPreviewKeepsCountingAcrossScenesAndPauses) {
  StoreGame({{0, 0, 1}}, 2, 1);
  NextBuffStore::SetShowNextBuff();
  Open(true, false);
  // The tolerance covers the frames that pass while the scene opens.
  EXPECT_NEAR(State()["previewLeft"].get<float>(), 1200.f, 1.f);
  EXPECT_FALSE(Active("showNextBtn"));
  ASSERT_TRUE(State()["gamePaused"]);
  // The clock runs on behind the pause layer: ten paused seconds take 1200 down to 1190.
  Run(10.0);
  EXPECT_NEAR(State()["previewLeft"].get<float>(), 1190.f, 1.f);
  EXPECT_NE(engine::E().Find("NextBlock"), nullptr);
  // Another scene and back: the stored end time holds.
  engine::E().scenes().LoadScene(SceneController::INDEX_SCENE);
  Frames(2);
  Run(5.0);
  Open(true, false);
  // Five seconds in the other scene are counted too, 1190 - 5 = 1185. The tolerance is wider
  // because two scene loads have added frames.
  EXPECT_NEAR(State()["previewLeft"].get<float>(), 1185.f, 1.5f);
}

TEST_F(DropTest, ANewGameOffersThePreviewOnceTwoGamesHaveEnded) {
  // Both passes share one process and one store, so each sets its own count of ended games before
  // it reopens the scene. The offer takes the place of the pause layer: exactly one of the two
  // shows.
  for (const auto& [ended, offered] : {std::pair{1, false}, std::pair{2, true}}) {
    store_.SetInt(K(DataDrop2048Utils::KEY_GUIDE_COMPLETE), 1);
    store_.SetInt(K(DataDrop2048Utils::KEY_COMPLETE_TIME), ended);
    Open(false, false);
    EXPECT_EQ(!State()["dialogs"].empty(), offered) << ended;
    EXPECT_EQ(Active("pauseLayer"), !offered) << ended;
    if (offered) {
      EXPECT_EQ(State()["dialogs"], nlohmann::json::array({"ShowNextDialog"}));
    }
  }
}

TEST_F(DropTest, TheFifthDeadEndGoesStraightToGameOver) {
  // Rows 0 to 4 of column 0 are taken and the top block is a 64, so the falling 2 can't merge and
  // comes to rest in row 5, the top row.
  StoreGame(TallColumn(), 1, 0, 1, 40);
  // Two video revives and two coin revives are used up. That makes four dead ends survived, and
  // the fifth gets no revive offer.
  store_.SetInt(K(DataDrop2048Utils::KEY_AD_REVIVE_TIME), 2);
  store_.SetInt(K(DataDrop2048Utils::KEY_COIN_REVIVE_TIME), 2);
  Open();
  Events("toasts");
  DropIn(0);
  ASSERT_TRUE(RunUntil([] { return C()->gamePaused; }, 3.0));
  Run(0.6);
  EXPECT_TRUE(State()["dialogs"].empty());
  EXPECT_EQ(C()->views.messageDialog->msgText->text(), "Game Over!");
  // The game is counted as ended while the message still shows, before the game over dialog opens.
  EXPECT_EQ(store_.GetInt(K(DataDrop2048Utils::KEY_COMPLETE_TIME)), 1);
  ASSERT_TRUE(RunUntil([] { return !State()["dialogs"].empty(); }, 2.0));
  EXPECT_EQ(State()["dialogs"], nlohmann::json::array({"DialogOver2048"}));
  // The coin counter went into the dialog.
  EXPECT_NE(engine::E().Find("DialogOver2048")->FindChild("CoinItem"), nullptr);
}

TEST_F(DropTest, AReviveCrushesRowsThreeToFiveAndKeepsTheRest) {
  StoreGame(TallColumn(), 7, 0);
  // Replaces only the board that StoreGame wrote, adding two blocks in column 1; the falling block
  // of power 7 stays as stored. It lands in row 5, so the revive removes powers 4, 6 and 7 from
  // rows 3 to 5 and leaves five blocks.
  store_.SetString(K(DataDrop2048Utils::KEY_BOARD), "0,0,1,1,0,2,2,0,3,3,0,4,4,0,6,0,1,5,1,1,6");
  Open();
  DropIn(0);
  ASSERT_TRUE(RunUntil([] { return !State()["dialogs"].empty(); }, 5.0));
  Run(0.6);
  TapNode("UseCoin");
  EXPECT_EQ(State()["coins"], 300 - 50);
  EXPECT_EQ(State()["reviveCount"], 1);
  EXPECT_EQ(Board(), nlohmann::json::parse("[[0,0,1],[0,1,5],[1,0,2],[1,1,6],[2,0,3]]"));
  // The revive has to clear the game over flag, or the store would still describe an ended game.
  EXPECT_EQ(store_.GetInt(K(DataDrop2048Utils::KEY_GAME_OVER)), 0);
  EXPECT_EQ(store_.GetInt(K(DataDrop2048Utils::KEY_COIN_REVIVE_TIME)), 1);
  // Play resumes behind the tap-to-play layer.
  ASSERT_TRUE(RunUntil([] { return Active("pauseLayer"); }, 2.0));
  TapNode("pauseLayer");
  EXPECT_FALSE(State()["gamePaused"]);
  EXPECT_FALSE(State()["falling"].is_null());
}

TEST_F(DropTest, ClosingOneDialogWhileAnotherIsOpenKeepsPlayHidden) {
  StoreGame({{0, 0, 1}}, 2, 1);
  Open();
  ASSERT_FALSE(State()["gamePaused"]);
  TapNode("Options");
  ASSERT_TRUE(State()["gamePaused"]);
  // Buttons do nothing while paused.
  TapNode("DailyTask");
  EXPECT_EQ(State()["dialogs"], nlohmann::json::array({"OptionsDialog"}));
  // Created directly, since the buttons that open dialogs are dead while the game is paused.
  DialogNextBuff2048::Create(C()->views.dialogLayer, C());
  Frames(1);
  // Click() acts on the component itself, so it works whichever dialog lies on top.
  engine::E().Find("OptionsDialog")->FindChild("Panel")->FindChild("Close")->GetComponent<engine::Button>()->Click();
  Frames(1);
  // The pause layer comes back only when the last dialog has closed; until then play stays hidden.
  EXPECT_FALSE(Active("pauseLayer"));
  engine::E().Find("ShowNextDialog")->FindChild("Panel")->FindChild("Close")->GetComponent<engine::Button>()->Click();
  Frames(1);
  EXPECT_TRUE(Active("pauseLayer"));
}

TEST_F(DropTest, ReturningToTheAppOpensTheOptions) {
  StoreGame({{0, 0, 1}}, 2, 1);
  Open();
  engine::E().events().Post(engine::AppEvent::Resume);
  Frames(2);
  EXPECT_EQ(State()["dialogs"], nlohmann::json::array({"OptionsDialog"}));
  EXPECT_TRUE(State()["gamePaused"]);
}

TEST_F(DropTest, EverySpawnSavesTheGame) {
  // The falling 2 lands beside the 2 in column 0 and makes a 4 in column 1, worth 4 points. The
  // next block, of power 3, then spawns and triggers the save.
  StoreGame({{0, 0, 1}}, 1, 1, 3);
  Open();
  DropIn(1);
  ASSERT_TRUE(WaitSettled());
  Frames(1);
  EXPECT_EQ(store_.GetString(K(DataDrop2048Utils::KEY_BOARD)), "0,1,2");
  // The saved triple is the new falling power (the former next, 3), the column of the last drop,
  // and a newly drawn next power, which is read from the state because it isn't known beforehand.
  EXPECT_EQ(store_.GetString(K(DataDrop2048Utils::KEY_NEXT_INFO)),
            "3,1," + std::to_string(State()["next"].get<int>()));
  EXPECT_EQ(store_.GetInt(K(DataDrop2048Utils::KEY_SCORE)), 4);
  // Statistics are stored as power, count pairs: one block of power 2 was made.
  EXPECT_EQ(store_.GetString(DataDrop2048Utils::KEY_BLOCK_STATS_GAME), "2,1");
  EXPECT_EQ(store_.GetString(DataDrop2048Utils::KEY_BLOCK_STATS_ALL), "2,1");
}

}  // namespace
