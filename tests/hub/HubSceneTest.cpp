// The hub scene end to end: start-up dialogs, the interstitial on a return, labels and badge,
// every button tapped through the input router, the free coins of a video.
#include <string>
#include <vector>

#include "HubFixture.h"
#include "app/AppScenes.h"
#include "block1010/Data1010Utils.h"
#include "dialogs/DialogCoinBonus.h"
#include "dialogs/DialogParts.h"
#include "dialogs/DialogVote.h"
#include "engine/Scene.h"
#include "engine/views/Label.h"
#include "hub/GameIndex.h"
#include "hub/GameIndexScene.h"
#include "profile/Utils.h"
#include "services/AdsManager.h"
#include "services/CommonUtils.h"
#include "shell/AppScenes.h"
#include "shoot2048/ShootBestScore.h"
#include "ui/CoinItem.h"
#include "ui/MessageDialog.h"

namespace {

using sdk::LocalAdNetwork;

// Runs the hub as a player meets it: a test seeds the in-memory store, launches through the
// loading scene, lets virtual time pass and taps nodes by name. Results are read from the scene's
// nodes, the stored values, the UserData statics and the event logs for sounds, ads, vibrations,
// toasts and opened pages. Stored values have to be in place before Launch, because start-up reads
// them to choose the dialogs and fill the labels. Reading a log empties it, so many tests read one
// just before the action they measure.
class HubSceneTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    RegisterAppScenes();
    engine::E().scenes().Register(SceneController::INDEX_SCENE, &BuildGameIndexScene);
    // A player past the Ball Sort tutorial, so that the app opens on the hub.
    store_.SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, DataBallUtils::GUIDE_LAST_LEVEL);
  }

  // The process starts: the loading scene, then the hub.
  void Launch() {
    engine::E().scenes().LoadScene(SceneController::LOADING_SCENE);
    Settle();
  }
  // Frames until the scene change in progress is over.
  static void Settle() {
    // The loading scene does not count as settled even with no change pending, because it still
    // has to hand over to the hub. The limit of ten frames keeps a stalled change from hanging the
    // test; checks on the scene name then report it.
    for (int i = 0; i < 10; ++i) {
      Frames(1);
      auto& scenes = engine::E().scenes();
      if (!scenes.HasPendingChange() && scenes.ActiveSceneName() != SceneController::LOADING_SCENE) return;
    }
  }
  static GameIndex* Hub() {
    engine::Scene* scene = engine::E().scenes().ActiveScene();
    return scene ? scene->controllerAs<GameIndex>() : nullptr;
  }
  static engine::Node* Find(const char* name) { return engine::E().scenes().ActiveScene()->Find(name); }
  static std::string Text(const char* name) {
    engine::Node* n = Find(name);
    // A missing node gives a readable mismatch in the comparison instead of a null dereference.
    return n ? n->GetComponent<engine::Label>()->text() : "<none>";
  }
  static std::string SceneName() { return engine::E().scenes().ActiveSceneName(); }
  // The day number of the virtual clock's date.
  static int32_t Today() { return static_cast<int32_t>(UserData::TodayDayNumber()); }

  int InterstitialsShown() {
    int n = 0;
    // Counts only the ads logged since the last read, because Events empties the log. Requests
    // that showed nothing are left out.
    for (const auto& e : Events("ads"))
      if (e.value("format", "") == "interstitial" && e.value("shown", false)) ++n;
    return n;
  }
};

// --- start-up ---------------------------------------------------------------------------

