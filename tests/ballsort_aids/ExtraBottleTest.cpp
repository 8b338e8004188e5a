// The extra bottle: from the two free items, then from a video granted when it closes; one per
// level, kept for every restart of that level; the layout it rescales; no more bottles than the
// layouts arrange.
#include "tests/ballsort_aids/AidsFixture.h"

#include "ballsort/BottleLayout.h"

namespace {

// Drives the add-bottle button of a running Ball Sort scene and checks the result in the reported
// state, the stored stock, the badge and the layout. Most tests open a level, tap the button, then
// wait for givingReward to clear before they read the final bottle count, because the bottle
// arrives some time after the tap. Stock and the per-level bottle record outlive a level, so later
// steps in a test build on what earlier ones used up. The parameterized layout tests add the
// bottle directly on the controller instead.
class ExtraBottleTest : public AidsTest {
 protected:
  static engine::Button* AddButton() { return ButtonNamed(BallSortBars::ADD_TUBE_NAME); }
  static void WaitRewardApplied() {
    // A failed assertion here returns from this helper only; the calling test carries on.
    ASSERT_TRUE(RunUntil([] { return !State()["givingReward"].get<bool>(); }, 3.0)) << "reward never applied";
  }
  // The level, played from the level list, waited until playable.
  static void Play(int level) {
    C()->OnPlayLevel(level);
    ASSERT_TRUE(RunUntil([] { return C()->CanOperate(); })) << "level never playable";
  }
  // The -1 default tells a stock that was never stored from a stored 0.
  int StoredStock() const { return store_.GetInt(DataBallUtils::GoodsKey(BallGoodsType::ADD_TUBE), -1); }
};

TEST_F(ExtraBottleTest, TwoLevelsFromTheFreeItemsAndTheThirdNeedsAVideo) {
  OpenBallSort(2);
  WaitPlayable();
  EXPECT_EQ(State()["extraBottleStock"], UtilsBall::DEFAULT_ADD_TUBE);
  EXPECT_EQ(StockBadge(AddButton()), "2");

  // Stock starts at 2: level 3 takes it to 1, level 4 to 0, and at 0 the badge changes from a
  // count to the video.
  const struct {
    int level;
    int stockAfter;
    const char* badgeAfter;
  } fromItems[] = {{3, 1, "1"}, {4, 0, "video"}};
  for (const auto& step : fromItems) {
    // OpenBallSort(2) has already opened level 3, so only level 4 needs to be started.
    if (step.level != 3) Play(step.level);
    const int own = State()["bottleCount"];
    // Emptied before the tap, so the sound counts below belong to this one bottle.
    engine::EventLog::Clear();
    TapNode(BallSortBars::ADD_TUBE_NAME);
    EXPECT_FALSE(C()->CanOperate()) << "touches wait for the bottle";
    WaitRewardApplied();
    const nlohmann::json log = engine::EventLog::Drain();
    EXPECT_EQ(CountSound(log, AudioManager::CLIP_MAGIC), 1);
    EXPECT_EQ(CountSound(log, AudioManager::CLIP_BOTTLE_SHOW), 1);
    EXPECT_EQ(State()["bottleCount"], own + 1) << step.level;
    EXPECT_EQ(State()["bottles"].size(), static_cast<size_t>(own + 1));
    // The extra bottle goes in last and holds no balls.
    EXPECT_TRUE(State()["bottles"].back().empty());
    EXPECT_EQ(State()["extraBottleStock"], step.stockAfter);
    EXPECT_EQ(StoredStock(), step.stockAfter);
    EXPECT_EQ(DataBallUtils::GetExtraBottle(step.level), 1);
    EXPECT_EQ(StockBadge(AddButton()), step.badgeAfter);
    EXPECT_FALSE(AddButton()->interactable());
  }

  // The third level: no items left, so a video; none loaded first.
  Play(6);
  const int own = State()["bottleCount"];
  EXPECT_TRUE(AddButton()->interactable());
  VideoUnready();
  TapNode(BallSortBars::ADD_TUBE_NAME);
  Frames(1);
  EXPECT_EQ(Toast(), "Ads not ready...");
  EXPECT_EQ(State()["bottleCount"], own);

  VideoReady();
  TapNode(BallSortBars::ADD_TUBE_NAME);
  ASSERT_TRUE(VideoShowing());
  EXPECT_EQ(C()->rvRewardType, RVRewardType::ADD_BOTTLE);
  // Closed before its end: the bottle is still given, half a second after the close.
  CloseVideo();
  EXPECT_TRUE(State()["givingReward"]);
  // Still short of the half second, so the count must not have moved yet.
  Run(0.4);
  EXPECT_EQ(State()["bottleCount"], own);
  WaitRewardApplied();
  EXPECT_EQ(State()["bottleCount"], own + 1);
  EXPECT_EQ(State()["extraBottleStock"], 0) << "a video takes no item";
  EXPECT_EQ(StoredStock(), 0);
  EXPECT_EQ(DataBallUtils::GetExtraBottle(6), 1);
}

TEST_F(ExtraBottleTest, TheBottleStaysForRestartsAndTheButtonStaysOffUntilTheNextLevel) {
  // A loaded interstitial and a clock two intervals ahead let the restart below show an ad.
  sdk::LocalAdNetwork::Automation({"interstitial", "ready"});
  OpenBallSort(2);
  clock_->Advance(2 * AdsManager::INTERSTITIAL_INTERVAL_SEC);
  WaitPlayable();
  const int own = State()["bottleCount"];
  TapNode(BallSortBars::ADD_TUBE_NAME);
  WaitRewardApplied();
  // One move gives the restart a history to clear; otherwise the later check for 0 would prove
  // nothing.
  PlayMoves(Solution(1));

  engine::EventLog::Clear();
  TapNode(BallSortBars::RESTART_NAME);
  const nlohmann::json log = engine::EventLog::Drain();
  EXPECT_EQ(CountSound(log, AudioManager::CLIP_CLICK), 1);
  EXPECT_EQ(InterstitialsShown(log), 1);
  int failed = 0;
  for (const auto& e : log["analytics"])
    if (e.value("event", "") == AnalyticsManager::EVENT_LEVEL_FAILED && e.value("level", "") == "3") ++failed;
  EXPECT_EQ(failed, 1);
  // An open ad blocks play, so it is closed before the wait for a playable level.
  sdk::LocalAdNetwork::Instance().CloseShown();

  WaitPlayable();
  EXPECT_EQ(State()["level"], 3);
  EXPECT_EQ(State()["history"], 0);
  EXPECT_EQ(State()["bottleCount"], own + 1);
  EXPECT_EQ(State()["bottles"].size(), static_cast<size_t>(own + 1));
  EXPECT_TRUE(State()["bottles"].back().empty());
  EXPECT_FALSE(AddButton()->interactable());
  EXPECT_FLOAT_EQ(AddButton()->node()->alpha(), BallSortBars::DISABLED_ALPHA);
  // A call past the disabled button changes nothing.
  C()->OnClickAddBottle();
  EXPECT_EQ(State()["bottleCount"], own + 1);
  // Stock went from 2 to 1 with the first tap; neither the restart nor the extra call took
  // another.
  EXPECT_EQ(State()["extraBottleStock"], 1);

  Play(4);
  EXPECT_TRUE(AddButton()->interactable());
  EXPECT_FLOAT_EQ(AddButton()->node()->alpha(), 1.f);
}

// Seven bottles plus the extra one: two rows of four, at the scale the bottle height allows.
struct LayoutCase {
  const char* line;
  float scale;
};

class ExtraBottleLayoutTest : public ExtraBottleTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ExtraBottleLayoutTest, EightBottlesInTwoRowsOfFour) {
  PlayCustomLevel(GetParam().line);
  ASSERT_EQ(State()["bottleCount"], 7);
  // Called on the controller, past the button. The scale is checked before and after the wait
  // because it must change at once and then hold.
  C()->AddOneBottle();
  EXPECT_FLOAT_EQ(C()->views.bottleLayer->scale().x, GetParam().scale) << "scaled at once";
  WaitRewardApplied();
  ASSERT_EQ(C()->Bottles().size(), 8u);
  EXPECT_FLOAT_EQ(C()->views.bottleLayer->scale().x, GetParam().scale);
  const float pitch = UtilsBall::BOTTLE_WIDTH + UtilsBall::BOTTLE_GAP;
  for (const BottleSc* b : C()->Bottles()) {
    const int row = b->bottleIndex / 4;
    const int col = b->bottleIndex % 4;
    const engine::Vec2 p = b->node()->position();
    // Columns are centred on x = 0, at -1.5, -0.5, 0.5 and 1.5 pitches. Bottle 5 is row 1, column
    // 1, so it sits at -0.5 pitch.
    EXPECT_NEAR(p.x, (static_cast<float>(col) - 1.5f) * pitch, 0.5f) << b->bottleIndex;
    EXPECT_NEAR(p.y, C()->Bottles()[static_cast<size_t>(row * 4)]->node()->position().y, 0.01f) << b->bottleIndex;
    if (row == 1) {
      // y grows upwards, so the second row has the smaller value.
      EXPECT_LT(p.y, C()->Bottles()[0]->node()->position().y);
    }
    EXPECT_FLOAT_EQ(b->node()->alpha(), 1.f);
  }
}

