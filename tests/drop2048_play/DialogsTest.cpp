// The five 2048 dialogs on the Drop 2048 scene: the game-over count-up, badge, best numbers and
// coin flight; the revive prices and countdown; the score-bonus table; the one-reward rule of
// the next-buff dialog.
#include "DropFixture.h"

#include "engine/views/Button.h"
#include "engine/views/Label.h"
#include "game2048/DialogNextBuff2048.h"
#include "game2048/DialogOver2048.h"
#include "game2048/DialogRevive2048.h"
#include "game2048/DialogScoreBonus2048.h"
#include "game2048/NextBuffStore.h"

namespace {

// Each test starts in an open Drop 2048 scene with one stored block and 300 coins, and creates its
// dialog directly on the scene's dialog layer instead of playing up to it.
class DialogTest : public DropTest {
 protected:
  void SetUp() override {
    DropTest::SetUp();
    StoreGame({{0, 0, 1}}, 2, 1);
    Open(true, false);
  }
  static engine::Node* Layer() { return C()->views.dialogLayer; }
  // Shows the dialog as the scene would and hands it the scene's coin counter, which from then on
  // is a child of the dialog and shares its lifetime.
  static DialogOver2048* GameOver(int64_t score, int64_t best, const game2048::MergeStats& stats) {
    DialogOver2048* d = DialogOver2048::Create(Layer(), C());
    d->OnShow(score, best, stats);
    d->AdoptCoinItem(C()->views.coinItem);
    return d;
  }
  // Each entry is a power and how many merges made it.
  static game2048::MergeStats Stats(std::initializer_list<std::pair<int, int>> entries) {
    game2048::MergeStats s;
    for (const auto& [p, n] : entries) s.Add(p, n);
    return s;
  }
  // A null node counts as not shown, so a section that does not exist and one that is inactive
  // look the same to the tests.
  static bool Shown(engine::Node* n) { return n && n->ActiveInHierarchy(); }
};

// The bonus is score / 256 + 10 in whole numbers, at most 100, and nothing for a zero score. 5000
// / 256 is 19, giving 29; 23039 still gives 89 + 10 = 99, and one point more reaches the limit.
TEST(DialogOver2048Rules, CoinBonusBySore) {
  const std::pair<int64_t, int> cases[] = {{0, 0}, {1, 10}, {255, 10}, {256, 11}, {5000, 29}, {23039, 99}, {23040, 100}, {1 << 30, 100}};
  for (const auto& [score, coins] : cases) EXPECT_EQ(DialogOver2048::GetCoinBonus(score), coins) << score;
}

// The pieces must add up to the reward, so a remainder becomes a smaller last piece: 57 is eleven
// 5s and a 2.
TEST(DialogOver2048Rules, RewardPieces) {
  EXPECT_EQ(DialogOver2048::SplitReward(300), std::vector<int>(10, 30));
  std::vector<int> fiftySeven(11, 5);
  fiftySeven.push_back(2);
  EXPECT_EQ(DialogOver2048::SplitReward(57), fiftySeven);
  EXPECT_EQ(DialogOver2048::SplitReward(7), std::vector<int>(7, 1));
  EXPECT_TRUE(DialogOver2048::SplitReward(0).empty());
}

TEST_F(DialogTest, AnEqualScoreShowsTheNewBestBadgeAlsoAtZero) {
  for (const auto& [score, best] : {std::pair<int64_t, int64_t>{0, 0}, {300, 300}}) {
    // Without the scene's coin counter: each round's dialog is destroyed, and a counter it had
    // taken in would go with it.
    DialogOver2048* d = DialogOver2048::Create(Layer(), C());
    d->OnShow(score, best, {});
    // The start of the count-up is awaited first, because counting is false before it begins as
    // well and the second wait alone could end at once.
    ASSERT_TRUE(RunUntil([d] { return d->counting; }, 1.0));
    ASSERT_TRUE(RunUntil([d] { return !d->counting; }, 3.0));
    Run(DialogOver2048::BADGE_GROW_SECONDS + 0.05);
    EXPECT_NEAR(d->newBestIcon->scale().x, 1.f, 0.05f) << score;
    d->node()->Destroy();
    Frames(1);
  }
  DialogOver2048* lower = GameOver(100, 300, {});
  Run(2.0);
  EXPECT_EQ(lower->newBestIcon->scale().x, 0.f);
}

// A score of 100 would be worth 10 coins by the bonus formula, but with no merges in the stats
// there is no reward and the coins stay at 300.
TEST_F(DialogTest, NoMergeGivesNoNumbersNoRewardAndTheButtonsSoonAfter) {
  DialogOver2048* d = GameOver(100, 500, {});
  // The count-up starts at 0.5 s and takes about 60 frames; the best numbers follow 0.5 s later.
  ASSERT_TRUE(RunUntil([d] { return d->displayScore == 100; }, 3.0));
  EXPECT_EQ(d->scoreText->text(), "100");
  // The two runs bracket the moment the buttons appear: still hidden 0.5 s after the count-up,
  // shown by 0.65 s.
  Run(0.5);
  EXPECT_FALSE(Shown(d->buttonSection));
  Run(0.15);
  EXPECT_TRUE(Shown(d->buttonSection));
  EXPECT_FALSE(Shown(d->rewardSection));
  EXPECT_FALSE(Shown(d->bestBlockSection));
  EXPECT_EQ(State()["coins"], 300);
}

// The best numbers are picked by size, not by how often they were made: powers 7, 6 and 5 are
// shown, and power 3 is left out despite its nine merges.
TEST_F(DialogTest, FiftySevenCoinsFlyInTwelvePiecesAndTheButtonsFollow) {
  // 12032 / 256 + 10 = 57.
  DialogOver2048* d = GameOver(12032, 20000, Stats({{5, 3}, {7, 1}, {3, 9}, {6, 2}}));
  ASSERT_TRUE(RunUntil([d] { return d->canClick; }, 8.0));
  EXPECT_EQ(d->coinAddText->text(), "+57");
  // The three highest numbers, each with its merges.
  EXPECT_EQ(d->bestBlockContainer->ChildCount(), 3u);
  EXPECT_NE(d->bestBlockContainer->FindChild("BestBlock7"), nullptr);
  EXPECT_EQ(d->bestBlockContainer->FindChild("BestBlock3"), nullptr);
  TapNode("DefaultBonus");
  EXPECT_EQ(engine::E().Find("DialogOver2048")->FindChild("CoinItem") != nullptr, true);
  Run(2.1);
  EXPECT_FALSE(Shown(d->buttonSection));
  Run(0.15);
  EXPECT_TRUE(Shown(d->buttonSection));
  EXPECT_EQ(State()["coins"], 300 + 57);
  // The reward was given once.
  d->OnClickDefaultBonus();
  Run(2.0);
  EXPECT_EQ(State()["coins"], 300 + 57);
}

// A score of 23040 earns 100 coins and the video triples it. The 300 are split after tripling,
// into ten pieces of 30.
TEST_F(DialogTest, AHundredTripledByAVideoFliesAsTenPiecesOfThirty) {
  VideoReady();
  DialogOver2048* d = GameOver(23040, 30000, Stats({{9, 1}}));
  ASSERT_TRUE(RunUntil([d] { return d->canClick; }, 8.0));
  TapNode("Watch");
  FinishVideo();
  // Short enough that the pieces are still in flight and can be counted as children of the dialog.
  Run(0.6);
  EXPECT_EQ(d->coinAddText->text(), "+100 \xC3\x97 3");
  EXPECT_EQ(engine::E().Find("DialogOver2048")->FindChild("CoinCollect") != nullptr, true);
  int pieces = 0;
  for (const auto& child : engine::E().Find("DialogOver2048")->children()) pieces += child->name() == "CoinCollect";
  EXPECT_EQ(pieces, 10);
  Run(3.0);
  EXPECT_EQ(State()["coins"], 300 + 300);
}

TEST_F(DialogTest, TheFourthReviveCostsFourHundredAndGiveUpShowsAtFour) {
  DialogRevive2048* d = DialogRevive2048::Create(Layer(), C());
  d->OnShow(2, 1);
  // The literal is split because a hex escape takes in every hex digit after it; joined, the
  // digits of 400 would become part of \x97.
  EXPECT_EQ(d->revivePrice->text(), "\xC3\x97" "400");
  // The countdown still shows 5 at 3.9 s and 4 at 4.1 s. The give-up button takes its full size
  // with that change and has faded in by 4.7 s.
  Run(3.9);
  EXPECT_EQ(d->countDownText->text(), "5");
  EXPECT_EQ(d->btnGiveUp->alpha(), 0.f);
  Run(0.2);
  EXPECT_EQ(d->countDownText->text(), "4");
  EXPECT_EQ(d->btnGiveUp->scale().x, 1.f);
  Run(0.6);
  EXPECT_NEAR(d->btnGiveUp->alpha(), 1.f, 0.01f);
  // Not enough coins: a toast, and the dialog stays.
  UserData::UseCoin(UserData::coinAmount - 399);
  TapNode("UseCoin");
  EXPECT_EQ(State()["dialogs"], nlohmann::json::array({"DialogRevive2048"}));
  EXPECT_EQ(UserData::coinAmount, 399);
  // Running out gives up: the game is over.
  Run(4.0);
  EXPECT_TRUE(RunUntil([] { return Count(State()["dialogs"], "DialogOver2048") == 1; }, 3.0));
}

// The plain reward is 8 * (power - 7) coins and the video pays five times that: power 10 gives 24
// and 120.
TEST_F(DialogTest, ScoreBonusTable) {
  const struct {
    int power;
    const char* title;
    const char* plain;
    const char* video;
  } cases[] = {{9, "You get 512!", "+16", "+80"}, {10, "You get 1024!", "+24", "+120"}, {12, "You get 4096!", "+40", "+200"}};
  for (const auto& c : cases) {
    DialogScoreBonus2048* d = DialogScoreBonus2048::Create(Layer(), C());
    d->OnShow(c.power);
    EXPECT_EQ(d->titleText->text(), c.title);
    EXPECT_EQ(d->coinAddTextDefault->text(), c.plain);
    EXPECT_EQ(d->coinAddTextBonus->text(), c.video);
    d->node()->Destroy();
    Frames(1);
  }
}

TEST_F(DialogTest, ScoreBonusPaysThroughTheCoinBonus) {
  DialogScoreBonus2048* d = DialogScoreBonus2048::Create(Layer(), C());
  d->OnShow(12);
  Run(0.6);
  TapNode("Default");
  // The 4096 pays 40 on top of the 300. The amount is polled, as it need not change in the frame
  // of the tap.
  ASSERT_TRUE(RunUntil([] { return UserData::coinAmount == 340; }, 4.0));
}

TEST_F(DialogTest, TheNextBuffCoinButtonDoesNothingRightAfterAVideo) {
  VideoReady();
  DialogNextBuff2048* d = DialogNextBuff2048::Create(Layer(), C());
  Run(0.6);
  TapNode("Watch");
  FinishVideo();
  // Within the 0.5 s before the video's reward, the coins are not taken a second time.
  TapNode("UseCoin");
  // The price is 75, so a second payment would show here as 225.
  EXPECT_EQ(UserData::coinAmount, 300);
  (void)d;
  Run(0.6);
  EXPECT_TRUE(State()["dialogs"].empty());
  // The video gives 1200 s of preview; the tolerance covers the time run since the reward.
  EXPECT_NEAR(State()["previewLeft"].get<float>(), 1200.f, 1.f);
  EXPECT_EQ(UserData::coinAmount, 300);
}

// Paying with coins takes effect at once, with no wait after the tap. The end time must also be in
// the store under its key, and the button that offers the preview is gone while it runs.
TEST_F(DialogTest, TheNextBuffForCoinsStoresTheSharedEndTime) {
  DialogNextBuff2048::Create(Layer(), C());
  Run(0.6);
  TapNode("UseCoin");
  EXPECT_EQ(UserData::coinAmount, 300 - 75);
  EXPECT_GT(NextBuffStore::GetShowNextBuffEndTime(), 0);
  EXPECT_FALSE(store_.GetString(NextBuffStore::KEY_SHOW_NEXT_BUFF).empty());
  EXPECT_FALSE(Active("showNextBtn"));
}

}  // namespace
