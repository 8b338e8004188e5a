// The daily-task list: what the badge counts, how each row shows its task, collecting (coins,
// the coin message, the scene told), the repeatable video task, where the list turns to, the
// toast and closing.
#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "dialogs/DailyTaskItem.h"
#include "dialogs/DialogDailyTask.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "engine/views/ParticleBurst.h"
#include "engine/views/ScrollView.h"
#include "profile/Utils.h"

namespace {

// These are task ids, not row positions: the video task has id 100 yet sits in the fifth row, so
// rows are looked up through ItemOf rather than by index.
constexpr int kLoginTask = 1;
constexpr int kFiveLevelsTask = 2;
constexpr int kTenLevelsTask = 3;
constexpr int kTwentyLevelsTask = 4;
constexpr int kVideoTask = DailyTaskUtils::VIDEO_TASK_ID;

class DailyTaskDialogTest : public DialogsTest {
 protected:
  // Opens the list over the test scene and lets it settle (entrance and first turn done).
  DialogDailyTask* Open(IGameCallback* cb) {
    DialogDailyTask* dialog = DialogDailyTask::Create(DialogLayer(), cb);
    // One second outlasts the half-second wait before the list turns to a ready row, so a test
    // that scrolls afterwards is not overridden by that first turn.
    Run(1.0);
    return dialog;
  }
  // Gives nullptr when no row carries the id, so a caller that dereferences the result at once
  // relies on the task being in the list.
  static DailyTaskItem* ItemOf(DialogDailyTask* dialog, int tid) {
    for (DailyTaskItem* item : dialog->items)
      if (item->tid == tid) return item;
    return nullptr;
  }
  static void CompleteLevels(int n) {
    for (int i = 0; i < n; ++i) DailyTaskUtils::AddDailyLevelComplete();
  }
  // The position runs from 1 at the top of the list to 0 at its end.
  static float ListPosition(DialogDailyTask* dialog) { return dialog->scrollView->normalizedPosition(); }
  static float ToastAlpha(DialogDailyTask* dialog) { return dialog->messageDialog->dialogTrans->alpha(); }
};

TEST_F(DailyTaskDialogTest, ANewDayWithNoLevelsShowsABadgeOfOne) {
  // Yesterday: two rewards collected, seven levels and a video.
  const int32_t yesterday = static_cast<int32_t>(UserData::TodayDayNumber() - 1);
  // The seeds go straight into the store after SetUp has already loaded the user data, so both
  // holders are reset below and InitUserData then reads yesterday's values.
  store_.SetString(UserData::KEY_LOGIN_DAYS, std::to_string(yesterday));
  store_.SetInt(DailyTaskUtils::TaskDataKey(kLoginTask), DailyTaskUtils::FLAG_COLLECTED);
  store_.SetInt(DailyTaskUtils::TaskDataKey(kFiveLevelsTask), DailyTaskUtils::FLAG_COLLECTED);
  store_.SetInt(DailyTaskUtils::KEY_DAILY_SORT_COMPLETE, 7);
  store_.SetInt(DailyTaskUtils::KEY_DAILY_AD_WATCH, 1);
  UserData::ResetForTests();
  DailyTaskUtils::ResetForTests();
  UserData::InitUserData();
  ASSERT_EQ(DailyTaskUtils::GetDailyLevelComplete(), 7);
  // Of the seeded tasks, login and five levels are collected and seven levels fall short of ten,
  // which leaves the watched video as the one ready task.
  ASSERT_EQ(DailyTaskUtils::GetReadyTaskCount(), 1) << "yesterday's video";
  ASSERT_EQ(DailyTaskUtils::GetTaskStatus(kLoginTask), DailyTaskStatus::COMPLETE);

  // Recording the new day clears the collected flags and both counters. The badge is 1 before and
  // after for different reasons: the video stops being ready while the login becomes ready, which
  // is why the statuses are checked one by one.
  ASSERT_TRUE(UserData::LoginToday());
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 1);
  const nlohmann::json tasks = DailyTaskUtils::TasksJson();
  EXPECT_EQ(tasks["1"]["status"], "READY");
  for (const char* tid : {"2", "3", "4", "100"}) {
    EXPECT_EQ(tasks[tid]["status"], "NOT_COMPLETE") << tid;
    EXPECT_EQ(tasks[tid]["progress"], 0) << tid;
  }
  EXPECT_EQ(tasks["4"]["countNeed"], 20);
  // Reads the store instead of the holder; the default of -1 tells a missing key from a zero that
  // was really saved.
  EXPECT_EQ(Utils::GetStoredInt(DailyTaskUtils::KEY_DAILY_SORT_COMPLETE, -1), 0) << "written through";

