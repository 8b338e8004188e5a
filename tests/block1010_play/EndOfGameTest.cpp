// The end of a 1010 game and its rewards: the no-move sequence and its timings, the game-over
// dialog's count-up, new-best mark, reward (tripled by a video) flying in coin by coin, and
// its buttons; the score bonus at each step of 2,500 and the game over it holds back; the
// options and watch-video dialogs of the scene.
#include "tests/block1010_play/Game1010Fixture.h"

#include <map>

#include "block1010/DialogOver1010.h"
#include "block1010/DialogScoreBonusSc.h"
#include "block1010/DialogKnockSc.h"
#include "dialogs/DialogWatchAd.h"
#include "engine/views/Label.h"
#include "profile/DailyTaskUtils.h"
#include "ui/CoinCollectSc.h"
#include "ui/CoinItem.h"

namespace {

// Plays stored 1010 boards to their last move with real drags and reads the outcome from the
// controller, the dialogs and the store. EndWith writes the best score and the spent hammer uses,
// opens the dead-end board and makes the drop; WaitForTheReward then waits until the dialog
// accepts a press, and the reward tests tap after that. The score-bonus tests instead store a
// score just below a step and fill the one gap in row 0. Where an interstitial is expected,
// InterstitialDue runs before the game opens. Waits are built from the code's own delay constants,
// with small margins around them.
class EndOfGameTest : public Game1010Test {
 protected:
  static engine::Node* Layer() { return C()->views().dialogLayer; }
  template <typename T>
  static T* Dialog(const char* name) {
    // Yields null while the dialog is not open, which lets the tests poll for it.
    engine::Node* n = Layer()->FindChild(name);
    return n ? n->GetComponent<T>() : nullptr;
  }
  static DialogOver1010* Over() { return Dialog<DialogOver1010>(DialogOver1010::NODE_NAME); }
  // A game at its dead end with the hammer spent, so the drop ends it.
  void EndWith(int score, int best = 0) {
    // The best score goes under the bare key, while the score, board and tray are stored through
    // Key(). The hammer uses must be stored before the drop, because its check picks between the
    // hammer offer and the end. The drop on (0,0) clears nothing, since (0,5) is still free in row
    // 0 and (5,0) in column 0, so the game ends with exactly the score passed in.
    store_.SetInt(Data1010Utils::KEY_1010_BEST, best);
    StoreRevives(Utils1010::REVIVE_TIME, 0);
    OpenDeadEnd(score);
    DropIntoTheDeadEnd();
  }
  static void WaitForTheReward() {
    // The dialog must exist before the second wait, whose condition dereferences Over(). canClick
    // turns true once the count-up is done and the reward is on offer.
    ASSERT_TRUE(RunUntil([] { return Over() != nullptr; }, 3.0)) << "no game-over dialog";
    ASSERT_TRUE(RunUntil([] { return Over()->canClick; }, 6.0)) << "no reward offered";
  }
  // Counts ad events that are interstitials and were really shown; an entry lacking either field
  // falls back to the default and is not counted.
  static int InterstitialsShown(const std::vector<nlohmann::json>& ads) {
    int n = 0;
    for (const auto& e : ads)
      if (e.value("format", "") == "interstitial" && e.value("shown", false)) ++n;
    return n;
  }
  // Makes an ad available and moves the clock two full intervals on, so the interval between
  // interstitials cannot hold the next one back.
  void InterstitialDue() {
    AdsManager::Create();
    sdk::LocalAdNetwork::Instance().SetAvailability(sdk::AdFormat::Interstitial, sdk::LocalAdNetwork::Availability::Ready);
    clock_->Advance(2 * AdsManager::INTERSTITIAL_INTERVAL_SEC);
    Frames(2);
  }
};

TEST_F(EndOfGameTest, NoMoveThenTheInterstitialAndTheDialogWithTheScene) {
  SetCoins(50);
  InterstitialDue();
  Events("ads");
  EndWith(1640, 1200);
  EXPECT_EQ(Events("toasts").back(), Game1010Controller::NO_MOVE_TEXT);
  EXPECT_FALSE(State()["canOperate"]);
  // The saved game is wiped as soon as no move is found, long before the dialog. The stored score
  // is already 0 here, so the 1640 shown later cannot be read back from that key.
  EXPECT_TRUE(StoredBoard().empty());
  EXPECT_TRUE(StoredTray().empty());
  EXPECT_EQ(store_.GetInt(Key(Data1010Utils::KEY_1010_SCORE), -1), 0);
  // The drop ran the check 0.15 s after it; the timings count from there.
  Run(Game1010Controller::NO_MOVE_INTERSTITIAL_DELAY - 0.1);
  EXPECT_EQ(InterstitialsShown(Events("ads")), 0);
  // The drop helper has already run 0.05 s past the check, so the wait above stopped 0.05 s short
  // of the interstitial and this one ends 0.1 s after it. The next wait carries the same 0.1 s
  // margin over to the dialog.
  Run(0.15);
  EXPECT_EQ(InterstitialsShown(Events("ads")), 1);
  EXPECT_EQ(Over(), nullptr);
  Run(Game1010Controller::NO_MOVE_DIALOG_DELAY - Game1010Controller::NO_MOVE_INTERSTITIAL_DELAY);
  DialogOver1010* d = Over();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->gameScore, 1640);
  EXPECT_EQ(d->bestScore, 1640) << "the final score is the new best";
  EXPECT_EQ(d->bestText->text(), "BEST 1640");
  // One coin for each full hundred points: 1640 / 100 gives 16.
  EXPECT_EQ(d->coinRewardOfGame, 16);
  // The scene's coin counter is inside the dialog, above its backdrop.
  engine::Node* counter = d->node()->FindChild(DialogOver1010::COIN_ITEM_NAME);
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter, C()->views().coinItem->node());
  EXPECT_EQ(UserData::GetGameCompleteTime(GameConfig::GAME_1010), 1);
  // A 1010 game is not a Ball Sort level: the daily level task does not count it.
  EXPECT_EQ(DailyTaskUtils::GetDailyLevelComplete(), 0);
  EXPECT_TRUE(State()["gameOver"]);
}