TEST_F(HubSceneTest, RatingPromptOpensAloneOnItsLaunchCount) {
  struct Case {
    int launchesBefore;
    int maxCompleteLevel;
    bool voted;
    bool prompt;
  };
  // The current level is the highest completed one plus one.
  const std::vector<Case> cases = {
      {4, 9, false, true},     // 5th launch, level 10
      {4, 8, false, false},    // level 9
      {5, 9, false, false},    // 6th launch
      {10, 40, false, true},   // 11th launch
      {107, 40, false, false}, // 108th launch
      {4, 9, true, false},     // voted
  };
  for (const Case& c : cases) {
    // Each row needs its own fresh process, so the set-up runs again inside the loop. The row's
    // values then replace the defaults, including the completed level that SetUp stores.
    SetUp();
    store_.SetInt(UserData::KEY_APP_OPEN_TIME, c.launchesBefore);
    store_.SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, c.maxCompleteLevel);
    if (c.voted) store_.SetInt(UserData::KEY_VOTED, 1);
    Launch();
    ASSERT_NE(Hub(), nullptr);
    EXPECT_EQ(store_.GetInt(UserData::KEY_APP_OPEN_TIME), c.launchesBefore + 1);
    // Start-up dialogs open after a delay: none is there at 0.35 s, and the chosen one is there
    // 0.1 s later.
    Run(0.35);
    EXPECT_EQ(Find(GameIndex::VOTE_DIALOG_NAME), nullptr);
    EXPECT_EQ(Find(GameIndex::DAILY_DIALOG_NAME), nullptr);
    Run(0.1);
    const std::string label = "launch " + std::to_string(c.launchesBefore + 1) + ", max level " +
                              std::to_string(c.maxCompleteLevel) + (c.voted ? ", voted" : "");
    EXPECT_EQ(Find(GameIndex::VOTE_DIALOG_NAME) != nullptr, c.prompt) << label;
    // A first launch of the day otherwise opens the daily tasks; the prompt wins and leaves the
    // day's first login unhandled.
    EXPECT_EQ(Find(GameIndex::DAILY_DIALOG_NAME) != nullptr, !c.prompt) << label;
    EXPECT_EQ(UserData::firstLoginToday, c.prompt) << label;
    const std::vector<std::string> sounds = Sounds();
    EXPECT_EQ(Count(sounds, AudioManager::CLIP_DIALOG_OPEN), c.prompt ? 1 : 0) << label;
    EXPECT_EQ(Count(sounds, AudioManager::CLIP_QUEST_OPEN), c.prompt ? 0 : 1) << label;
  }
}

TEST_F(HubSceneTest, NewDayOpensDailyTasksOnceThenAReturnAsksForAnInterstitial) {
  // The ads service and a ready interstitial exist before launch, so a missing ad later on can
  // only come from the hub's timing and not from an empty network.
  AdsManager::Create();
  LocalAdNetwork::Instance().SetAvailability(sdk::AdFormat::Interstitial, LocalAdNetwork::Availability::Ready);
  Launch();
  ASSERT_EQ(SceneName(), SceneController::INDEX_SCENE);
  Run(0.45);
  engine::Node* daily = Find(GameIndex::DAILY_DIALOG_NAME);
  ASSERT_NE(daily, nullptr);
  // Opening the daily tasks marks the day's first login as handled, which is why the return to the
  // hub further down opens no dialog.
  EXPECT_FALSE(UserData::firstLoginToday);

  // Closing detaches the list from the dialog layer before it tells the hub.
  Run(0.3);  // in place
  TapNode(DialogParts::CLOSE_NAME);
  Frames(1);
  EXPECT_EQ(Find(GameIndex::DAILY_DIALOG_NAME), nullptr);
  EXPECT_EQ(engine::E().scenes().ActiveScene()->dialogLayer()->ChildCount(), 0u);

  // Past the ads service's first minute, back to the hub from a game.
  clock_->Advance(61.0);
  Events("ads");
  SceneController::GotoGameDrop2048(true);
  Settle();
  SceneController::GotoIndexScene();
  Settle();
  ASSERT_EQ(SceneName(), SceneController::INDEX_SCENE);
  // Arriving at the hub does not show the ad at once; it follows within the next 0.1 s.
  EXPECT_EQ(InterstitialsShown(), 0);
  Run(0.1);
  EXPECT_EQ(InterstitialsShown(), 1);
  // Well past the 0.45 s by which a start-up dialog would have opened.
  Run(1.0);
  EXPECT_EQ(Find(GameIndex::DAILY_DIALOG_NAME), nullptr);
  EXPECT_EQ(Find(GameIndex::VOTE_DIALOG_NAME), nullptr);
}

TEST_F(HubSceneTest, SameDayFirstStartOpensNothing) {
  // With today's number already stored, this launch is not the day's first login, and the launch
  // count of a fresh store brings no rating prompt either.
  store_.SetString(UserData::KEY_LOGIN_DAYS, std::to_string(Today()));
  Launch();
  Run(1.0);
  EXPECT_EQ(Find(GameIndex::DAILY_DIALOG_NAME), nullptr);
  EXPECT_EQ(Find(GameIndex::VOTE_DIALOG_NAME), nullptr);
}

// --- labels, badge, automation ------------------------------------------------------------