  // The list shows the same: only the login row can be collected.
  DialogDailyTask* dialog = Open(OpenScene());
  for (DailyTaskItem* item : dialog->items)
    EXPECT_EQ(item->btnCollect->active(), item->tid == kLoginTask) << item->tid;
}

TEST_F(DailyTaskDialogTest, TenLevelsMakeTheFiveAndTenLevelTasksReadyTogether) {
  RecordingController* cb = OpenScene();
  // The login task is ready from the start of the day, so ten levels raise the badge from 1 to 3.
  ASSERT_EQ(DailyTaskUtils::GetReadyTaskCount(), 1);
  CompleteLevels(10);
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 3);
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(kFiveLevelsTask), DailyTaskStatus::READY);
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(kTenLevelsTask), DailyTaskStatus::READY);
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(kTwentyLevelsTask), DailyTaskStatus::NOT_COMPLETE);

  DialogDailyTask* dialog = Open(cb);
  EXPECT_TRUE(ItemOf(dialog, kFiveLevelsTask)->btnCollect->active());
  EXPECT_TRUE(ItemOf(dialog, kTenLevelsTask)->btnCollect->active());
  EXPECT_EQ(ItemOf(dialog, kTwentyLevelsTask)->progressText->text(), "10/20");

  // Collecting them one after the other pays each reward and leaves the badge at 0.
  const int before = UserData::coinAmount;
  // The ids follow the row order, so after each collection the next task in this list is the first
  // ready row, the one the list turns to and the tap can reach.
  for (int tid : {kLoginTask, kFiveLevelsTask, kTenLevelsTask}) {
    Tap(ItemOf(dialog, tid)->btnCollect);
    Run(1.0);  // the list turns to the next ready row
  }
  EXPECT_EQ(UserData::coinAmount, before + 50 + 50 + 75);
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 0);
  // Each collection tells the scene twice, once for the coins and once for the daily progress, so
  // three rewards give three of each.
  EXPECT_EQ(cb->refreshCoin, 3);
  EXPECT_EQ(cb->refreshDaily, 3);
}

TEST_F(DailyTaskDialogTest, EachRowShowsItsTaskAndItsStateToday) {
  // The collected tasks are marked after the levels and videos are counted. Three of five levels
  // fill the bar to 0.6; 25 of 20 stop it at 1 while the text keeps the true count; a collected
  // task empties the bar and shows COMPLETE! in place of numbers.
  const struct {
    const char* name;
    int tid;
    int levels;
    int videos;
    std::vector<int> collected;
    bool collect, watch, tick;
    float fill;
    const char* progress;
  } cases[] = {
      {"login ready", kLoginTask, 0, 0, {}, true, false, false, 1.f, "1/1"},
      {"login collected", kLoginTask, 0, 0, {kLoginTask}, false, false, true, 0.f, "COMPLETE!"},
      {"levels under way", kFiveLevelsTask, 3, 0, {}, false, false, false, 0.6f, "3/5"},
      {"levels past the need", kTwentyLevelsTask, 25, 0, {}, true, false, false, 1.f, "25/20"},
      {"levels collected", kFiveLevelsTask, 6, 0, {kFiveLevelsTask}, false, false, true, 0.f, "COMPLETE!"},
      {"video not watched", kVideoTask, 0, 0, {}, false, true, false, 0.f, "0/1"},
      {"video watched", kVideoTask, 0, 1, {}, true, false, false, 1.f, "1/1"},
  };
  for (const auto& c : cases) {
    // Each case gets its own fresh state, closed by the TearDown at the end of the round;
    // otherwise levels, videos and collected flags would pile up from one case to the next.
    SetUp();
    CompleteLevels(c.levels);
    for (int i = 0; i < c.videos; ++i) DailyTaskUtils::AddDailyAdWatchTime();
    // Marks the task collected directly, without a tap on its row, so the dialog has to draw the
    // tick from the stored state when it opens.
    for (int tid : c.collected) DailyTaskUtils::OnTaskComplete(tid);
    DialogDailyTask* dialog = Open(OpenScene());
    DailyTaskItem* item = ItemOf(dialog, c.tid);
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_EQ(item->descText->text(), DailyTaskUtils::GetTaskDesc(c.tid)) << c.name;
    EXPECT_EQ(item->rewardText->text(), "+" + std::to_string(DailyTaskUtils::GetTaskInfo(c.tid).rewardCount))
        << c.name;
    EXPECT_EQ(item->btnCollect->active(), c.collect) << c.name;
    // The watch button belongs to the video task while no video has been seen; an unfinished level
    // task shows neither button.
    EXPECT_EQ(item->btnWatch->active(), c.watch) << c.name;
    EXPECT_EQ(item->tick->active(), c.tick) << c.name;
    EXPECT_FLOAT_EQ(item->progressFill->fillAmount(), c.fill) << c.name;
    EXPECT_EQ(item->progressText->text(), c.progress) << c.name;
    TearDown();
  }
}

