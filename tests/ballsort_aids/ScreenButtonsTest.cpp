// The screen's other buttons: the dialog buttons and their gate, the coin offer, the day and
// night switch, the stock and daily badges, and the skip that no button offers.
#include "tests/ballsort_aids/AidsFixture.h"

#include "ballsort/DialogLevelList.h"
#include "ballsort/DialogThemes.h"
#include "dialogs/DialogDailyTask.h"
#include "dialogs/DialogOptions.h"
#include "profile/DailyTaskUtils.h"

namespace {

// Opens a Ball Sort level, taps a button or calls its click handler on the controller, and reads
// back the dialogs, sounds, badges, level and stored values. The four menu buttons share a gate
// that stays shut on the tutorial levels and while a level is still appearing, so most cases call
// WaitPlayable before they tap. CountMenuDialogs replaces two dialog templates on the current
// controller, and has to run after the level is opened; a case that wants the real dialogs leaves
// it out.
class ScreenButtonsTest : public AidsTest {
 protected:
  // The level list and themes through stand-ins that count their openings.
  void CountMenuDialogs() {
    // The lambda counts through the captured fixture and returns a bare node, so a case can tell
    // that the template ran without building the real level list.
    C()->levelListDialogTemplate = [this](engine::Node* layer, GameBallSortController&) {
      ++levelLists_;
      return layer->AddChild("Dialog");
    };
    C()->themesDialogTemplate = [this](engine::Node* layer, GameBallSortController&) {
      ++themes_;
      return layer->AddChild("Dialog");
    };
  }
  // Calls the handlers directly, so the gate is tested even while the sections that hold the
  // buttons are hidden.
  static void OpenEveryMenuDialog() {
    C()->OnClickLevels();
    C()->OnClickOptions();
    C()->OnClickThemes();
    C()->OnClickDailyTask();
    Frames(1);
  }
  int levelLists_ = 0;
  int themes_ = 0;
};

TEST_F(ScreenButtonsTest, TheDialogButtonsDoNothingOnTheTutorialLevels) {
  OpenBallSort(0);
  for (int level : {1, 2}) {
    C()->OnPlayLevel(level);
    WaitPlayable();
    ASSERT_EQ(State()["level"], level);
    EXPECT_FALSE(C()->views.headerSection->active());
    EXPECT_FALSE(C()->views.bottomSection->active());
    CountMenuDialogs();
    // Cleared once the level is playable, so the sounds of its opening are not taken for sounds of
    // the clicks.
    engine::EventLog::Clear();
    OpenEveryMenuDialog();
    EXPECT_TRUE(Dialogs().empty()) << level;
    EXPECT_TRUE(engine::EventLog::Drain()["sounds"].empty()) << level;
    // The counters are not reset between the two levels, so a zero here covers both rounds so far.
    EXPECT_EQ(levelLists_ + themes_, 0);
  }
}

TEST_F(ScreenButtonsTest, FromLevelThreeEachOpensItsDialogByName) {
  OpenBallSort(2);
  CountMenuDialogs();
  OpenEveryMenuDialog();  // the level is still appearing: the gate is shut
  EXPECT_TRUE(Dialogs().empty());
  WaitPlayable();

  const struct {
    const char* button;
    const char* dialog;
    const char* sound;
  } cases[] = {
      {BallSortBars::LEVELS_NAME, GameBallSortController::LEVEL_DIALOG_NAME, AudioManager::CLIP_CLICK},
      {BallSortBars::OPTIONS_NAME, DialogOptions::OPTION_DIALOG_NAME, AudioManager::CLIP_CLICK},
      {BallSortBars::THEMES_NAME, GameBallSortController::THEME_DIALOG_NAME, AudioManager::CLIP_CLICK},
      {BallSortBars::DAILY_NAME, DialogDailyTask::NODE_NAME, AudioManager::CLIP_DIALOG_OPEN},
  };
  // Dialogs() is compared with a list of exactly one name, so each round has to remove its dialog
  // before the next tap.
  for (const auto& c : cases) {
    engine::EventLog::Clear();
    TapNode(c.button);
    EXPECT_EQ(Dialogs(), std::vector<std::string>{c.dialog}) << c.button;
    EXPECT_EQ(CountSound(engine::EventLog::Drain(), c.sound), 1) << c.button;
    C()->views.dialogLayer->DestroyChildren();
    Frames(1);
  }
  // The counters were in place before the clicks at the shut gate, so one opening each also shows
  // that those clicks never reached the templates.
  EXPECT_EQ(levelLists_, 1);
  EXPECT_EQ(themes_, 1);
}

TEST_F(ScreenButtonsTest, TheSceneOpensTheRealDialogsAndTheOptionsReachThem) {
  OpenBallSort(2);
  WaitPlayable();
  const struct {
    const char* button;
    const char* dialog;
  } cases[] = {{BallSortBars::LEVELS_NAME, DialogLevelList::NODE_NAME},
               {BallSortBars::THEMES_NAME, DialogThemes::NODE_NAME}};
  for (const auto& c : cases) {
    TapNode(c.button);
    EXPECT_EQ(Dialogs(), std::vector<std::string>{c.dialog}) << c.button;
    C()->views.dialogLayer->DestroyChildren();
    Frames(1);
  }
  // The options' Levels button hands over to the controller and leaves.
  TapNode(BallSortBars::OPTIONS_NAME);
  // Lets the options dialog settle before its own button is tapped.
  Run(0.3);
  TapNode(DialogOptions::LEVELS_NAME);
  Frames(1);
  // One name only: the level list has opened and the options dialog has gone.
  EXPECT_EQ(Dialogs(), std::vector<std::string>{DialogLevelList::NODE_NAME});
}

TEST_F(ScreenButtonsTest, TheCoinCounterOffersCoinsForAVideoWhateverTheGate) {
  OpenBallSort(2);
  // The level is still appearing, so the menu buttons would be refused at this moment, yet the
  // coin offer opens.
  ASSERT_FALSE(C()->CanOperate());
  engine::EventLog::Clear();
  C()->OnClickCoinItem();
  EXPECT_EQ(Dialogs(), std::vector<std::string>{"DialogWatchAd"});
  EXPECT_EQ(CountSound(engine::EventLog::Drain(), AudioManager::CLIP_DIALOG_OPEN), 1);
  // The first offer has to go, or the last check would pass without the tap opening anything.
  C()->views.dialogLayer->DestroyChildren();
  WaitPlayable();
  TapNode("coinItem");
  EXPECT_EQ(Dialogs(), std::vector<std::string>{"DialogWatchAd"});
}

TEST_F(ScreenButtonsTest, DayAndNightSwitchAndAreStored) {
  OpenBallSort(2);
  WaitPlayable();
  // The day button is the one on show in dark mode; tapping it turns dark mode off and puts the
  // dark button in its place.
  EXPECT_TRUE(Shown(BallSortBars::DAY_MODE_NAME));
  EXPECT_FALSE(Shown(BallSortBars::DARK_MODE_NAME));
  TapNode(BallSortBars::DAY_MODE_NAME);
  EXPECT_FALSE(DataBallUtils::darkMode);
  EXPECT_EQ(store_.GetInt(DataBallUtils::KEY_DARK_MODE, -1), DataBallUtils::FLAG_OFF);
  EXPECT_TRUE(Shown(BallSortBars::DARK_MODE_NAME));
  EXPECT_FALSE(Shown(BallSortBars::DAY_MODE_NAME));
  // The flag, the stored value and the buttons change at once, but the white background fades in,
  // so its alpha is read only after the full duration.
  Run(GameBallSortController::DARK_MODE_DURATION);
  EXPECT_FLOAT_EQ(C()->views.backgroundWhite->alpha(), 1.f);
  TapNode(BallSortBars::DARK_MODE_NAME);
  EXPECT_TRUE(DataBallUtils::darkMode);
  EXPECT_EQ(store_.GetInt(DataBallUtils::KEY_DARK_MODE, -1), DataBallUtils::FLAG_ON);
  EXPECT_TRUE(Shown(BallSortBars::DAY_MODE_NAME));
}

TEST_F(ScreenButtonsTest, TheBadgesShowTheStocksAndTheReadyTasks) {
  // Stored before the level opens, so that the badge starts from this stock.
  store_.SetInt(DataBallUtils::GoodsKey(BallGoodsType::HINT), 3);
  OpenBallSort(2);
  WaitPlayable();
  EXPECT_EQ(State()["hintStock"], 3);
  EXPECT_EQ(StockBadge(ButtonNamed(BallSortBars::HINT_NAME)), "3");
  EXPECT_EQ(StockBadge(ButtonNamed(BallSortBars::ADD_TUBE_NAME)), "2");
  // The hint stock is only shown: the offer still asks for a video and takes nothing.
  TapNode(BallSortBars::HINT_NAME);
  EXPECT_EQ(Dialogs(), std::vector<std::string>{DialogHint::NODE_NAME});
  EXPECT_EQ(State()["hintStock"], 3);

  // The expected number comes from the task list rather than a constant; it must be above zero, or
  // the badge would have nothing to show.
  const int ready = DailyTaskUtils::GetReadyTaskCount();
  ASSERT_GT(ready, 0) << "the login task";
  EXPECT_TRUE(C()->views.dailyBadge->active());
  EXPECT_EQ(C()->views.dailyBadgeText->text(), std::to_string(ready));
  for (int32_t tid : DailyTaskUtils::GetAllTaskIDs())
    if (DailyTaskUtils::IsTaskReady(tid)) DailyTaskUtils::OnTaskComplete(tid);
  // The tasks were completed through DailyTaskUtils, not through the controller, so the badge is
  // refreshed by hand before it is read.
  C()->RefreshDailyProgress();
  EXPECT_FALSE(C()->views.dailyBadge->active());
}

TEST_F(ScreenButtonsTest, NoSkipButtonShowsButTheSkipStillWorks) {
  OpenBallSort(2);
  WaitPlayable();
  EXPECT_FALSE(Shown(BallSortBars::SKIP_NAME));
  VideoUnready();
  // With no button on show, the handler is called directly; without a video it only shows the
  // toast.
  C()->OnClickSkip();
  Frames(1);
  EXPECT_EQ(Toast(), "Ads not ready...");

  VideoReady();
  C()->OnClickSkip();
  ASSERT_TRUE(VideoShowing());
  FinishVideo();
  // OpenBallSort(2) opened level 3, so the watched video leads to level 4 and 3 is the level
  // recorded as skipped.
  ASSERT_TRUE(RunUntil([] { return State()["level"] == 4; }, 2.0));
  EXPECT_EQ(DataBallUtils::skippedLevels, std::vector<int32_t>{3});
  EXPECT_EQ(DailyTaskUtils::GetDailyLevelComplete(), 1);
  EXPECT_EQ(State()["coins"], 300) << "a skip pays no coins";
  EXPECT_FALSE(Shown(BallSortBars::SKIP_NAME));

  WaitPlayable();
  // This skip needs no video in the test: it goes from level 4 to 5 and adds 4 to the skipped
  // list.
  C()->OnClickSkipTest();
  ASSERT_TRUE(RunUntil([] { return State()["level"] == 5; }, 2.0));
  EXPECT_EQ(DataBallUtils::skippedLevels, (std::vector<int32_t>{3, 4}));
}

}  // namespace
