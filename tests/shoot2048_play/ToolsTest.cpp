// The hammer, the swap, undo and the free coins; the preview; revive and game over.
#include "ShootFixture.h"

#include "engine/views/Button.h"
#include "engine/views/Label.h"
#include "game2048/DialogOver2048.h"
#include "game2048/DialogRevive2048.h"
#include "game2048/NextBuffStore.h"
#include "profile/Utils.h"

namespace {

using nlohmann::json;

// A board with three stacks: tapping a cell strikes or picks it.
std::vector<ShootTest::Cell> ThreeStacks() { return {{6, 0, 3}, {5, 0, 1}, {6, 2, 4}, {5, 2, 5}, {6, 4, 2}}; }

TEST_F(ShootTest, TheHammerWithExactlyItsPriceCrushesABlockAndTheGapCloses) {
  SetCoins(100);
  StoreGame(ThreeStacks(), 6);
  Open();
  Events("sounds");
  TapNode("GoodsKnock");
  EXPECT_EQ(State()["currentGoods"], "KNOCK");
  EXPECT_EQ(C()->views.goodsTitle->text(), "Use Hammer");
  EXPECT_EQ(C()->views.goodsDesc->text(), "Tap a block to remove");
  // Picked, not yet charged; an empty cell does nothing.
  EXPECT_EQ(State()["coins"], 100);
  PressAt(CellPoint(2, 3));
  EXPECT_EQ(State()["currentGoods"], "KNOCK");
  // A press over the board's top edge, outside the cells, launches nothing meanwhile.
  PressAt(C()->views.board->LocalToWorld({Shoot2048Utils::GetBlockPosX(1), 640.f}));
  Run(0.3);
  EXPECT_EQ(Board().size(), ThreeStacks().size());
  PressAt(CellPoint(6, 2));
  // Nor during the strike.
  LaunchInto(1);
  Run(0.3);
  EXPECT_EQ(State()["launcher"], 6);
  // The strike swings 0.65 s before it lands.
  EXPECT_EQ(State()["coins"], 100);
  ASSERT_TRUE(RunUntil([] { return State()["coins"] == 0; }, 1.5));
  EXPECT_EQ(State()["currentGoods"], "NONE");
  EXPECT_TRUE(State()["gamePaused"]);
  ASSERT_TRUE(WaitReady());
  EXPECT_EQ(Board(), json::parse("[[6,0,3],[6,2,5],[6,4,2],[5,0,1]]"));
  const auto sounds = Events("sounds");
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), json("drop")), sounds.end());
}

TEST_F(ShootTest, TooFewCoinsRefuseTheToolsAndChargeNothing) {
  SetCoins(90);
  StoreGame(ThreeStacks(), 6);
  Open();
  TapNode("GoodsKnock");
  EXPECT_EQ(State()["currentGoods"], "NONE");
  EXPECT_EQ(Toast(), "Not enough coins...");
  TapNode("GoodsSwap");
  EXPECT_EQ(State()["currentGoods"], "NONE");
  // Coins spent between the pick and the strike: the strike is refused with its own text.
  UserData::AddCoin(20);
  TapNode("GoodsKnock");
  ASSERT_EQ(State()["currentGoods"], "KNOCK");
  ASSERT_TRUE(UserData::UseCoin(50));
  PressAt(CellPoint(6, 0));
  Run(1.2);
  EXPECT_EQ(Toast(), "Not enought coins!");
  EXPECT_EQ(State()["coins"], 60);
  EXPECT_EQ(Board().size(), ThreeStacks().size());
  EXPECT_FALSE(State()["gamePaused"]);
}