TEST_F(DailyTaskDialogTest, RowsAreInTableOrderWithTheirExactTexts) {
  DialogDailyTask* dialog = Open(OpenScene());
  // The double spaces are part of the expected texts, and the comparison is exact.
  const std::vector<std::pair<int, std::string>> expected = {
      {1, "Login Today"},
      {2, "Complete  5  levels  of  Zandrel"},
      {3, "Complete  10  levels  of  Zandrel"},
      {4, "Complete  20  levels  of  Zandrel"},
      {100, "Watch a Video"},
  };
  ASSERT_EQ(dialog->items.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(dialog->items[i]->tid, expected[i].first);
    EXPECT_EQ(dialog->items[i]->descText->text(), expected[i].second);
    // Nodes are named by position and not by task id, so the video task with id 100 is Item4.
    EXPECT_EQ(dialog->items[i]->node()->name(), "Item" + std::to_string(i));
  }
  EXPECT_EQ(dialog->node()->name(), "DailyDialog");
}

TEST_F(DailyTaskDialogTest, TheVideoTaskPaysAHundredCoinsPerVideoAnyNumberOfTimesADay) {
  RecordingController* cb = OpenScene();
  AdsManager::Create();
  DialogDailyTask* dialog = Open(cb);
  // Out of the way first, so that the list does not turn back to it.
  Tap(ItemOf(dialog, kLoginTask)->btnCollect);
  Run(1.0);
  // Taken after the login reward has been paid, so the sums below hold video rewards alone.
  const int before = UserData::coinAmount;
  DailyTaskItem* video = ItemOf(dialog, kVideoTask);
  dialog->scrollView->SetNormalizedPosition(0.f);  // its row is the last
  Frames(1);
  // Reading the log also uses up its entries, so this drops earlier ads and the count in the first
  // round starts from nothing.
  Events("ads");

  for (int round = 1; round <= 3; ++round) {
    // A video has to be made ready again in every round, because the previous round has played the
    // last one.
    ForceRewardedReady();
    ASSERT_TRUE(video->btnWatch->active()) << round;
    ASSERT_FALSE(video->btnCollect->active()) << round << ": no reward before the video";
    Tap(video->btnWatch);
    EXPECT_EQ(AdsShown("rewarded"), 1) << round;
    // Ends the video as watched to the end; the frames after it let the result reach the task
    // before the counter is read.
    sdk::LocalAdNetwork::Automation({"finish"});
    Frames(2);
    EXPECT_EQ(DailyTaskUtils::GetDailyAdWatchTime(), 1) << round;
    ASSERT_TRUE(video->btnCollect->active()) << round;
    EXPECT_FALSE(video->btnWatch->active()) << round;
    Tap(video->btnCollect);
    EXPECT_EQ(UserData::coinAmount, before + 100 * round) << round;
    // Collecting this task takes the watched video back instead of leaving the task COMPLETE, and
    // that is what lets the next round start from the watch button again.
    EXPECT_EQ(DailyTaskUtils::GetDailyAdWatchTime(), 0) << round << ": back to no progress";
    EXPECT_EQ(DailyTaskUtils::GetTaskStatus(kVideoTask), DailyTaskStatus::NOT_COMPLETE) << round;
    Run(1.0);
  }
  EXPECT_EQ(UserData::coinAmount, before + 300);
  // The total must also have reached the store, not just the coins held in memory.
  EXPECT_EQ(Utils::GetStoredInt(UserData::KEY_COIN, 0), before + 300);
}