// Creates the dialog directly, without ending a game. The best score is raised before the dialog
// gets it, so a new best arrives as best equal to score: 1200 against 1200 shows the mark, 600
// against 2000 does not.
TEST_F(EndOfGameTest, TheScoreCountsUpAndAnEqualBestShowsTheMark) {
  OpenGame(RowBut(0, {3}), {0, 1, 4});
  for (const auto& [score, best, mark] : {std::tuple{1200, 1200, true}, std::tuple{600, 2000, false}}) {
    SCOPED_TRACE(score);
    DialogOver1010* d = DialogOver1010::Create(Layer(), C());
    d->OnShow(score, best);
    Run(DialogOver1010::COUNT_DELAY + 0.02);
    ASSERT_TRUE(d->counting);
    Frames(1);
    // The step is a whole-number division, and by this frame two steps have been added. Whatever
    // the division drops must be made up at the end, hence the check for the exact score once
    // counting stops.
    EXPECT_EQ(d->scoreStep, score / DialogOver1010::COUNT_FRAMES);
    EXPECT_EQ(d->scoreText->text(), std::to_string(2 * d->scoreStep));
    ASSERT_TRUE(RunUntil([d] { return !d->counting; }, 2.0));
    EXPECT_EQ(d->scoreText->text(), std::to_string(score));
    Run(DialogOver1010::BADGE_GROW_SECONDS + 0.05);
    EXPECT_NEAR(d->newBestIcon->scale().x, mark ? 1.f : 0.f, 0.05f);
    EXPECT_FALSE(d->canClick) << "nothing to press until the reward shows";
    d->node()->Destroy();
    Frames(1);
  }
}

