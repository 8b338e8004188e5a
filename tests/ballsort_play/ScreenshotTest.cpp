// Renders the Ball Sort screens with the headless host's software renderer when
// ZANDREL_SHOTS_DIR names a folder (skipped otherwise): the first tutorial level, a 14-bottle
// level in the night and the day look, the level-end screen, the hint playback and the
// colour-blind look.
#include "tests/ballsort_play/BallSortFixture.h"

#include <cstdlib>

#include "ballsort/DialogHint.h"
#include "engine/views/Button.h"
#include "engine/views/Label.h"
#include "platform/headless/HeadlessHost.h"
#include "services/AdsManager.h"

namespace {

// Plays real levels up to a chosen moment and writes the frame as a PNG into the folder. The
// checks cover reaching that moment and saving the file; the pictures themselves are not compared.
// The host is created after the fixture's set-up and released before its teardown. When no folder
// is given, an empty dir_ tells TearDown that the fixture was never set up.
class ScreenshotTest : public BallSortTest {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("ZANDREL_SHOTS_DIR");
    // An empty value counts as unset. The skip leaves SetUp at once, yet gtest still calls
    // TearDown.
    if (!dir || !*dir) GTEST_SKIP() << "ZANDREL_SHOTS_DIR not set";
    dir_ = dir;
    BallSortTest::SetUp();
    host_ = platform::HeadlessHost::Create(platform::HeadlessOptions{});
    ASSERT_NE(host_, nullptr);
  }
  void TearDown() override {
    host_.reset();
    if (!dir_.empty()) BallSortTest::TearDown();
  }
  // A failed save is not fatal, so later shots of the same test are still taken.
  void Shot(const char* name) { EXPECT_TRUE(host_->Screenshot(dir_ + "/" + name)) << name; }
  // Starts past the two tutorial levels and returns 0 when no level matches, which callers must
  // check before opening level - 1.
  static int FirstLevelWithBottles(int bottles) {
    for (int level = 3; level <= SortLevelConfig::TOTAL_LEVEL; ++level) {
      const auto info = SortLevelConfig::GetLevelInfo(level, false);
      if (info.ok() && info->bottleCount == bottles) return level;
    }
    return 0;
  }

  std::string dir_;
  std::unique_ptr<platform::HeadlessHost> host_;
};

TEST_F(ScreenshotTest, Tutorial) {
  OpenBallSort(0);
  WaitPlayable();
  // Catch the hand while it is fully shown.
  ASSERT_TRUE(RunUntil([] { return C()->views.guideCursor->alpha() >= 0.99f; }, 2.0));
  Shot("ballsort_tutorial.png");
}

TEST_F(ScreenshotTest, FourteenBottlesNightAndDay) {
  const int level = FirstLevelWithBottles(14);
  ASSERT_GT(level, 0);
  OpenBallSort(level - 1);
  WaitPlayable();
  // One bottle selected, so the lifted ball shows.
  TapBottle(0);
  Run(0.3);
  Shot("ballsort_14_night.png");
  C()->OnClickDayMode();
  Run(0.6);
  Shot("ballsort_14_day.png");
}

TEST_F(ScreenshotTest, BonusIntroAndAFlight) {
  int bonus = 0;
  // Stops at the first bonus level with at least nine bottles, for a well-filled board.
  for (int level = 3; level <= SortLevelConfig::TOTAL_LEVEL && bonus == 0; ++level) {
    const auto info = SortLevelConfig::GetLevelInfo(level, false);
    if (info.ok() && info->challengeMode && info->bottleCount >= 9) bonus = level;
  }
  ASSERT_GT(bonus, 0);
  OpenBallSort(bonus - 1);
  // Short enough to fall inside the intro, before the bottles appear.
  Run(0.4);
  Shot("ballsort_bonus_intro.png");
  WaitPlayable();
  const auto solution = SortLevelConfig::GetLevelSolution(bonus);
  ASSERT_TRUE(solution.ok() && !solution->empty());
  // The first move of the stored solution is a legal one, so the second tap sends a ball flying;
  // 0.12 s later it is still in the air.
  TapBottle((*solution)[0].sourceIndex);
  TapBottle((*solution)[0].destIndex);
  Run(0.12);
  Shot("ballsort_flight.png");
}

TEST_F(ScreenshotTest, LevelEnd) {
  OpenBallSort(29);
  WaitPlayable();
  SolveCurrentLevel();
  ASSERT_TRUE(RunUntil([] { return State()["levelComplete"] == true; }, 2.0));
  // The layer is tested first, so the button section is looked up only once the end screen is
  // active.
  ASSERT_TRUE(RunUntil(
      [] { return C()->views.levelDoneLayer->active() && engine::E().Find("BtnSection")->alpha() >= 1.f; }, 5.0));
  Run(0.2);
  Shot("ballsort_level_end.png");
}

TEST_F(ScreenshotTest, HintPlayback) {
  AdsManager::Create();
  OpenBallSort(36);  // level 37: seven bottles
  WaitPlayable();
  // The rewarded video is made ready before the hint is requested.
  sdk::LocalAdNetwork::Automation({"rewarded", "ready"});
  Frames(1);
  C()->OnClickHint();
  Run(0.4);
  Shot("ballsort_hint_offer.png");
  TapNode(DialogHint::SHOW_HINT_NAME);
  // Ends the video started by the tap, which leads on to the hint playback.
  sdk::LocalAdNetwork::Automation({"finish"});
  // The third move in flight, its progress filled.
  ASSERT_TRUE(RunUntil([] { return C()->views.hintSteps->text() == "3/5"; }, 10.0));
  Run(0.5);
  Shot("ballsort_hint.png");
  // The continue button marks the end of the playback, so it is awaited rather than timed.
  ASSERT_TRUE(RunUntil([] { return C()->views.btnContinue->node()->active(); }, 10.0));
  Shot("ballsort_hint_continue.png");
}

TEST_F(ScreenshotTest, ColorBlind) {
  const int level = FirstLevelWithBottles(11);
  ASSERT_GT(level, 0);
  OpenBallSort(level - 1);
  WaitPlayable();
  DataBallUtils::SetColorBlindMode(true);
  C()->UpdateColorBlindMode();
  Frames(1);
  Shot("ballsort_colorblind.png");
}

}  // namespace