TEST_F(DailyTaskDialogTest, WithoutALoadedVideoWatchSaysSoAndCountsNothing) {
  DialogDailyTask* dialog = Open(OpenScene());
  // The video row is the last one, so the list is scrolled to its end before the row's button is
  // tapped.
  dialog->scrollView->SetNormalizedPosition(0.f);
  Frames(1);
  // Drops the sounds logged so far, so that the single click counted below comes from the tap.
  Events("sounds");
  Tap(ItemOf(dialog, kVideoTask)->btnWatch);
  Frames(1);
  EXPECT_EQ(CountSound(AudioManager::CLIP_CLICK), 1);
  EXPECT_EQ(dialog->messageDialog->msgText->text(), "Ads not ready...");
  EXPECT_FLOAT_EQ(ToastAlpha(dialog), 1.f);
  EXPECT_EQ(DailyTaskUtils::GetDailyAdWatchTime(), 0);
}

TEST_F(DailyTaskDialogTest, TwoToastsInARowShowOnlyTheSecondForTheFullTimeAndAHalf) {
  DialogDailyTask* dialog = Open(OpenScene());
  dialog->scrollView->SetNormalizedPosition(0.f);
  dialog->ShowMessage("First");
  Frames(1);
  Run(0.5);
  Tap(ItemOf(dialog, kVideoTask)->btnWatch);  // the second toast, from the row
  EXPECT_EQ(dialog->messageDialog->msgText->text(), "Ads not ready...");
  // The first toast would have begun to fade 0.7 s after the second; the second stays whole
  // until its own 1.2 s and is gone at 1.5 s.
  Run(1.1);
  EXPECT_EQ(dialog->messageDialog->msgText->text(), "Ads not ready...");
  EXPECT_NEAR(ToastAlpha(dialog), 1.f, 1e-3f);
  // About 1.35 s into the second toast, between the end of its hold at 1.2 s and its end at 1.5 s,
  // so it must be partly faded but still visible.
  Run(0.25);
  EXPECT_GT(ToastAlpha(dialog), 0.f);
  Run(0.15);
  EXPECT_FLOAT_EQ(ToastAlpha(dialog), 0.f);
}

TEST_F(DailyTaskDialogTest, CollectingShowsTheCoinsWonThenFades) {
  RecordingController* cb = OpenScene();
  // Five levels make the second row ready beside the login, which gives the test two rewards to
  // collect in turn.
  CompleteLevels(5);
  DialogDailyTask* dialog = Open(cb);
  EXPECT_FLOAT_EQ(dialog->coinMessage->alpha(), 0.f) << "transparent until something is won";
  Events("sounds");

  Tap(ItemOf(dialog, kLoginTask)->btnCollect);
  EXPECT_EQ(CountSound(AudioManager::CLIP_BEST), 1);
  EXPECT_EQ(dialog->coinMessageText->text(), "+50");
  EXPECT_FLOAT_EQ(dialog->coinMessage->alpha(), 1.f);
  EXPECT_TRUE(dialog->coinEffect->emitting());
  EXPECT_EQ(cb->refreshCoin, 1);
  EXPECT_EQ(cb->refreshDaily, 1);
  EXPECT_TRUE(ItemOf(dialog, kLoginTask)->tick->active());

  // Half-way through the fade a second reward shows at once and holds its full second.
  Run(1.5);
  EXPECT_GT(dialog->coinMessage->alpha(), 0.f);
  EXPECT_LT(dialog->coinMessage->alpha(), 1.f);
  Tap(ItemOf(dialog, kFiveLevelsTask)->btnCollect);
  // Both rewards are 50, so the text alone cannot show that the message started again; the jump
  // back to full alpha does.
  EXPECT_EQ(dialog->coinMessageText->text(), "+50");
  EXPECT_FLOAT_EQ(dialog->coinMessage->alpha(), 1.f);
  // 0.9 s is still inside the new hold. Had the first fade gone on, the message would be gone by
  // now, 2.4 s after the first reward.
  Run(0.9);
  EXPECT_FLOAT_EQ(dialog->coinMessage->alpha(), 1.f);
  // Now 2.1 s after the second reward, just past its one-second hold and one-second fade.
  Run(1.2);
  EXPECT_FLOAT_EQ(dialog->coinMessage->alpha(), 0.f);
}