// A score of 10000 pays 100 coins. The balance is sampled during the flight to show that money
// arrives with each landing, not at the claim, and that a second claim in mid-flight adds nothing.
TEST_F(EndOfGameTest, TheButtonsWorkOnlyOnceTheRewardHasLanded) {
  SetCoins(0);
  EndWith(10000);
  WaitForTheReward();
  DialogOver1010* d = Over();
  EXPECT_EQ(d->coinAddText->text(), "+100");
  TapNode(DialogOver1010::DEFAULT_BONUS_NAME);
  // Ten coins of ten, leaving 100 ms apart; the first lands 1.1 s after the claim.
  std::vector<int> pieces;
  // All ten coins are already children of the dialog right after the claim, although they leave
  // one after another.
  for (const auto& child : d->node()->children())
    if (auto* coin = child->GetComponent<CoinCollectSc>()) pieces.push_back(coin->amountAdd);
  EXPECT_EQ(pieces, std::vector<int>(10, 10));
  std::vector<int> balance;
  for (int step = 0; step < 12; ++step) {
    // Sampled before the wait, so entry n is taken about n x 0.1 s after the claim. Entry 11, at
    // 1.1 s, is the first to see a coin landed.
    balance.push_back(State()["coins"].get<int>());
    Run(0.1);
    // Restart and Home do nothing while coins are in flight.
    if (step == 5) {
      TapNode(DialogOver1010::DEFAULT_BONUS_NAME);
      d->OnClickRestart();
      d->OnClickHome();
    }
  }
  Frames(2);
  EXPECT_EQ(balance, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10}));
  // Nine more coins at 100 ms apart need about 0.9 s, within the 1.5 s allowed. The scene check
  // after it shows that the early Restart and Home calls were not kept for later.
  ASSERT_TRUE(RunUntil([] { return State()["coins"] == 100; }, 1.5));
  EXPECT_EQ(Scene(), "Game1010");
  ASSERT_TRUE(RunUntil([d] { return d->buttonSection->ActiveInHierarchy() && d->canClick; }, 1.0));
  EXPECT_FALSE(d->rewardSection->ActiveInHierarchy());
  EXPECT_EQ(UserData::coinAmount, 100) << "paid once";
  TapNode(DialogOver1010::HOME_NAME);
  ASSERT_TRUE(RunUntil([] { return Scene() == "GameIndex"; }, 5.0));
}

// The reward is split into pieces of a tenth, rounded down but at least 1, with any remainder as a
// last coin. 25 / 10 gives 2, so twelve twos and a one; 5 gives five ones; 300, the largest reward
// tripled, gives ten of 30.
TEST_F(EndOfGameTest, TwentyFiveFliesAsTwelveTwosAndAOne) {
  EndWith(2500);
  WaitForTheReward();
  TapNode(DialogOver1010::DEFAULT_BONUS_NAME);
  std::map<int, int> pieces;
  for (const auto& child : Over()->node()->children())
    if (auto* coin = child->GetComponent<CoinCollectSc>()) ++pieces[coin->amountAdd];
  EXPECT_EQ(pieces, (std::map<int, int>{{1, 1}, {2, 12}}));
  EXPECT_EQ(CoinFlight::SplitReward(5), std::vector<int>(5, 1));
  EXPECT_EQ(CoinFlight::SplitReward(300), std::vector<int>(10, 30));
}

// A final score with its reward before tripling; video tells whether the test claims it by
// watching.
struct RewardCase {
  int score, coins;
  bool video;
};

class GameOverRewardTest : public EndOfGameTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(GameOverRewardTest, PaysItsRewardIntoTheBalance) {
  const RewardCase r = GetParam();
  SetCoins(40);
  // A best of 30000 lies above every score in the table, so no case is a new best.
  EndWith(r.score, 30000);
  WaitForTheReward();
  EXPECT_EQ(Over()->coinRewardOfGame, r.coins);
  if (r.video) {
    VideoReady();
    TapNode(DialogOver1010::WATCH_NAME);
    Frames(1);
    FinishVideo();
    Run(DialogOver1010::AD_REWARD_DELAY + 0.05);
    // The label keeps the base reward and shows the factor beside it: 23 reads as 23 times 3,
    // while 69 is paid.
    EXPECT_EQ(Over()->coinAddText->text(), "+" + std::to_string(r.coins) + " \u00D7 3");
  } else {
    TapNode(DialogOver1010::DEFAULT_BONUS_NAME);
  }
  const int paid = r.coins * (r.video ? 3 : 1);
  ASSERT_TRUE(RunUntil([paid] { return State()["coins"] == 40 + paid; }, 4.0)) << State()["coins"];
  // Reaching the sum is not enough: another second must pass without a late coin or a second
  // payment pushing the balance beyond it.
  Run(1.0);
  EXPECT_EQ(State()["coins"], 40 + paid);
  TapNode(DialogOver1010::RESTART_NAME);
  // The finished game runs in a scene of the same name, so the name alone proves nothing. The new
  // game is recognised by being playable and not over, and C() is tested for null because it can
  // be missing during the change.
  ASSERT_TRUE(RunUntil([] { return Scene() == "Game1010" && C() && C()->CanOperate() && !C()->IsGameOver(); }, 5.0));
  EXPECT_EQ(Score(), 0);
}