TEST_F(ShootTest, TheSwapExchangesTwoBlocksAndResolves) {
  StoreGame(ThreeStacks(), 6);
  Open();
  TapNode("GoodsSwap");
  EXPECT_EQ(C()->views.goodsTitle->text(), "Swap Blocks");
  EXPECT_EQ(C()->views.goodsDesc->text(), "Choose 2 blocks to swap");
  PressAt(CellPoint(5, 0));  // the 2
  EXPECT_TRUE(C()->GetBlock(5, 0)->Selected());
  EXPECT_EQ(State()["coins"], 300);
  PressAt(CellPoint(6, 4));  // the 4 beside nothing
  Frames(1);
  EXPECT_EQ(State()["coins"], 300 - 125);
  EXPECT_EQ(State()["currentGoods"], "NONE");
  ASSERT_TRUE(WaitReady());
  EXPECT_EQ(Board(), json::parse("[[6,0,3],[6,2,4],[6,4,1],[5,0,2],[5,2,5]]"));
}

TEST_F(ShootTest, ABlockSwappedWithItselfIsStillCharged) {
  StoreGame(ThreeStacks(), 6);
  Open();
  TapNode("GoodsSwap");
  PressAt(CellPoint(6, 2));
  PressAt(CellPoint(6, 2));
  Frames(1);
  EXPECT_EQ(State()["coins"], 300 - 125);
  ASSERT_TRUE(WaitReady());
  EXPECT_EQ(Board().size(), ThreeStacks().size());
}

TEST_F(ShootTest, CancelAndATapWithNoToolResetTheTools) {
  StoreGame(ThreeStacks(), 6);
  Open();
  TapNode("GoodsSwap");
  PressAt(CellPoint(6, 0));
  ASSERT_TRUE(C()->GetBlock(6, 0)->Selected());
  TapNode("CancelGoods");
  EXPECT_EQ(State()["currentGoods"], "NONE");
  EXPECT_FALSE(C()->GetBlock(6, 0)->Selected());
  EXPECT_FALSE(Active("useGoodsLayer"));
  EXPECT_FALSE(Active("goodsTouchArea"));
  // With no tool in use a cell tap only resets (the tap area is off, so it comes direct).
  C()->OnGoodsTouchOn({6, 0});
  EXPECT_EQ(State()["coins"], 300);
  EXPECT_EQ(Board().size(), ThreeStacks().size());
  // Tools are refused while a block flies.
  LaunchInto(1);
  TapNode("GoodsKnock");
  EXPECT_EQ(State()["currentGoods"], "NONE");
}

TEST_F(ShootTest, UndoTakesBackAPlainLandingOnly) {
  StoreGame({{6, 0, 1}, {6, 3, 4}}, 5, 2);
  Open();
  EXPECT_FALSE(State()["undoAvailable"]);
  // A landing that merges leaves nothing to undo.
  ASSERT_TRUE(Play(4));  // the 32 lands beside nothing
  ASSERT_TRUE(State()["undoAvailable"]);
  const int waiting = State()["launcher"];
  Frames(1);
  EXPECT_TRUE(C()->views.btnUndo->interactable());
  TapNode("GoodsUndo");
  EXPECT_EQ(State()["coins"], 300 - 75);
  ASSERT_TRUE(WaitReady());
  EXPECT_EQ(Board(), json::parse("[[6,0,1],[6,3,4]]"));
  EXPECT_EQ(State()["launcher"], 5);
  EXPECT_EQ(State()["next"], waiting);
  EXPECT_FALSE(State()["undoAvailable"]);
  // Now a landing that merges (a 2 under the 2): undo stays off and charges nothing.
  StoreGame({{6, 0, 1}, {6, 3, 4}}, 1, 2);
  Open();
  ASSERT_TRUE(Play(0));
  EXPECT_FALSE(State()["undoAvailable"]);
  Frames(1);
  EXPECT_FALSE(C()->views.btnUndo->interactable());
  TapNode("GoodsUndo");
  EXPECT_EQ(State()["coins"], 300 - 75);
}