TEST_F(DailyTaskDialogTest, TheListTurnsToTheFirstReadyRowHalfASecondAfterOpening) {
  // The second row starts 190 down a list that can scroll by 345, so the position is 1 - 190/345,
  // about 0.449. The third row would need 380, more than the list has, hence the 0 expected for
  // it.
  const float secondRow = 1.f - 190.f / 345.f;
  // The login task is ready by default and its row is the first, so every case that expects
  // another row, or none, has to collect it beforehand.
  const struct {
    const char* name;
    std::vector<int> collected;
    int levels;
    int videos;
    float position;
  } cases[] = {
      {"nothing ready: stays at the top", {kLoginTask}, 0, 0, 1.f},
      {"the login row", {}, 0, 0, 1.f},
      {"the second row", {kLoginTask}, 5, 0, secondRow},
      {"the third row: as far as the list goes", {kLoginTask, kFiveLevelsTask}, 10, 0, 0.f},
      {"the last row", {kLoginTask}, 0, 1, 0.f},
  };
  for (const auto& c : cases) {
    SetUp();
    CompleteLevels(c.levels);
    for (int i = 0; i < c.videos; ++i) DailyTaskUtils::AddDailyAdWatchTime();
    for (int tid : c.collected) DailyTaskUtils::OnTaskComplete(tid);
    OpenScene();
    // Created directly and not through Open, whose one-second run would already be past the turn
    // that is timed here.
    DialogDailyTask* dialog = DialogDailyTask::Create(DialogLayer(), nullptr);
    Frames(1);
    EXPECT_FLOAT_EQ(ListPosition(dialog), 1.f) << c.name << ": opens at the top";
    Run(0.45);
    EXPECT_FLOAT_EQ(ListPosition(dialog), 1.f) << c.name << ": not before half a second";
    Run(0.2);
    EXPECT_NEAR(ListPosition(dialog), c.position, 1e-4f) << c.name;
    // A further second shows that the list stays where it turned to and does not move again.
    Run(1.0);
    EXPECT_NEAR(ListPosition(dialog), c.position, 1e-4f) << c.name;
    TearDown();
  }
}

TEST_F(DailyTaskDialogTest, CloseLeavesTheLayerBeforeTellingTheScene) {
  RecordingController* cb = OpenScene();
  DialogDailyTask::Create(DialogLayer(), cb);
  Run(0.5);
  Events("sounds");
  TapNode("Close");
  EXPECT_EQ(CountSound(AudioManager::CLIP_CLICK), 1);
  EXPECT_EQ(cb->closed, 1);
  // The controller counts the layer's children inside the callback and starts from -1, so 0 proves
  // both that it was told and that the dialog had already gone.
  EXPECT_EQ(cb->dialogsOnLayerWhenClosed, 0);
  EXPECT_EQ(engine::E().Find(DialogDailyTask::NODE_NAME), nullptr);

  // Opened without a callback it closes all the same, telling nobody.
  DialogDailyTask::Create(DialogLayer(), nullptr);
  Run(0.5);
  TapNode("Close");
  // The scene's controller from the first half is still there, so a count that stays at 1 shows it
  // was not told this time.
  EXPECT_EQ(cb->closed, 1);
  EXPECT_EQ(engine::E().Find(DialogDailyTask::NODE_NAME), nullptr);
}

TEST_F(DailyTaskDialogTest, TheShineSweepsTheRowButtonsFromHalfASecond) {
  OpenScene();
  // The times below count from creation, so Open is not used here: it would spend the first second
  // of the sweep.
  DialogDailyTask* dialog = DialogDailyTask::Create(DialogLayer(), nullptr);
  engine::Node* line1 = ItemOf(dialog, kLoginTask)->btnCollect->Find("Line1");
  engine::Node* line2 = ItemOf(dialog, kLoginTask)->btnCollect->Find("Line2");
  ASSERT_NE(line1, nullptr);
  ASSERT_NE(line2, nullptr);
  // Seconds since the row was made, and where each strip is then: it waits 0.5 s, slides in
  // 1.5 s (Line1 from -210 to 210, Line2 from -170 to 250), rests 1.4 s, and starts over.
  const struct {
    double at;
    float line1, line2;
  } steps[] = {
      {0.4, -210.f, -210.f},  // both wait at the start of the wide strip
      {1.25, 0.f, 40.f},      // half-way
      {2.7, 210.f, 250.f},    // resting at the far end
      {4.15, 0.f, 40.f},      // half-way through the second round
  };
  double now = 0.0;
  for (const auto& step : steps) {
    // Run takes a duration, so each step runs the difference from the last. One round lasts 0.5 +
    // 1.5 + 1.4 = 3.4 s, which puts 4.15 s at 0.75 s into the second slide.
    Run(step.at - now);
    now = step.at;
    // A strip covers 420 in 1.5 s, about 4.7 in a sixtieth of a second, so a tolerance of 8
    // forgives a frame of timing but not a wrong phase.
    EXPECT_NEAR(line1->position().x, step.line1, 8.f) << step.at;
    EXPECT_NEAR(line2->position().x, step.line2, 8.f) << step.at;
  }
}

}  // namespace