// The table covers the edges of the reward: below 100 points it is a flat 5, so 99 pays more than
// 150, which pays 1. From 10000 points on it stays at 100.
INSTANTIATE_TEST_SUITE_P(Scores, GameOverRewardTest,
                         ::testing::Values(RewardCase{0, 5, false}, RewardCase{99, 5, false}, RewardCase{150, 1, false},
                                           RewardCase{2345, 23, false}, RewardCase{10099, 100, false},
                                           RewardCase{25000, 100, false}, RewardCase{0, 5, true}, RewardCase{150, 1, true},
                                           RewardCase{2345, 23, true}, RewardCase{25000, 100, true}));

// A score step with the coins offered for a plain claim and for a video.
struct BonusCase {
  int step, plain, video;
};

class ScoreBonusTest : public EndOfGameTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(ScoreBonusTest, OffersItsCoinsPlainOrByVideo) {
  const BonusCase b = GetParam();
  SetCoins(0);
  // The score starts 50 short of the step, and the single block in slot 0 fills the gap at (0,3),
  // so the cleared row carries it over.
  OpenGame(RowBut(0, {3}), {0, 1, 4, 1, 14, 2}, b.step - 50);
  WaitIdle();
  DragTo(0, {0, 3});
  ASSERT_TRUE(RunUntil([] { return IsOpen(DialogScoreBonusSc::NODE_NAME); }, 1.0));
  auto* d = Dialog<DialogScoreBonusSc>(DialogScoreBonusSc::NODE_NAME);
  EXPECT_EQ(d->titleText->text(), std::to_string(b.step) + " Points!");
  EXPECT_EQ(d->descText->text(), "Congratulations! You get " + std::to_string(b.step) +
                                     " points in this game. \n\n Get your reward and continue.");
  EXPECT_EQ(d->bonusDefault, b.plain);
  EXPECT_EQ(d->bonusAds, b.video);
  EXPECT_EQ(d->starAmountDefault->text(), "+" + std::to_string(b.plain));
  EXPECT_EQ(d->starAmountWatch->text(), "+" + std::to_string(b.video));
  Run(DialogScoreBonusSc::ENTER_SECONDS + 0.1);
  VideoReady();
  TapNode(DialogScoreBonusSc::WATCH_NAME);
  Frames(1);
  FinishVideo();
  EXPECT_FALSE(d->canClick);
  TapNode(DialogScoreBonusSc::GET_NAME);  // too late: the video's reward is on its way
  Run(DialogScoreBonusSc::AD_REWARD_DELAY + 0.05);
  EXPECT_FALSE(IsOpen(DialogScoreBonusSc::NODE_NAME));
  EXPECT_TRUE(IsOpen("DialogCoinBonus"));
  ASSERT_TRUE(RunUntil([] { return !IsOpen("DialogCoinBonus"); }, 6.0));
  // The video amount replaces the plain one; the late tap on the plain button has added nothing.
  EXPECT_EQ(State()["coins"], b.video);
}

// Plain coins start at 10 and grow by 5 per step of 2,500. The video pays eight times that up to
// 200: 15 gives 120, while 30 would give 240 and is held at 200.
INSTANTIATE_TEST_SUITE_P(Steps, ScoreBonusTest,
                         ::testing::Values(BonusCase{2500, 10, 80}, BonusCase{5000, 15, 120}, BonusCase{10000, 25, 200},
                                           BonusCase{12500, 30, 200}));