TEST_F(HubSceneTest, LabelsShowProgressAndBestScores) {
  store_.SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, 11);
  store_.SetInt(Data1010Utils::KEY_1010_BEST, 2450);
  store_.SetInt(ShootBestScore::Key(), 777);
  store_.SetInt(UserData::KEY_COIN, 1234);
  Launch();
  // Pins the stored key name: under a different name, best scores already saved would no longer be
  // found.
  EXPECT_EQ(ShootBestScore::Key(), "KEY_BEST_Shoot_2048");
  EXPECT_EQ(Text("ballLevelText"), "Level 12");
  EXPECT_EQ(Text("bestScore1010"), "2450");
  EXPECT_EQ(Text("bestScoreShoot2048"), "777");
  EXPECT_EQ(Text(CoinItem::AMOUNT_TEXT_NAME), "1234");
  const nlohmann::json state = Hub()->AutomationStateJson();
  EXPECT_EQ(state["coins"], 1234);
  EXPECT_EQ(state["level"], 12);
  EXPECT_EQ(state["readyTasks"], 1);  // the new day's login
}

TEST_F(HubSceneTest, BadgeCountsReadyDailyTasks) {
  // The day is already recorded, so the stored task state stands.
  store_.SetString(UserData::KEY_LOGIN_DAYS, std::to_string(Today()));
  // Task 1 is the daily login. Marked as collected, it no longer counts as ready, so the badge
  // starts hidden.
  store_.SetInt(DailyTaskUtils::TaskDataKey(1), DailyTaskUtils::FLAG_COLLECTED);
  Launch();
  engine::Node* badge = Find("roundCorner");
  ASSERT_NE(badge, nullptr);
  EXPECT_FALSE(badge->ActiveInHierarchy());

  // Ten levels complete tasks 2 and 3, while task 4 needs more and reports its progress of 10.
  // With task 1 collected, that leaves two ready tasks for the badge.
  for (int i = 0; i < 10; ++i) DailyTaskUtils::AddDailyLevelComplete();
  // The levels were added behind the hub's back, so the badge has to be refreshed by hand, as a
  // dialog would do through the callback.
  Hub()->RefreshDailyProgress();
  EXPECT_TRUE(badge->ActiveInHierarchy());
  EXPECT_EQ(Text("questDoneText"), "2");
  const nlohmann::json state = Hub()->AutomationStateJson();
  EXPECT_EQ(state["readyTasks"], 2);
  // Per task: collected today, ready, or still running with its progress.
  EXPECT_EQ(state["tasks"]["1"]["status"], "COMPLETE");
  EXPECT_EQ(state["tasks"]["2"]["status"], "READY");
  EXPECT_EQ(state["tasks"]["3"]["status"], "READY");
  EXPECT_EQ(state["tasks"]["4"]["status"], "NOT_COMPLETE");
  EXPECT_EQ(state["tasks"]["4"]["progress"], 10);
}

// --- buttons ------------------------------------------------------------------------------

TEST_F(HubSceneTest, GameButtonsOpenTheirGames) {
  store_.SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, 6);
  // The day counts as begun, so no daily dialog opens over the game buttons.
  store_.SetString(UserData::KEY_LOGIN_DAYS, std::to_string(Today()));
  Launch();
  // The restore pointer names the start argument that the button must set; null marks Ball Sort,
  // which is given a level instead. With 6 levels completed, that level is 7.
  struct Case {
    const char* button;
    const char* scene;
    const bool* restore;
  };
  const std::vector<Case> cases = {
      {"BallSort", SceneController::GAME_BALL_SORT, nullptr},
      {"Block1010", SceneController::GAME_1010, &SceneController::START_ARGS.restore},
      {"Shoot2048", SceneController::GAME_SHOOT_2048, &SceneController::START_ARGS.restore},
      {"Drop2048", SceneController::GAME_DROP2048_SCENE, &SceneController::START_ARGS.restore},
  };
  for (const Case& c : cases) {
    Run(0.5);  // the cards have popped in
    Sounds();
    TapNode(c.button);
    // Ball Sort opens at the level reached (the game takes the parameter when it starts).
    if (!c.restore) {
      EXPECT_EQ(SceneController::START_ARGS.level, 7);
    }
    Settle();
    EXPECT_EQ(SceneName(), c.scene) << c.button;
    EXPECT_EQ(Count(Sounds(), AudioManager::CLIP_CLICK), 1) << c.button;
    if (c.restore) {
      EXPECT_TRUE(*c.restore) << c.button;
    }
    // Every button is tried from a newly loaded hub, so the next round looks its node up in the
    // new scene.
    SceneController::GotoIndexScene();
    Settle();
    ASSERT_EQ(SceneName(), SceneController::INDEX_SCENE);
  }
}

