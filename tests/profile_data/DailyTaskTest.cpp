/*
 * Exercises the daily tasks: their table, their status as counts grow, collecting them, and the
 * fresh start of a new day. Apart from the table test, each test first loads the holders and
 * records a login, because a successful LoginToday() is what opens a day. Level and video counts
 * then move tasks from NOT_COMPLETE to READY, and OnTaskComplete() collects them. The virtual
 * clock changes the day, and Restart() drops the static state so that later reads depend on the
 * store.
 */
#include <gtest/gtest.h>

#include "PlayerDataFixture.h"

class DailyTaskTest : public PlayerDataTest {
 protected:
  // The first wake of a day: load and record the login.
  void WakeOnNewDay() {
    Load();
    // A failed ASSERT_TRUE returns from this helper only; the calling test carries on.
    ASSERT_TRUE(UserData::LoginToday());
  }
  // Adds to the day's running count instead of setting it: 4 followed by 1 makes 5.
  static void CompleteLevels(int n) {
    for (int i = 0; i < n; ++i) DailyTaskUtils::AddDailyLevelComplete();
  }
};

// Needs no Load(), since the table and its texts do not depend on player data. The double spaces
// belong to the expected text.
TEST_F(DailyTaskTest, TableAndDescriptions) {
  EXPECT_EQ(DailyTaskUtils::GetAllTaskIDs(), (std::vector<int32_t>{1, 2, 3, 4, 100}));
  EXPECT_EQ(DailyTaskUtils::GetTaskDesc(1), "Login Today");
  EXPECT_EQ(DailyTaskUtils::GetTaskDesc(2), "Complete  5  levels  of  Zandrel");
  EXPECT_EQ(DailyTaskUtils::GetTaskDesc(4), "Complete  20  levels  of  Zandrel");
  EXPECT_EQ(DailyTaskUtils::GetTaskDesc(100), "Watch a Video");
  // An unknown id reads as the first row.
  EXPECT_EQ(DailyTaskUtils::GetTaskInfo(7).tid, 1);
  EXPECT_EQ(DailyTaskUtils::GetTaskDesc(7), "Login Today");
  EXPECT_EQ(DailyTaskUtils::GetTypeDesc({9, static_cast<DailyTaskType>(9), 1, 1}), "");
}

TEST_F(DailyTaskTest, ANewDayShowsOnlyTheLoginTaskReady) {
  WakeOnNewDay();
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 1);
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(1), DailyTaskStatus::READY);
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(2), DailyTaskStatus::NOT_COMPLETE);
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(100), DailyTaskStatus::NOT_COMPLETE);
  EXPECT_EQ(DailyTaskUtils::GetTaskProgress(1), 1);
}

TEST_F(DailyTaskTest, LevelTasksBecomeReadyAtTheirCounts) {
  WakeOnNewDay();
  CompleteLevels(4);
  // Four levels are one short of task 2, so the login task is still the only one ready.
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 1);
  CompleteLevels(1);
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(2), DailyTaskStatus::READY);
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 2);

  // Puts the level count back to 0, so the next ten levels give 10 and not 15. The login task is
  // ready again too, which makes three with tasks 2 and 3.
  DailyTaskUtils::ResetAllDailyTask();
  CompleteLevels(10);  // tasks 2 and 3 together
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 3);
  EXPECT_EQ(DailyTaskUtils::GetTaskProgress(4), 10);
  EXPECT_EQ(store_.GetInt(DailyTaskUtils::KEY_DAILY_SORT_COMPLETE), 10);
}

TEST_F(DailyTaskTest, CollectingClosesATaskForTheDayAndSurvivesARestart) {
  WakeOnNewDay();
  CompleteLevels(5);
  DailyTaskUtils::OnTaskComplete(1);
  DailyTaskUtils::OnTaskComplete(2);
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(1), DailyTaskStatus::COMPLETE);
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(2), DailyTaskStatus::COMPLETE);
  EXPECT_FALSE(DailyTaskUtils::IsTaskReady(1));
  // Collected tasks no longer count as ready, and five levels are too few for task 3.
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 0);
  EXPECT_EQ(store_.GetInt("KEY_DAILY_TASK_DATA_1"), 1);
  EXPECT_EQ(store_.GetInt("KEY_DAILY_TASK_DATA_2"), 1);

  // Same day, new process: still collected, the count kept.
  Restart();
  // The day is already in the stored login list, so no reset runs and the collected marks stay.
  EXPECT_FALSE(UserData::LoginToday());
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(1), DailyTaskStatus::COMPLETE);
  EXPECT_EQ(DailyTaskUtils::GetDailyLevelComplete(), 5);

  // Next day: everything open again.
  clock_->Advance(kDay);
  Restart();
  EXPECT_TRUE(UserData::LoginToday());
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 1);
  for (int32_t tid : DailyTaskUtils::GetAllTaskIDs()) {
    // The fallback of -1 tells a stored 0 from a missing key, so the reset must really have
    // written each mark.
    EXPECT_EQ(store_.GetInt(DailyTaskUtils::TaskDataKey(tid), -1), 0) << tid;
  }
  EXPECT_EQ(store_.GetInt("DAILY_SORT_COMPLETE_", -1), 0);
  EXPECT_EQ(store_.GetInt("KEY_DAILY_AD_WATCH", -1), 0);
}

TEST_F(DailyTaskTest, TheVideoTaskCanBeCollectedAgainAfterEachVideo) {
  WakeOnNewDay();
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(DailyTaskUtils::GetTaskStatus(100), DailyTaskStatus::NOT_COMPLETE);
    DailyTaskUtils::AddDailyAdWatchTime();
    EXPECT_EQ(DailyTaskUtils::GetTaskProgress(100), 1);
    EXPECT_EQ(DailyTaskUtils::GetTaskStatus(100), DailyTaskStatus::READY);
    // Collecting the video task uses up the watch count and leaves its mark at 0, where tasks 1
    // and 2 store 1. That is why each round starts at NOT_COMPLETE again.
    DailyTaskUtils::OnTaskComplete(100);
    EXPECT_EQ(DailyTaskUtils::GetDailyAdWatchTime(), 0);
    EXPECT_EQ(store_.GetInt("KEY_DAILY_TASK_DATA_100", -1), 0);
  }
}

TEST_F(DailyTaskTest, ADayChangeWhileRunningWaitsForTheNextLoginCheck) {
  WakeOnNewDay();
  DailyTaskUtils::OnTaskComplete(1);
  clock_->Advance(kDay);
  // Nothing happens at midnight by itself ...
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(1), DailyTaskStatus::COMPLETE);
  // ... the next scene change's check starts the new day.
  EXPECT_TRUE(UserData::LoginToday());
  // Task 1 was collected the day before; the successful login check cleared its mark.
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(1), DailyTaskStatus::READY);
}