TEST_F(ShootTest, TheFreeCoinsVideoPaysThroughTheCoinBonusAndIsNoPause) {
  StoreGame(ThreeStacks(), 6);
  Open();
  TapNode("WatchCoin");
  EXPECT_EQ(Toast(), "Ads not ready...");
  VideoReady();
  TapNode("WatchCoin");
  EXPECT_TRUE(C()->playingAds);
  FinishVideo();
  // Back from the video: no pause menu.
  engine::E().events().Post(engine::AppEvent::Resume);
  Frames(2);
  EXPECT_FALSE(C()->playingAds);
  Run(0.3);
  EXPECT_EQ(State()["dialogs"], json::array({"DialogCoinBonus"}));
  ASSERT_TRUE(RunUntil([] { return State()["coins"] == 400 && State()["dialogs"].empty(); }, 6.0));
  Frames(2);
  EXPECT_FALSE(State()["gamePaused"]);
}

TEST_F(ShootTest, ABuffBoughtInTheOtherGameShowsItsTimeLeftHere) {
  StoreGame(ThreeStacks(), 6, 3);
  store_.SetString(NextBuffStore::KEY_SHOW_NEXT_BUFF, std::to_string(Utils::CurrentTimeStampSec() + 300));
  Open();
  const std::string shown = C()->views.nextBuffTimeText->text();
  EXPECT_TRUE(shown == "05:00" || shown == "04:59") << shown;
  EXPECT_FALSE(C()->views.showNextBtn->node()->active());
  // A continued game shows the stored next block in the preview.
  ASSERT_EQ(C()->views.nextNumberContainer->ChildCount(), 1u);
  // The count-down runs on real time and ends by bringing the buy button back.
  Run(10.0);
  const std::string later = C()->views.nextBuffTimeText->text();
  EXPECT_TRUE(later == "04:50" || later == "04:49") << later;
  Run(291.0);
  EXPECT_EQ(C()->views.nextBuffTimeText->text(), "");
  EXPECT_TRUE(C()->views.showNextBtn->node()->active());
  EXPECT_FLOAT_EQ(State()["previewLeft"].get<float>(), 0.f);
}

TEST_F(ShootTest, BuyingTheBuffShowsTheNextBlock) {
  StoreGame(ThreeStacks(), 6, 3);
  Open();
  TapNode("showNextBtn");
  EXPECT_EQ(State()["dialogs"], json::array({"ShowNextDialog"}));
  Run(0.6);
  TapNode("UseCoin");
  Frames(1);
  EXPECT_EQ(State()["coins"], 300 - 75);
  EXPECT_TRUE(State()["dialogs"].empty());
  EXPECT_FALSE(State()["gamePaused"]);
  const std::string shown = C()->views.nextBuffTimeText->text();
  EXPECT_TRUE(shown == "20:00" || shown == "19:59") << shown;
  ASSERT_EQ(C()->views.nextNumberContainer->ChildCount(), 1u);
  EXPECT_EQ(C()->views.nextNumberContainer->children().front()->GetComponent<NumberShoot>()->powerOf2, 3);
}

TEST_F(ShootTest, ANewGameOffersTheBuffAfterTwoFinishedGames) {
  store_.SetInt(K(DataShootUtils::KEY_GUIDE_COMPLETE), 1);
  store_.SetInt(K(DataShootUtils::KEY_COMPLETE_TIME), 2);
  Open(false);
  Frames(2);
  EXPECT_EQ(State()["dialogs"], json::array({"ShowNextDialog"}));
}

TEST_F(ShootTest, RevivesCostMoreEachTimeAndCrushTheThreeRowsNearestTheLauncher) {
  const int prices[] = {50, 100, 200, 400};
  for (int used = 0; used < 4; ++used) {
    SetUp();
    SetCoins(1000);
    StoreGame(NearlyFull(0), 6);
    store_.SetInt(K(DataShootUtils::KEY_COIN_REVIVE_TIME), used);
    Open();
    LaunchInto(0);
    ASSERT_TRUE(RunUntil([] { return !State()["dialogs"].empty(); }, 3.0)) << used;
    EXPECT_EQ(State()["dialogs"], json::array({"DialogRevive2048"}));
    Run(0.6);
    TapNode("UseCoin");
    EXPECT_EQ(State()["coins"], 1000 - prices[used]) << used;
    EXPECT_EQ(State()["reviveCount"], used + 1);
    EXPECT_EQ(Board().size(), 20u);  // rows 3 to 6
    for (const auto& b : Board()) EXPECT_GE(b[0].get<int>(), 3);
    EXPECT_EQ(store_.GetInt(K(DataShootUtils::KEY_GAME_OVER)), 0);
    ASSERT_TRUE(WaitReady()) << used;
    EXPECT_EQ(store_.GetInt(K(DataShootUtils::KEY_COIN_REVIVE_TIME)), used + 1);
    TearDown();
  }
}

