// The dialogs every scene shares: how they all come in, the options dialog and its switches,
// the rating prompt, the watch-a-video-for-coins dialog and the marching border.
#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "dialogs/DialogDailyTask.h"
#include "dialogs/DialogOptions.h"
#include "dialogs/DialogParts.h"
#include "dialogs/DialogVote.h"
#include "dialogs/DialogWatchAd.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "profile/Utils.h"
#include "services/CommonUtils.h"
#include "ui/BorderAnimationSc.h"

namespace {

class CommonDialogsTest : public DialogsTest {
 protected:
  // Null when the dialog is not there, so callers check the result before using it. The panel is
  // looked up under the dialog's own node because the dialogs share one panel name.
  static engine::Node* PanelOf(const char* dialogName) {
    engine::Node* dialog = engine::E().FindTopmost(dialogName);
    return dialog ? dialog->FindChild(DialogParts::PANEL_NAME) : nullptr;
  }
  static bool Alive(const char* name) { return engine::E().Find(name) != nullptr; }
  // Counts the store pages opened since the last call, because reading events of a kind takes them
  // out of the log. An event without a "what" reads as empty and adds nothing.
  int StoreOpened() {
    int n = 0;
    for (const auto& e : Events(CommonUtils::EVENT_OPENED)) n += e.value("what", "") == "store";
    return n;
  }
};

TEST_F(CommonDialogsTest, EveryDialogEntersFromTheLeftWithAnOvershootOnRealTime) {
  // One row for each dialog: its node name, how to open it, where its panel comes to rest and the
  // panel's width, which gives the waiting place. DialogOptions has two rows, one for each name it
  // can be opened under.
  const struct {
    const char* name;
    std::function<void(IGameCallback*)> open;
    engine::Vec2 rest;
    float width;
  } cases[] = {
      {"DailyDialog", [](IGameCallback* cb) { DialogDailyTask::Create(DialogLayer(), cb); },
       DialogDailyTask::REST_POSITION, DialogDailyTask::PANEL_SIZE.x},
      {"OptionDialog",
       [](IGameCallback* cb) { DialogOptions::Create(DialogLayer(), cb, DialogOptions::OPTION_DIALOG_NAME); },
       DialogOptions::REST_POSITION, DialogOptions::PANEL_SIZE.x},
      {"OptionsDialog",
       [](IGameCallback* cb) { DialogOptions::Create(DialogLayer(), cb, DialogOptions::OPTIONS_DIALOG_NAME); },
       DialogOptions::REST_POSITION, DialogOptions::PANEL_SIZE.x},
      {"VoteDialog", [](IGameCallback*) { DialogVote::Create(DialogLayer()); }, {0.f, 120.f},
       DialogVote::PANEL_SIZE.x},
      {"DialogWatchAd", [](IGameCallback* cb) { DialogWatchAd::Create(DialogLayer())->OnShow(cb); }, {0.f, 220.f},
       DialogWatchAd::PANEL_SIZE.x},
  };
  for (const auto& c : cases) {
    // Each dialog gets a fresh game. These calls come on top of the pair GoogleTest makes round
    // the whole test, so the fixture's SetUp and TearDown must bear being repeated.
    SetUp();
    RecordingController* cb = OpenScene();
    // A paused game: the entrance runs all the same.
    engine::E().time().SetTimeScale(0.f);
    c.open(cb);
    engine::Node* panel = PanelOf(c.name);
    ASSERT_NE(panel, nullptr) << c.name;
    // Half the screen plus half the panel puts the panel's right edge exactly on the screen's left
    // edge. For a screen 1080 wide and a panel of 800 that is -(540 + 400) = -940, with the right
    // edge at -540.
    const float offLeft = -(LayoutUtils::RealWidth() * 0.5f + c.width * 0.5f);
    EXPECT_FLOAT_EQ(panel->position().x, offLeft) << c.name << ": waits outside the screen";
    EXPECT_FLOAT_EQ(panel->position().y, c.rest.y) << c.name;
    EXPECT_LT(panel->position().x + c.width * 0.5f, -LayoutUtils::RealWidth() * 0.5f + 1.f) << c.name;
    // The overshoot shows only on the way, so the furthest point is gathered frame by frame; the
    // final position alone would miss it.
    float furthest = panel->position().x;
    // Fifteen frames make up the 0.25 s of the entrance, at 60 frames a second. The time scale is
    // 0 all along, so a panel moved by game time would still be at its start.
    for (int i = 0; i < 15; ++i) {
      Frames(1);
      furthest = std::max(furthest, panel->position().x);
    }
    EXPECT_GT(furthest, c.rest.x + 1.f) << c.name << ": overshoots its place";
    EXPECT_FLOAT_EQ(panel->position().x, c.rest.x) << c.name << ": at rest after 0.25 s";
    EXPECT_FLOAT_EQ(panel->position().y, c.rest.y) << c.name;
    engine::Node* backdrop = engine::E().FindTopmost(c.name)->FindChild(DialogParts::BACKDROP_NAME);
    EXPECT_FLOAT_EQ(backdrop->alpha(), 1.f) << c.name;
    TearDown();
  }
}

TEST_F(CommonDialogsTest, ABackdropKeepsPressesFromTheSceneBeneath) {
  OpenScene();
  int sceneClicks = 0;
  engine::Node* under = engine::E().scenes().ActiveScene()->root()->AddChild("Under");
  // Large enough to lie under the tested corner, so a press that got through the backdrop would be
  // counted.
  under->SetSize({2000.f, 3000.f});
  under->AddComponent<engine::Button>()->AddOnClick([&] { ++sceneClicks; });
  DialogVote::Create(DialogLayer());
  Run(0.5);
  engine::Node* backdrop = engine::E().FindTopmost("VoteDialog")->FindChild(DialogParts::BACKDROP_NAME);
  // Measured from the centre, so 0.45 of the width and height lies just inside the screen's edge
  // and away from the panel: at a width of 1080, x is -486 and the edge is at -540.
  const engine::Vec2 corner{-LayoutUtils::RealWidth() * 0.45f, -LayoutUtils::RealHeight() * 0.45f};
  EXPECT_EQ(engine::E().PointerTargetAt(corner), backdrop->GetComponent<engine::Image>());
  const engine::Vec2 screen = engine::E().canvas().DesignToScreen(corner);
  // A full click, down and up on the same point with a frame after each, since a press without a
  // release might count for nothing in any case.
  engine::E().input().PointerDown(screen);
  Frames(1);
  engine::E().input().PointerUp(screen);
  Frames(1);
  EXPECT_EQ(sceneClicks, 0);
}

// --- options ------------------------------------------------------------------------------

TEST_F(CommonDialogsTest, SoundOffPlaysNoClickAndSoundOnPlaysOne) {
  OpenScene();
  DialogOptions* dialog = DialogOptions::Create(DialogLayer(), nullptr, DialogOptions::OPTION_DIALOG_NAME);
  Run(0.5);
  // Reads both faces together, so a state in which the two are shown at once, or neither, fails as
  // well.
  const auto faces = [&] {
    return std::make_pair(dialog->soundBtn->FindChild("On")->active(), dialog->soundBtn->FindChild("Off")->active());
  };
  EXPECT_EQ(faces(), std::make_pair(true, false));
  // Reading empties the log of this kind. The result is dropped so that the counts below begin at
  // the first tap.
  Events("sounds");

  TapNode(DialogOptions::SOUND_NAME);
  EXPECT_FALSE(UserData::soundEnable);
  EXPECT_EQ(Utils::GetStoredInt(UserData::KEY_SOUND, -1), UserData::FLAG_OFF);
  EXPECT_EQ(faces(), std::make_pair(false, true));
  // The new setting holds before the click would be played, so switching off is already silent
  // while switching on below is heard.
  EXPECT_EQ(CountSound(AudioManager::CLIP_CLICK), 0);

  TapNode(DialogOptions::SOUND_NAME);
  EXPECT_TRUE(UserData::soundEnable);
  EXPECT_EQ(faces(), std::make_pair(true, false));
  EXPECT_EQ(CountSound(AudioManager::CLIP_CLICK), 1);
}

TEST_F(CommonDialogsTest, VibrationOffIsNotFeltAndVibrationOnGivesOneMediumVibration) {
  OpenScene();
  DialogOptions* dialog = DialogOptions::Create(DialogLayer(), nullptr, DialogOptions::OPTIONS_DIALOG_NAME);
  Run(0.5);
  Events("vibrations");
  TapNode(DialogOptions::VIBRATE_NAME);
  EXPECT_FALSE(UserData::vibrateEnable);
  EXPECT_FALSE(dialog->vibrateBtn->FindChild("On")->active());
  EXPECT_TRUE(dialog->vibrateBtn->FindChild("Off")->active());
  // As with the sound, the switch takes effect first: the tap that turns vibration off gives none
  // itself.
  EXPECT_TRUE(Events("vibrations").empty());

  TapNode(DialogOptions::VIBRATE_NAME);
  EXPECT_TRUE(UserData::vibrateEnable);
  // Kept in a variable because a second read would find the events gone.
  const auto felt = Events("vibrations");
  ASSERT_EQ(felt.size(), 1u);
  EXPECT_EQ(felt[0].get<int>(), CommonUtils::VIBRATE_MEDIUM_MS);
}

TEST_F(CommonDialogsTest, TheOptionsShowTheStoredSwitchesWhenOpened) {
  // Set before the scene and the dialog exist, so the faces can only come from the saved state.
  // Vibration is left alone and has to show as on.
  UserData::SetSoundEnable(false);
  OpenScene();
  DialogOptions* dialog = DialogOptions::Create(DialogLayer(), nullptr, DialogOptions::OPTION_DIALOG_NAME);
  Frames(1);
  EXPECT_FALSE(dialog->soundBtn->FindChild("On")->active());
  EXPECT_TRUE(dialog->soundBtn->FindChild("Off")->active());
  EXPECT_TRUE(dialog->vibrateBtn->FindChild("On")->active());
}

TEST_F(CommonDialogsTest, OptionsRestartHomeRateMusicAndClose) {
  RecordingController* cb = OpenScene();
  DialogOptions::Create(DialogLayer(), cb, DialogOptions::OPTION_DIALOG_NAME);
  Run(0.5);
  Events("sounds");

  TapNode(DialogOptions::RESTART_NAME);
  EXPECT_EQ(cb->restarts, 1);
  EXPECT_TRUE(Alive("OptionDialog")) << "restart leaves the dialog to the scene";

  TapNode(DialogOptions::MUSIC_NAME);
  EXPECT_EQ(CountSound(AudioManager::CLIP_CLICK), 1) << "the restart's click only";

  TapNode(DialogOptions::RATE_NAME);
  EXPECT_EQ(StoreOpened(), 1);
  EXPECT_TRUE(UserData::IsVoted());

  TapNode(DialogOptions::HOME_NAME);
  // The scene to go to is only noted in a static, so it can be read here without waiting for any
  // change of scene.
  EXPECT_EQ(SceneController::TARGET_SCENE, SceneController::INDEX_SCENE);
  // The earlier count took the restart's click out of the log, so these two are from the rate and
  // home buttons. Reading the store events in between left the sounds in place.
  EXPECT_EQ(CountSound(AudioManager::CLIP_CLICK), 2);
}

TEST_F(CommonDialogsTest, OptionsCloseLeavesTheLayerThenTellsTheScene) {
  RecordingController* cb = OpenScene();
  DialogOptions::Create(DialogLayer(), cb, DialogOptions::OPTIONS_DIALOG_NAME);
  Run(0.5);
  Events("sounds");
  TapNode("Close");
  EXPECT_EQ(CountSound(AudioManager::CLIP_CLICK), 1);
  EXPECT_EQ(cb->closed, 1);
  // The controller notes how many dialogs are on the layer at the moment it is called. Zero proves
  // the order: the dialog is taken off first and the scene is told afterwards.
  EXPECT_EQ(cb->dialogsOnLayerWhenClosed, 0);
  EXPECT_FALSE(Alive("OptionsDialog"));
}

TEST_F(CommonDialogsTest, LevelsThemesAndQuestReachBallSortAndNothingElsewhere) {
  const struct {
    const char* button;
    const char* call;
  } buttons[] = {{"Levels", "levels"}, {"Themes", "themes"}, {"Quest", "daily"}};
  for (const auto& b : buttons) {
    SetUp();
    // The cast is unchecked and holds only because OpenScene(true) makes a Ball Sort controller;
    // the scene opened with false further down must not be cast like this.
    auto* ballSort = static_cast<BallSortController*>(OpenScene(true));
    DialogOptions::Create(DialogLayer(), ballSort, DialogOptions::OPTION_DIALOG_NAME);
    Run(0.5);
    TapNode(b.button);
    EXPECT_EQ(ballSort->calls, std::vector<std::string>{b.call}) << b.button;
    EXPECT_FALSE(Alive("OptionDialog")) << b.button << ": the dialog goes";
    EXPECT_EQ(ballSort->closed, 0) << b.button << ": without calling back";
    TearDown();

    SetUp();
    RecordingController* other = OpenScene(false);
    DialogOptions* dialog = DialogOptions::Create(DialogLayer(), other, DialogOptions::OPTIONS_DIALOG_NAME);
    Run(0.5);
    TapNode(b.button);
    // The handlers are also called directly, so the result does not hang on whether the tap found
    // a button. All three run for each button, and the dialog must outlive them.
    dialog->OnClickLevels();
    dialog->OnClickThemes();
    dialog->OnClickQuest();
    Frames(1);
    EXPECT_TRUE(Alive("OptionsDialog")) << b.button << ": nothing happens without Ball Sort";
    EXPECT_EQ(other->closed, 0) << b.button;
    TearDown();
  }
}

// --- the rating prompt --------------------------------------------------------------------

TEST_F(CommonDialogsTest, RateOpensTheStorePageRecordsTheVoteAndCloses) {
  OpenScene();
  DialogVote::Create(DialogLayer());
  Run(0.5);
  Events("sounds");
  TapNode(DialogVote::RATE_NAME);
  EXPECT_EQ(StoreOpened(), 1);
  EXPECT_TRUE(UserData::IsVoted());
  EXPECT_EQ(CountSound(AudioManager::CLIP_CLICK), 1);
  EXPECT_FALSE(Alive("VoteDialog"));
}

TEST_F(CommonDialogsTest, ClosingTheRatingPromptOpensNothing) {
  OpenScene();
  DialogVote::Create(DialogLayer());
  Run(0.5);
  Events("sounds");
  TapNode("Close");
  EXPECT_EQ(CountSound(AudioManager::CLIP_CLICK), 1);
  EXPECT_EQ(StoreOpened(), 0);
  // Closing is not a vote, so the player still counts as not having rated.
  EXPECT_FALSE(UserData::IsVoted());
  EXPECT_FALSE(Alive("VoteDialog"));
}

TEST_F(CommonDialogsTest, TheRateButtonShinesWithTheDistancesAndTimesOfThePrompt) {
  OpenScene();
  DialogVote* dialog = DialogVote::Create(DialogLayer());
  engine::Node* line1 = dialog->btnVote->Find("Line1");
  engine::Node* line2 = dialog->btnVote->Find("Line2");
  // Waits 0.5 s, slides in 1 s (Line1 -440 to 400, Line2 -380 to 460), rests 0.8 s.
  const struct {
    double at;
    float line1, line2;
  } steps[] = {{0.45, -440.f, -440.f}, {1.0, -20.f, 40.f}, {1.9, 400.f, 460.f}, {2.8, -20.f, 40.f}};
  // The table holds times since the dialog opened, while Run() takes a length, so the loop runs
  // the differences: 0.45, 0.55, 0.9 and 0.9 s.
  double now = 0.0;
  for (const auto& step : steps) {
    Run(step.at - now);
    now = step.at;
    // At 1.0 s the slide is half done: -440 + 840 / 2 = -20 and -380 + 840 / 2 = 40. At 1.9 s both
    // rest at the far end, and at 2.8 s the second round, begun at 2.3 s, is half done too. Before
    // its first slide Line2 waits at -440, not at -380. One frame moves a strip 14 units, which
    // the tolerance of 16 covers.
    EXPECT_NEAR(line1->position().x, step.line1, 16.f) << step.at;
    EXPECT_NEAR(line2->position().x, step.line2, 16.f) << step.at;
  }
}

// --- the watch-video dialog ---------------------------------------------------------------

TEST_F(CommonDialogsTest, WatchingPaysAHundredCoinsWithTheGemsAndAsksForNoInterstitial) {
  RecordingController* cb = OpenScene();
  AdsManager::Create();
  // An interstitial would be allowed and is loaded: asking for one would show it.
  sdk::LocalAdNetwork::Automation({"interstitial", "ready"});
  // Goes one second past the least time between interstitials, so that the interval cannot be what
  // keeps one from showing.
  clock_->Advance(AdsManager::INTERSTITIAL_INTERVAL_SEC + 1);
  ForceRewardedReady();

  DialogWatchAd* dialog = DialogWatchAd::Create(DialogLayer());
  dialog->OnShow(cb);
  Run(0.5);
  EXPECT_EQ(dialog->countLabel->text(), "+100");
  const int before = UserData::coinAmount;
  Events("ads");

  TapNode(DialogWatchAd::WATCH_NAME);
  EXPECT_EQ(AdsShown("rewarded"), 1);
  // Plays the video to its end, which earns the reward; the frames after it let the dialog hear of
  // it.
  sdk::LocalAdNetwork::Automation({"finish"});
  Frames(2);
  EXPECT_TRUE(dialog->givingReward);

  // A second video is ready at once, but taps while paying change nothing.
  ForceRewardedReady();
  ASSERT_TRUE(AdsManager::IsRewardedAdReady());
  TapNode(DialogWatchAd::WATCH_NAME);
  TapNode("Close");
  // The first video was taken out of the log by the count above, so only a second one could show
  // up here.
  EXPECT_EQ(AdsShown("rewarded"), 0);
  EXPECT_TRUE(cb->bonuses.empty()) << "paid half a second after the reward";

  Run(0.5);
  EXPECT_EQ(cb->bonuses, std::vector<int>{100});
  EXPECT_FALSE(Alive(DialogWatchAd::NODE_NAME));
  Run(3.0);
  EXPECT_EQ(cb->gemsPaid.size(), 8u) << "flying gems";
  // 100 does not divide evenly by 8: eight gems of 12 would bring only 96. The sum shows that the
  // remainder is paid as well.
  EXPECT_EQ(std::accumulate(cb->gemsPaid.begin(), cb->gemsPaid.end(), 0), 100);
  // The bonus call and the gems stand for the same hundred coins, so the balance grows by 100 and
  // not by 200.
  EXPECT_EQ(UserData::coinAmount, before + 100);
  EXPECT_EQ(cb->bonusCompletions, 1);
  EXPECT_EQ(AdsShown("interstitial"), 0);

  // The interstitial was there for the asking: the dialog did not ask.
  AdsManager::ShowInterstitial();
  EXPECT_EQ(AdsShown("interstitial"), 1);
}

TEST_F(CommonDialogsTest, WithoutALoadedVideoTheWatchDialogSaysSo) {
  RecordingController* cb = OpenScene();
  AdsManager::Create();
  sdk::LocalAdNetwork::Automation({"rewarded", "unready"});
  DialogWatchAd* dialog = DialogWatchAd::Create(DialogLayer());
  dialog->OnShow(cb);
  Run(0.5);
  Events("ads");
  TapNode(DialogWatchAd::WATCH_NAME);
  Frames(1);
  EXPECT_EQ(dialog->messageDialog->msgText->text(), "Ads not ready...");
  EXPECT_FLOAT_EQ(dialog->messageDialog->dialogTrans->alpha(), 1.f);
  EXPECT_EQ(AdsShown("rewarded"), 0);
  // This flag makes the dialog deaf to taps, so it has to stay false here for the Close button
  // below to work.
  EXPECT_FALSE(dialog->givingReward);

  Events("sounds");
  TapNode("Close");
  EXPECT_EQ(CountSound(AudioManager::CLIP_CLICK), 1);
  EXPECT_FALSE(Alive(DialogWatchAd::NODE_NAME));
  EXPECT_TRUE(cb->bonuses.empty());
}

TEST_F(CommonDialogsTest, TheWatchButtonShinesAndItsVideoIconShakes) {
  RecordingController* cb = OpenScene();
  DialogWatchAd* dialog = DialogWatchAd::Create(DialogLayer());
  dialog->OnShow(cb);
  ASSERT_NE(dialog->iconAd, nullptr);
  EXPECT_EQ(dialog->iconAd->name(), "iconAd");
  engine::Node* line1 = dialog->btnWatch->Find("Line1");
  engine::Node* line2 = dialog->btnWatch->Find("Line2");
  // From 0.5 s: the strips slide in 1.2 s (-420 to 360, -340 to 440) and rest 1 s; the icon
  // rests 1 s and shakes for 1.2 s.
  Run(0.45);
  // Still within the first half second, so neither the strips nor the icon have begun.
  EXPECT_NEAR(line1->position().x, -420.f, 1.f);
  EXPECT_FLOAT_EQ(dialog->iconAd->rotation(), 0.f);
  Run(0.65);  // 1.1 s
  // 0.6 s into a slide of 1.2 s is half of the 780 units: -420 + 390 = -30, and for the second
  // strip -340 + 390 = 50.
  EXPECT_NEAR(line1->position().x, -30.f, 16.f);
  EXPECT_NEAR(line2->position().x, 50.f, 16.f);
  EXPECT_FLOAT_EQ(dialog->iconAd->rotation(), 0.f) << "still resting";
  Run(0.6);  // 1.7 s: the icon shakes, the strips have just arrived
  EXPECT_NE(dialog->iconAd->rotation(), 0.f);
  Run(0.5);  // 2.2 s: the strips rest at their far end
  EXPECT_NEAR(line1->position().x, 360.f, 1.f);
  EXPECT_NEAR(line2->position().x, 440.f, 1.f);
  Run(0.7);  // 2.9 s: the strips slide again; the icon rests again
  // The first slide ends at 1.7 s and the rest at 2.7 s, so at 2.9 s the strip is 0.2 s into its
  // next slide: -420 + 780 / 6 = -290. The icon's shake, begun at 1.5 s, is over at 2.7 s as well.
  EXPECT_NEAR(line1->position().x, -420.f + 780.f * 0.2f / 1.2f, 16.f);
  EXPECT_NEAR(dialog->iconAd->rotation(), 0.f, 1e-3f);
}

TEST_F(CommonDialogsTest, TheBorderMarchesRoundItsFrame) {
  OpenScene();
  engine::Node* parent = engine::E().scenes().ActiveScene()->root();
  BorderAnimationSc* border = BorderAnimationSc::Create(parent, "Frame", {}, {500.f, 200.f}, 10.f,
                                                        engine::Color::White());
  // How far each line is set back when a round starts. The march then runs the other way, back to
  // the resting place: the bottom line starts 76 to the left and moves right.
  const struct {
    engine::Node* line;
    engine::Vec2 back;
  } lines[] = {{border->lineBottom, {-76.f, 0.f}},
               {border->lineRight, {0.f, -76.f}},
               {border->lineTop, {76.f, 0.f}},
               {border->lineLeft, {0.f, 76.f}}};
  std::vector<engine::Vec2> rest;
  // Must be read before the first frame, because starting the animation already moves the lines.
  for (const auto& l : lines) rest.push_back(l.line->position());
  Frames(1);  // start: each line jumps back along its direction
  for (size_t i = 0; i < 4; ++i) {
    const engine::Vec2 p = lines[i].line->position();
    EXPECT_NEAR(p.x, rest[i].x + lines[i].back.x, 3.f) << lines[i].line->name();
    EXPECT_NEAR(p.y, rest[i].y + lines[i].back.y, 3.f) << lines[i].line->name();
  }
  // A round lasts 0.5 s, so after half of it 38 of the 76 units are left. The tolerance covers the
  // 2.5 units or so that a line moves in a frame.
  Run(0.25);
  for (size_t i = 0; i < 4; ++i) {
    const engine::Vec2 p = lines[i].line->position();
    EXPECT_NEAR(p.x, rest[i].x + lines[i].back.x * 0.5f, 4.f) << lines[i].line->name() << ": half-way";
    EXPECT_NEAR(p.y, rest[i].y + lines[i].back.y * 0.5f, 4.f) << lines[i].line->name();
  }
  // Exactly one round more, so the lines must be half-way again; had they stopped after the first
  // round they would be at rest, 38 units off.
  Run(0.5);  // and again, for ever
  for (size_t i = 0; i < 4; ++i) {
    const engine::Vec2 p = lines[i].line->position();
    EXPECT_NEAR(p.x, rest[i].x + lines[i].back.x * 0.5f, 4.f) << lines[i].line->name() << ": second round";
    EXPECT_NEAR(p.y, rest[i].y + lines[i].back.y * 0.5f, 4.f) << lines[i].line->name();
  }
}

}  // namespace