// Both lines describe seven bottles. The first repeats its five ball values four times and keeps
// full scale; the second repeats them seven times and shrinks to 0.7.
INSTANTIATE_TEST_SUITE_P(
    Heights, ExtraBottleLayoutTest,
    ::testing::Values(LayoutCase{"0,4,7;1,2,3,4,5,1,2,3,4,5,1,2,3,4,5,1,2,3,4,5", 1.0f},
                      LayoutCase{"0,7,7;1,2,3,4,5,1,2,3,4,5,1,2,3,4,5,1,2,3,4,5,1,2,3,4,5,1,2,3,4,5,1,2,3,4,5",
                                 0.7f}));

TEST_F(ExtraBottleTest, AFifteenBottleLevelTakesOneExtraAndNoMore) {
  int level = 0;
  // Searches the level data for the first level one bottle short of the layout limit, so the test
  // doesn't depend on a fixed level number.
  for (int l = 3; l <= SortLevelConfig::TOTAL_LEVEL && level == 0; ++l) {
    const auto info = SortLevelConfig::GetLevelInfo(l, false);
    if (info.ok() && info->bottleCount == BottleLayout::MAX_LAID_OUT_BOTTLES - 1) level = l;
  }
  ASSERT_GT(level, 0);
  // OpenBallSort takes the number before the level that is played.
  OpenBallSort(level - 1);
  WaitPlayable();
  TapNode(BallSortBars::ADD_TUBE_NAME);
  WaitRewardApplied();
  EXPECT_EQ(State()["bottleCount"], BottleLayout::MAX_LAID_OUT_BOTTLES);
  EXPECT_FALSE(C()->CanAddBottle());
  EXPECT_FLOAT_EQ(C()->views.bottleLayer->scale().x, BottleLayout(BottleLayout::MAX_LAID_OUT_BOTTLES, 4).scale);

  // A stored count the button never makes is played with as many bottles as fit.
  store_.SetString(DataBallUtils::KEY_LEVEL_ADDBOTTLE, std::to_string(level) + ",3");
  DataBallUtils::ResetForTests();
  DataBallUtils::InitUserData();
  C()->RestartLevel(level);
  WaitPlayable();
  EXPECT_EQ(State()["bottleCount"], BottleLayout::MAX_LAID_OUT_BOTTLES);
  EXPECT_EQ(State()["bottles"].size(), static_cast<size_t>(BottleLayout::MAX_LAID_OUT_BOTTLES));
  EXPECT_FALSE(C()->CanAddBottle());
}

}  // namespace