TEST_F(HubSceneTest, VibrateButtonTurnsVibrationOnAndVibratesOnce) {
  store_.SetInt(UserData::KEY_VIBRATE, 0);
  Launch();
  engine::Node* on = Find("btnVibrate")->Find(GameIndex::SWITCH_ON);
  EXPECT_FALSE(on->ActiveInHierarchy());
  Events("vibrations");

  TapNode("btnVibrate");
  EXPECT_TRUE(UserData::vibrateEnable);
  EXPECT_EQ(store_.GetInt(UserData::KEY_VIBRATE), 1);
  EXPECT_TRUE(on->ActiveInHierarchy());
  const auto vibrations = Events("vibrations");
  ASSERT_EQ(vibrations.size(), 1u);
  // The single pulse must have the short length, and it comes only on switching on; the second tap
  // below leaves the log empty.
  EXPECT_EQ(vibrations[0], CommonUtils::VIBRATE_SHORT_MS);

  TapNode("btnVibrate");
  EXPECT_FALSE(UserData::vibrateEnable);
  EXPECT_FALSE(on->ActiveInHierarchy());
  EXPECT_TRUE(Events("vibrations").empty());
}

TEST_F(HubSceneTest, SoundButtonClicksOnlyWhenTurnedOn) {
  Launch();
  engine::Node* button = Find("btnSound");
  Sounds();
  TapNode("btnSound");
  EXPECT_FALSE(UserData::soundEnable);
  EXPECT_EQ(store_.GetInt(UserData::KEY_SOUND), 0);
  EXPECT_FALSE(button->Find(GameIndex::SWITCH_ON)->ActiveInHierarchy());
  EXPECT_TRUE(button->Find(GameIndex::SWITCH_OFF)->ActiveInHierarchy());
  // The setting is already off when the click would sound, so turning sound off is silent, while
  // turning it on again is heard once.
  EXPECT_EQ(Count(Sounds(), AudioManager::CLIP_CLICK), 0);

  TapNode("btnSound");
  EXPECT_TRUE(UserData::soundEnable);
  EXPECT_TRUE(button->Find(GameIndex::SWITCH_ON)->ActiveInHierarchy());
  EXPECT_FALSE(button->Find(GameIndex::SWITCH_OFF)->ActiveInHierarchy());
  EXPECT_EQ(Count(Sounds(), AudioManager::CLIP_CLICK), 1);
}

TEST_F(HubSceneTest, DailyAndRateButtonsOpenTheirDialogsAtOnce) {
  store_.SetString(UserData::KEY_LOGIN_DAYS, std::to_string(Today()));
  Launch();
  // Lets the start-up delay pass, so that a dialog found below was opened by the tap.
  Run(0.5);
  Sounds();
  TapNode("DailyTask");
  engine::Node* daily = Find(GameIndex::DAILY_DIALOG_NAME);
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(Count(Sounds(), AudioManager::CLIP_QUEST_OPEN), 1);
  // One row per task, with its state today.
  EXPECT_EQ(daily->Find("Item0")->Find("Desc")->GetComponent<engine::Label>()->text(), "Login Today");
  // The double spaces are part of the expected text. Rows count from 0 and tasks from 1, so Item1
  // shows task 2, with its goal of 5 levels.
  EXPECT_EQ(daily->Find("Item1")->Find("Desc")->GetComponent<engine::Label>()->text(),
            "Complete  5  levels  of  Zandrel");
  EXPECT_EQ(daily->Find("Item1")->Find("ProgressText")->GetComponent<engine::Label>()->text(), "0/5");
  EXPECT_NE(daily->Find("Item4"), nullptr);
  // Entering from the left of the screen, on real time.
  engine::Node* panel = daily->FindChild(DialogParts::PANEL_NAME);
  EXPECT_LT(panel->position().x, -LayoutUtils::RealWidth() * 0.5f);
  // With game time stopped, the panel can only reach its place if its entrance runs on real time.
  // The scale goes back to 1 afterwards for the rest of the test.
  engine::E().time().SetTimeScale(0.f);
  Run(0.3);
  EXPECT_NEAR(panel->position().x, 0.f, 1e-3f);
  engine::E().time().SetTimeScale(1.f);
  TapNode(DialogParts::CLOSE_NAME);
  Frames(1);
  EXPECT_EQ(Find(GameIndex::DAILY_DIALOG_NAME), nullptr);

  TapNode("Rate");
  engine::Node* vote = Find(GameIndex::VOTE_DIALOG_NAME);
  ASSERT_NE(vote, nullptr);
  EXPECT_EQ(Count(Sounds(), AudioManager::CLIP_DIALOG_OPEN), 1);
  Run(0.3);
  EXPECT_NEAR(vote->FindChild(DialogParts::PANEL_NAME)->position().y, DialogVote::REST_POSITION.y, 1e-3f);
  // Rating opens the store page, records the vote and closes.
  Events("opened");
  TapNode(DialogVote::RATE_NAME);
  Frames(1);
  EXPECT_EQ(Find(GameIndex::VOTE_DIALOG_NAME), nullptr);
  EXPECT_TRUE(UserData::IsVoted());
  // Exactly one page may open; the log was emptied just before the tap.
  EXPECT_EQ(Events("opened").size(), 1u);
}