// Takes the plain offer with an interstitial due; one must have been shown by the time the coin
// dialog has closed.
TEST_F(EndOfGameTest, ThePlainBonusIsFollowedByAnInterstitial) {
  SetCoins(0);
  InterstitialDue();
  OpenGame(RowBut(0, {3}), {0, 1, 4, 1, 14, 2}, 2450);
  WaitIdle();
  DragTo(0, {0, 3});
  ASSERT_TRUE(RunUntil([] { return IsOpen(DialogScoreBonusSc::NODE_NAME); }, 1.0));
  Run(DialogScoreBonusSc::ENTER_SECONDS + 0.1);
  Events("ads");
  TapNode(DialogScoreBonusSc::GET_NAME);
  ASSERT_TRUE(RunUntil([] { return IsOpen("DialogCoinBonus"); }, 1.0));
  ASSERT_TRUE(RunUntil([] { return !IsOpen("DialogCoinBonus"); }, 6.0));
  Frames(2);
  EXPECT_EQ(State()["coins"], 10);
  EXPECT_EQ(InterstitialsShown(Events("ads")), 1);
}

TEST_F(EndOfGameTest, AGameOverFoundUnderTheScoreBonusWaitsForItsPayout) {
  // Row 0 lacks only (0,3); above it single free cells, so once the row is gone the square
  // still fits nowhere.
  std::vector<int32_t> board = RowBut(0, {3}, 4);
  // Leaves (r + 2c) % 5 == 0 free, for example columns 2 and 7 in row 1. Each column keeps a gap
  // in these rows, so the drop completes row 0 and no column.
  for (int r = 1; r < Utils1010::ROWS; ++r)
    for (int c = 0; c < Utils1010::COLS; ++c)
      if ((r + 2 * c) % 5 != 0) board.insert(board.end(), {r, c, 0});
  OpenGame(board, {0, 19, 1, 1, 1, 2}, 2450);
  WaitIdle();
  DragTo(1, {0, 3});
  ASSERT_TRUE(RunUntil([] { return IsOpen(DialogScoreBonusSc::NODE_NAME); }, 1.0));
  // Well after the wave: the game is over, but the offer waits.
  Run(2.5);
  // The check has found the dead end but only set this flag, as the bonus dialog is still open.
  EXPECT_TRUE(C()->needCheckGameOverAfterBonusDialogClose);
  EXPECT_FALSE(IsOpen(DialogKnockSc::NODE_NAME));
  TapNode(DialogScoreBonusSc::GET_NAME);
  ASSERT_TRUE(RunUntil([] { return !IsOpen("DialogCoinBonus"); }, 6.0));
  EXPECT_FALSE(C()->needCheckGameOverAfterBonusDialogClose);
  // Closing the payout starts a fresh delay before the recheck; the two waits stop just before and
  // just after it. The hammer is offered, not the end, because no uses are spent.
  Run(Game1010Controller::GAME_OVER_RECHECK_DELAY - 0.1);
  EXPECT_FALSE(IsOpen(DialogKnockSc::NODE_NAME));
  Run(0.15);
  EXPECT_TRUE(IsOpen(DialogKnockSc::NODE_NAME));
}

TEST_F(EndOfGameTest, OptionsAndTheWatchVideoOfferOpenFromTheScene) {
  OpenGame(RowBut(0, {3}), {0, 1, 4});
  WaitIdle();
  TapNode("Options");
  Frames(1);
  EXPECT_TRUE(IsOpen(Game1010Controller::OPTION_DIALOG_NAME));
  // Removed directly so that it no longer covers the coin counter tapped next.
  Layer()->FindChild(Game1010Controller::OPTION_DIALOG_NAME)->Destroy();
  Frames(1);
  Tap(C()->views().coinItem->node());
  Frames(1);
  EXPECT_TRUE(IsOpen(DialogWatchAd::NODE_NAME));
}

}  // namespace