TEST_F(ShootTest, AReviveWithNothingNearTheLauncherStillCounts) {
  StoreGame({{6, 2, 6}, {5, 2, 2}}, 3);
  store_.SetInt(K(DataShootUtils::KEY_GAME_OVER), 0);
  Open();
  DataShootUtils::SetGameOver(true);
  C()->OnRevived(false);
  EXPECT_EQ(State()["reviveCount"], 1);
  EXPECT_EQ(store_.GetInt(K(DataShootUtils::KEY_GAME_OVER)), 0);
  EXPECT_EQ(Board().size(), 2u);
  ASSERT_TRUE(WaitReady());
}

TEST_F(ShootTest, AfterFourRevivesAFullBoardEndsTheGame) {
  StoreGame(NearlyFull(0), 6, 1, 880);
  store_.SetString(K(DataShootUtils::KEY_BLOCK_STATS_GAME), "5,3,7,1");
  store_.SetInt(K(DataShootUtils::KEY_AD_REVIVE_TIME), 2);
  store_.SetInt(K(DataShootUtils::KEY_COIN_REVIVE_TIME), 2);
  Open();
  Events("sounds");
  LaunchInto(0);
  ASSERT_TRUE(RunUntil([] { return C()->gamePaused; }, 2.0));
  Run(0.6);
  EXPECT_TRUE(State()["dialogs"].empty());
  EXPECT_EQ(Toast(), "Game Over!");
  EXPECT_EQ(store_.GetInt(K(DataShootUtils::KEY_COMPLETE_TIME)), 1);
  ASSERT_TRUE(RunUntil([] { return !State()["dialogs"].empty(); }, 2.0));
  EXPECT_EQ(State()["dialogs"], json::array({"DialogOver2048"}));
  // The coin counter went into the dialog; the reward flies into it.
  engine::Node* dialog = engine::E().Find("DialogOver2048");
  EXPECT_NE(dialog->FindChild("CoinItem"), nullptr);
  auto* over = dialog->GetComponent<DialogOver2048>();
  ASSERT_TRUE(RunUntil([] { return Active(DialogOver2048::DEFAULT_BONUS_NAME); }, 10.0));
  Run(0.1);
  const int reward = over->coinRewardOfGame;
  EXPECT_EQ(reward, 880 / 256 + 10);
  TapNode(DialogOver2048::DEFAULT_BONUS_NAME);
  ASSERT_TRUE(RunUntil([reward] { return State()["coins"] == 300 + reward; }, 4.0));
  // The stored game stays marked over: opening the scene again starts afresh.
  EXPECT_EQ(store_.GetInt(K(DataShootUtils::KEY_GAME_OVER)), 1);
}

TEST_F(ShootTest, GivingUpAtTheReviveDialogEndsTheGame) {
  StoreGame(NearlyFull(0), 6);
  Open();
  LaunchInto(0);
  ASSERT_TRUE(RunUntil([] { return !State()["dialogs"].empty(); }, 3.0));
  Run(4.6);  // the give-up button shows when the count-down reaches 4
  TapNode("GiveUp");
  Frames(1);
  EXPECT_EQ(Toast(), "Game Over!");
  ASSERT_TRUE(RunUntil([] { return State()["dialogs"] == json::array({"DialogOver2048"}); }, 3.0));
  ASSERT_TRUE(RunUntil([] { return Active("Restart"); }, 6.0));
  Run(0.6);
  TapNode("Restart");
  ASSERT_TRUE(RunUntil([] { return C() && Board().empty() && State()["launcher"] != -1; }, 6.0));
}

}  // namespace