TEST_F(HubSceneTest, LeaderboardButtonOpensTheLeaderboards) {
  Launch();
  Sounds();
  Events("opened");
  // The first tap may only sign in; a signed-in tap opens the board.
  TapNode("Leaderboard");
  TapNode("Leaderboard");
  EXPECT_EQ(Count(Sounds(), AudioManager::CLIP_CLICK), 2);
  bool opened = false;
  // One matching entry from either tap is enough, because the first tap may have gone to signing
  // in. The click sound, by contrast, is expected from both taps.
  for (const auto& e : Events("opened")) opened |= e.value("what", "") == "leaderboards";
  EXPECT_TRUE(opened);
}

TEST_F(HubSceneTest, WatchButtonWithoutAVideoSaysSo) {
  AdsManager::Create();
  // Set before launch, so that no rewarded video is ready when the button is tapped.
  LocalAdNetwork::Instance().SetAvailability(sdk::AdFormat::Rewarded, LocalAdNetwork::Availability::Unready);
  Launch();
  Sounds();
  TapNode("Watch4Gems");
  Frames(1);
  EXPECT_EQ(Count(Sounds(), AudioManager::CLIP_CLICK), 1);
  EXPECT_EQ(Hub()->views().messageDialog->msgText->text(), GameIndex::ADS_NOT_READY);
  // The scene's own toast is on the record as the system toast is.
  EXPECT_EQ(Events("toasts"), std::vector<nlohmann::json>{GameIndex::ADS_NOT_READY});
  EXPECT_FLOAT_EQ(Hub()->views().messageDialog->dialogTrans->alpha(), 1.f);
  // The starting balance is untouched: without a video there is no payout.
  EXPECT_EQ(UserData::coinAmount, 300);
}

TEST_F(HubSceneTest, WatchedVideoPaysAHundredCoinsWithTheGems) {
  AdsManager::Create();
  LocalAdNetwork::Instance().SetAvailability(sdk::AdFormat::Rewarded, LocalAdNetwork::Availability::Ready);
  Launch();
  // Gives the ads service time to have its rewarded video ready, which the next line requires
  // before the tap.
  Frames(2);
  ASSERT_TRUE(AdsManager::IsRewardedAdReady());
  TapNode("Watch4Gems");
  ASSERT_TRUE(LocalAdNetwork::Instance().IsShowing());
  ASSERT_TRUE(LocalAdNetwork::Instance().FinishRewarded());
  // The payout does not start the moment the video ends: the dialog is still absent after 0.15 s
  // and present by 0.25 s.
  Run(0.15);
  EXPECT_EQ(Find(DialogCoinBonus::NODE_NAME), nullptr);
  Run(0.1);
  ASSERT_NE(Find(DialogCoinBonus::NODE_NAME), nullptr);
  Sounds();
  // Long enough for all eight gems of a 100 coin bonus, the last of which lands 2.15 s after the
  // dialog opens, and for the dialog to remove itself.
  Run(2.5);
  EXPECT_EQ(UserData::coinAmount, 400);
  EXPECT_EQ(Text(CoinItem::AMOUNT_TEXT_NAME), "400");
  EXPECT_EQ(Find(DialogCoinBonus::NODE_NAME), nullptr);
  EXPECT_EQ(Count(Sounds(), AudioManager::CLIP_COIN_GET), 8);
  EXPECT_EQ(Hub()->AutomationStateJson()["coins"], 400);
}

}  // namespace
