// The day boundary of the daily tasks while the app runs: midnight changes nothing by itself;
// the next pass through the loading scene records the new day and starts the tasks afresh.
#include "DialogsFixture.h"

namespace {

class DayChangeTest : public DialogsTest {
 protected:
  // The app as the entry point starts it, run until the loading scene has handed over.
  static void StartAppAndSettle() {
    RegisterAppScenes();
    StartApp();
    SettleScene();
  }
  static void SettleScene() {
    for (int i = 0; i < 10; ++i) {
      Frames(1);
      auto& scenes = engine::E().scenes();
      if (!scenes.HasPendingChange() && scenes.ActiveSceneName() != SceneController::LOADING_SCENE) return;
    }
  }
  static std::string Scene() { return engine::E().scenes().ActiveSceneName(); }
};

TEST_F(DayChangeTest, ADayChangeWhileTheAppRunsTakesEffectAtTheNextSceneChange) {
  // A player past the Ball Sort tutorial, so the app opens on the hub.
  store_.SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, DataBallUtils::GUIDE_LAST_LEVEL);
  UserData::ResetForTests();
  StartAppAndSettle();
  ASSERT_EQ(Scene(), SceneController::INDEX_SCENE);
  ASSERT_EQ(UserData::GetTotalLoginDays(), 1);

  DailyTaskUtils::OnTaskComplete(1);
  for (int i = 0; i < 5; ++i) DailyTaskUtils::AddDailyLevelComplete();
  ASSERT_EQ(DailyTaskUtils::GetReadyTaskCount(), 1);

  // Midnight UTC passes while the hub stays open: yesterday's tasks stand.
  clock_->Set(kStart + kDay + 60.0);
  Run(2.0);
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(1), DailyTaskStatus::COMPLETE);
  EXPECT_EQ(DailyTaskUtils::GetDailyLevelComplete(), 5);
  EXPECT_EQ(UserData::GetTotalLoginDays(), 1);

  // The next change of scene goes through the loading scene, which records the new day.
  SceneController::GotoIndexScene();
  SettleScene();
  ASSERT_EQ(Scene(), SceneController::INDEX_SCENE);
  EXPECT_EQ(UserData::GetTotalLoginDays(), 2);
  EXPECT_TRUE(UserData::firstLoginToday);
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(1), DailyTaskStatus::READY);
  EXPECT_EQ(DailyTaskUtils::GetDailyLevelComplete(), 0);
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 1) << "the login task alone";

  // Another change the same day starts nothing afresh.
  DailyTaskUtils::AddDailyLevelComplete();
  SceneController::GotoIndexScene();
  SettleScene();
  EXPECT_EQ(UserData::GetTotalLoginDays(), 2);
  EXPECT_FALSE(UserData::firstLoginToday);
  EXPECT_EQ(DailyTaskUtils::GetDailyLevelComplete(), 1);
}

}  // namespace
