// The ads service over the local ad network: interstitial pacing, the rewarded outcome and its
// receiver, the reload delays, the house banner, the units and the automation hooks.
#include <algorithm>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "engine/views/Button.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/sdk/AdViews.h"
#include "profile/GameConfig.h"
#include "services/AdsConfig.h"
#include "services/IRewardedCallback.h"
#include "services/ResumeGuard.h"

namespace {

using sdk::LocalAdNetwork;

// Remembers the outcome calls it gets, in order, and what the service said at that moment.
class RecordingReceiver final : public engine::Component, public IRewardedCallback {
 public:
  void OnAdClosed() override {
    Note("closed");
    // Sampled inside the call, because the state at that moment is what a receiver would act on.
    readyWhenClosed = AdsManager::IsRewardedAdReady();
  }
  void OnAdComplete() override { Note("complete"); }
  void Note(const char* call) {
    calls.push_back(call);
    if (log) log->push_back(call);
  }
  std::vector<std::string> calls;
  // Optional and owned by the test. It lets calls be seen even after the receiver itself has been
  // destroyed.
  std::vector<std::string>* log = nullptr;
  // Starts as true so that a test expecting false also fails when OnAdClosed() never arrives.
  bool readyWhenClosed = true;
};

class AdsTest : public AppTest {
 protected:
  // The service is created after the app fixture is ready. Tests that loop over cases call SetUp()
  // again to start each case with a new service and a clock at zero.
  void SetUp() override {
    AppTest::SetUp();
    AdsManager::Create();
  }
  static AdsManager& Ads() { return *AdsManager::GetInstance(); }
  // The node tree owns the receiver, so the returned pointer is valid only until its node is
  // destroyed or the next SetUp().
  static RecordingReceiver* NewReceiver() {
    return engine::E().overlayRoot()->AddChild("Receiver")->AddComponent<RecordingReceiver>();
  }
  static LocalAdNetwork& Net() { return LocalAdNetwork::Instance(); }
  static void Override(const char* key, const nlohmann::json& value) {
    engine::AppSettings().Override(key, value, "test");
  }
  static void ClickClose() {
    engine::Node* overlay = engine::E().overlayRoot();
    engine::Node* close = nullptr;
    // Looks for either kind of full-screen ad, so the same helper closes both. The assertion below
    // returns from this helper only; the calling test goes on.
    for (const char* view : {sdk::AdView::REWARDED_NODE, sdk::AdView::INTERSTITIAL_NODE})
      if (engine::Node* v = overlay->FindChild(view)) close = v->Find(sdk::AdView::CLOSE_NODE);
    ASSERT_NE(close, nullptr);
    close->GetComponent<engine::Button>()->Click();
  }
  // Shows an interstitial at `secondsSinceStart` (half a second into that second); true when
  // one appeared.
  bool RequestInterstitialAt(double secondsSinceStart) {
    // The time is counted from the start of the app, not from the last call, so successive
    // requests must use rising times.
    RunUntil(secondsSinceStart);
    // Emptied just before the request, so the count below covers this one call and no earlier ad.
    engine::EventLog::Clear();
    AdsManager::ShowInterstitial();
    return AdsShown("interstitial") == 1;
  }
};

TEST_F(AdsTest, NoInterstitialInTheFirstMinute) {
  const struct {
    double at;
    bool shown;
  } cases[] = {{10.5, false}, {30.5, false}, {60.5, false}, {61.5, true}};
  // Time is judged in whole seconds and must be more than 60: 60.5 counts as 60 and is refused,
  // 61.5 counts as 61 and passes.
  for (const auto& c : cases) {
    SetUp();
    EXPECT_EQ(RequestInterstitialAt(c.at), c.shown) << c.at << " s after start";
  }
}

TEST_F(AdsTest, InterstitialsArePacedToOnePerMinute) {
  ASSERT_TRUE(RequestInterstitialAt(61.5));
  EXPECT_FALSE(GlobalManager::showAdOnResume);
  EXPECT_FALSE(RequestInterstitialAt(61.8)) << "right after the last one";
  // Closed before the later requests, so that their refusal is due to the pacing and not to an ad
  // still on screen.
  ClickClose();
  EXPECT_FALSE(RequestInterstitialAt(91.5)) << "30 s after the last one";
  // From 61.5 to 121.5 is exactly 60 s, still refused. One second more makes 61 and is accepted.
  EXPECT_FALSE(RequestInterstitialAt(121.5)) << "60 whole seconds after the last one";
  EXPECT_TRUE(RequestInterstitialAt(122.5)) << "61 s after the last one";
}

TEST_F(AdsTest, AnInterstitialNotLoadedLeavesThePacingAlone) {
  RunUntil(30);
  Net().SetAvailability(sdk::AdFormat::Interstitial, LocalAdNetwork::Availability::Unready);
  EXPECT_FALSE(RequestInterstitialAt(61.5));
  Net().SetAvailability(sdk::AdFormat::Interstitial, LocalAdNetwork::Availability::Ready);
  // Gives the network a frame to act on the forced availability before the next request.
  Frames(1);
  // Only 0.1 s after the refusal. Had the refused request been counted as shown, this one would
  // have to wait another minute.
  EXPECT_TRUE(RequestInterstitialAt(61.6)) << "the refused request did not restart the minute";
}

TEST_F(AdsTest, RewardedOutcomeReachesTheReceiver) {
  // Each case gives the game's time scale, the player's or automation's action, and the calls
  // expected in order. Watching for 5.1 s earns "complete", while 2.0 s and 4.5 s do not. When
  // both calls come, "complete" must precede "closed".
  const struct {
    const char* name;
    float timeScale;
    std::function<void()> play;
    std::vector<std::string> calls;
  } cases[] = {
      {"closed early", 1.f, [] { Run(2.0); ClickClose(); }, {"closed"}},
      {"watched, then closed", 1.f, [] { Run(5.1); ClickClose(); }, {"complete", "closed"}},
      // The countdown runs on real time: a stopped game does not stop it.
      {"watched with the game stopped", 0.f, [] { Run(5.1); ClickClose(); }, {"complete", "closed"}},
      {"finished by the automation", 1.f, [] { LocalAdNetwork::Automation({"finish"}); }, {"complete", "closed"}},
      {"closed by the automation", 1.f, [] { Run(4.5); LocalAdNetwork::Automation({"close"}); }, {"closed"}},
  };
  for (const auto& c : cases) {
    SetUp();
    // Long enough for the first video, which takes 1 s to load.
    Run(1.1);
    ASSERT_TRUE(AdsManager::IsRewardedAdReady()) << c.name;
    RecordingReceiver* receiver = NewReceiver();
    // Set after the load and before the show, so only the time on screen runs at this scale.
    engine::E().time().SetTimeScale(c.timeScale);
    AdsManager::ShowRewardedAd(receiver);
    EXPECT_FALSE(GlobalManager::showAdOnResume) << c.name;
    EXPECT_EQ(AdsShown("rewarded"), 1) << c.name;
    Frames(1);
    c.play();
    // A frame for the outcome to reach the receiver before its calls are compared.
    Frames(1);
    EXPECT_EQ(receiver->calls, c.calls) << c.name;
    EXPECT_FALSE(receiver->readyWhenClosed) << c.name << ": the next video is only loading";
    EXPECT_FALSE(Net().IsShowing()) << c.name;
  }
}

TEST_F(AdsTest, NextVideoIsReadyOnlyOnceItHasLoaded) {
  Run(1.1);
  RecordingReceiver* receiver = NewReceiver();
  AdsManager::ShowRewardedAd(receiver);
  // Showing a video uses it up at once, before the player has closed it.
  EXPECT_FALSE(AdsManager::IsRewardedAdReady()) << "shown videos are spent";
  Frames(1);
  ClickClose();
  Frames(1);
  EXPECT_FALSE(AdsManager::IsRewardedAdReady());
  // Loading takes 1 s from the close: still not ready after 0.9 s, ready after a further 0.15 s.
  Run(0.9);
  EXPECT_FALSE(AdsManager::IsRewardedAdReady());
  Run(0.15);
  EXPECT_TRUE(AdsManager::IsRewardedAdReady());
}

TEST_F(AdsTest, AReceiverDestroyedDuringItsVideoHearsNothing) {
  Run(1.1);
  // The log outlives the receiver, so a call that reached the destroyed object would show.
  std::vector<std::string> heard;
  RecordingReceiver* gone = NewReceiver();
  // The log is set before the video starts, so every call made to this receiver would be noted in
  // it.
  gone->log = &heard;
  AdsManager::ShowRewardedAd(gone);
  gone->node()->Destroy();
  Frames(1);  // freed at the end of this frame
  // The video is still on screen without its receiver, and finishing it must work and reach
  // nobody.
  LocalAdNetwork::Automation({"finish"});
  Frames(2);
  EXPECT_TRUE(heard.empty());
  // The service must have dropped its reference instead of keeping a pointer to freed memory.
  EXPECT_EQ(Ads().rewardedAdCallBallObj(), nullptr);
  // The service carries on: the next video pays its own receiver.
  Run(1.1);
  RecordingReceiver* next = NewReceiver();
  AdsManager::ShowRewardedAd(next);
  Frames(1);
  LocalAdNetwork::Automation({"finish"});
  Frames(1);
  EXPECT_EQ(next->calls, (std::vector<std::string>{"complete", "closed"}));
}

TEST_F(AdsTest, AReceiverThatCannotBeTrackedGetsNoVideo) {
  // Implements the callback but is not an engine component, so the service has no node by which to
  // notice its destruction.
  struct Plain final : IRewardedCallback {
    void OnAdClosed() override { ++calls; }
    void OnAdComplete() override { ++calls; }
    int calls = 0;
  } plain;
  Run(1.1);
  AdsManager::ShowRewardedAd(&plain);
  EXPECT_FALSE(Net().IsShowing());
  // The refusal must have no side effects: the loaded video is not spent and the resume ad is not
  // suppressed.
  EXPECT_TRUE(AdsManager::IsRewardedAdReady());
  EXPECT_TRUE(GlobalManager::showAdOnResume);
}

TEST_F(AdsTest, FailedLoadsAreRetriedAfterTheirDelay) {
  Override(LocalAdNetwork::SETTING_FAIL_LOADS, true);
  // Both first loads fail after the load time; the network recovers meanwhile.
  Run(1.5);
  // The loads failed at 1 s and it is now 1.5 s. The retries, which come later, will find the
  // network working.
  Override(LocalAdNetwork::SETTING_FAIL_LOADS, false);
  EXPECT_FALSE(AdsManager::IsRewardedAdReady());
  EXPECT_FALSE(Ads().HasInterstitial()) << "a failed interstitial is released";
  // Rewarded: retried 5 s after the failure (at 6 s), loaded 1 s later.
  RunUntil(6.9);
  EXPECT_FALSE(AdsManager::IsRewardedAdReady());
  RunUntil(7.1);
  EXPECT_TRUE(AdsManager::IsRewardedAdReady());
  // Interstitial: retried 10 s after the failure (at 11 s), loaded 1 s later.
  RunUntil(10.9);
  EXPECT_FALSE(Ads().HasInterstitial());
  RunUntil(11.1);
  // HasInterstitial() turns true as soon as the retry creates the ad, IsInterstitialLoaded() only
  // once its load is done. The 1 s between 11 and 12 shows the difference.
  EXPECT_TRUE(Ads().HasInterstitial());
  EXPECT_FALSE(Ads().IsInterstitialLoaded());
  RunUntil(12.1);
  EXPECT_TRUE(Ads().IsInterstitialLoaded());
}

TEST_F(AdsTest, FailuresRepeatForeverWhileTheNetworkHasNothing) {
  // Only the rewarded format is held back. A failed load takes 1 s and the wait before the next
  // try 5 s, so attempts repeat every 6 s.
  Net().SetAvailability(sdk::AdFormat::Rewarded, LocalAdNetwork::Availability::Unready);
  RunUntil(60);
  EXPECT_FALSE(AdsManager::IsRewardedAdReady());
  Net().SetAvailability(sdk::AdFormat::Rewarded, LocalAdNetwork::Availability::Auto);
  // The attempt in progress at most 6 s away, then one load time.
  RunUntil(67.1);
  // In the worst case 60 + 6 + 1 = 67 s, plus a small margin.
  EXPECT_TRUE(AdsManager::IsRewardedAdReady());
}

TEST_F(AdsTest, ClosedInterstitialReloadsAfterTwoSecondsEvenAcrossASceneChange) {
  // The scenes must be registered before the first one can be loaded.
  RegisterAppScenes();
  engine::E().scenes().LoadScene(SceneController::LOADING_SCENE);
  ASSERT_TRUE(RequestInterstitialAt(61.5));
  ClickClose();
  Frames(1);
  // A closed interstitial is released at once, and the new one is created only after the delay.
  EXPECT_FALSE(Ads().HasInterstitial());
  // Opening a game kills every tween; the reload is not one of them.
  SceneController::GotoGame1010(false);
  // Stops just short of the 2 s. The next 0.2 s passes that point, and one more second covers the
  // load.
  Run(1.9);
  EXPECT_FALSE(Ads().HasInterstitial());
  Run(0.2);
  EXPECT_TRUE(Ads().HasInterstitial());
  Run(1.0);
  EXPECT_TRUE(Ads().IsInterstitialLoaded());
}

TEST_F(AdsTest, AnAdOnScreenTakesThePressesMeantForTheSceneBeneath) {
  RegisterAppScenes();
  store_.SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, 5);
  engine::E().scenes().LoadScene(SceneController::LOADING_SCENE);
  ASSERT_TRUE(RequestInterstitialAt(61.5));
  ASSERT_EQ(Scene(), "GameIndex");
  // Its position is used as the place to press. The button itself lies beneath the ad.
  engine::Node* hubButton = engine::E().scenes().ActiveScene()->Find("BallSort");
  Frames(1);
  engine::Component* hit = engine::E().PointerTargetAt(hubButton->WorldPosition());
  ASSERT_NE(hit, nullptr);
  // It does not matter which part of the ad takes the press, only that it belongs to the overlay
  // and not to the scene.
  EXPECT_EQ(hit->node()->Root(), engine::E().overlayRoot());
  // ...while its own close button is reachable by a tap.
  engine::Node* close = engine::E().overlayRoot()->Find(sdk::AdView::CLOSE_NODE);
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(engine::E().PointerTargetAt(close->WorldPosition()), close->GetComponent<engine::Button>());
}

TEST_F(AdsTest, HouseBannerOnlyWhenTheSettingIsOn) {
  for (bool house : {false, true}) {
    // Starts over for each value, so a banner or log entry from one pass cannot affect the other.
    SetUp();
    // Read when the banner's first load completes.
    Override(LocalAdNetwork::SETTING_HOUSE_BANNER, house);
    AdsManager::ShowBanner();
    // Lets the banner's 1 s load finish, so the second request meets a banner that has already
    // been decided on.
    Run(1.1);
    AdsManager::ShowBanner();  // every scene start asks again; it shows once
    engine::Node* banner = engine::E().overlayRoot()->FindChild(sdk::AdView::BANNER_NODE);
    EXPECT_EQ(banner != nullptr, house);
    EXPECT_EQ(AdsShown("banner"), house ? 1 : 0);
    if (banner) {
      const engine::Vec2 visible = engine::E().canvas().VisibleDesignSize();
      // The canvas has its origin in the middle, so its lower edge is at minus half the height: a
      // visible height of 1920 puts the edge at -960.
      EXPECT_FLOAT_EQ(banner->WorldRect().Bottom(), -visible.y * 0.5f);
    }
  }
}

TEST_F(AdsTest, ASecondServiceDestroysItself) {
  AdsManager* first = AdsManager::GetInstance();
  engine::Node* copy = engine::E().overlayRoot()->AddChild("Copy");
  copy->AddComponent<AdsManager>();
  // Runs a frame so that the removal of the copy can take effect before the checks.
  Frames(1);
  EXPECT_EQ(AdsManager::GetInstance(), first);
  // The whole node goes, not just the component on it.
  EXPECT_EQ(engine::E().overlayRoot()->FindChild("Copy"), nullptr);
}

TEST_F(AdsTest, AutomationForcesAvailabilityAndRefusesWhatItCannotDo) {
  EXPECT_FALSE(AdsManager::IsRewardedAdReady()) << "still loading";
  LocalAdNetwork::Automation({"rewarded", "ready"});
  // A forced state needs one frame to finish the load, whereas "unready" below takes effect
  // immediately.
  Frames(1);
  EXPECT_TRUE(AdsManager::IsRewardedAdReady()) << "forced: the load finished at once";
  LocalAdNetwork::Automation({"rewarded", "unready"});
  EXPECT_FALSE(AdsManager::IsRewardedAdReady()) << "withdrawn";
  LocalAdNetwork::Automation({"rewarded", "ready"});
  Frames(1);
  EXPECT_TRUE(AdsManager::IsRewardedAdReady());
  // With no ad on screen, both "finish" and "close" are errors and not silent no-ops, so a script
  // cannot go on under a wrong assumption.
  EXPECT_THROW(LocalAdNetwork::Automation({"finish"}), platform::AutomationError);
  EXPECT_THROW(LocalAdNetwork::Automation({"close"}), platform::AutomationError);
  // Refused because the state is unknown. The next line is refused because the banner's
  // availability cannot be forced.
  EXPECT_THROW(LocalAdNetwork::Automation({"rewarded", "maybe"}), platform::AutomationError);
  EXPECT_THROW(LocalAdNetwork::Automation({"banner", "ready"}), platform::AutomationError);
  // An interstitial on screen: finish is for videos only, close closes it.
  ASSERT_TRUE(RequestInterstitialAt(61.5));
  EXPECT_THROW(LocalAdNetwork::Automation({"finish"}), platform::AutomationError);
  // The reply names the format that was closed, so a script can tell which ad it was.
  EXPECT_EQ(LocalAdNetwork::Automation({"close"})["closed"], "interstitial");
  EXPECT_FALSE(Net().IsShowing());
}

TEST_F(AdsTest, UnitsComeFromTheSettings) {
  using F = sdk::AdFormat;
  // The expected unit is read from the settings, so the test checks which key is chosen and does
  // not depend on the ids themselves.
  const auto unit = [](const char* key) { return engine::AppSettings().GetString(key); };
  // The test flag outranks the platform: Android and iOS both get the test units when it is set.
  // The platform Other gets them even without the flag.
  const struct {
    F format;
    AdPlatform platform;
    bool testAd;
    const char* key;
  } cases[] = {
      {F::Banner, AdPlatform::Android, false, "ads.units.android.banner"},
      {F::Interstitial, AdPlatform::Ios, false, "ads.units.ios.interstitial"},
      {F::Rewarded, AdPlatform::Other, false, "ads.units.test.rewarded"},
      {F::Rewarded, AdPlatform::Android, true, "ads.units.test.rewarded"},
      {F::Banner, AdPlatform::Ios, true, "ads.units.test.banner"},
  };
  for (const auto& c : cases) EXPECT_EQ(AdsConfig::UnitFor(c.format, c.platform, c.testAd), unit(c.key)) << c.key;
  EXPECT_EQ(AdsConfig::RectangleBannerUnit(), AdsConfig::BannerUnit());
  Override("ads.units.test.rewarded", "test/other-rewarded");
  // The new value shows at once, so units are looked up on each call and not remembered.
  EXPECT_EQ(AdsConfig::UnitFor(F::Rewarded, AdPlatform::Other, false), "test/other-rewarded");
}

}  // namespace

// With a house banner, the screen keeps its strip below the scenes: no button of the hub and
// no part of the Ball Sort bar lies under it.
class BannerStripTest : public AppTest {
 protected:
  // Returns the lowest bottom edge in the subtree, where a smaller y is further down. Nodes
  // without height, such as plain containers, count as 1e9 so that they never win. A container of
  // height 0 with buttons ending at -700 and -820 gives -820.
  static float Lowest(const engine::Node* node) {
    float low = node->WorldRect().size.y > 0.f ? node->WorldRect().Bottom() : 1e9f;
    for (const auto& child : node->children()) low = std::min(low, Lowest(child.get()));
    return low;
  }
};

TEST_F(BannerStripTest, TheBannerHasItsOwnStripBelowEveryButton) {
  // Must be set before the app starts, because the banner reads it when its first load completes.
  engine::AppSettings().Override(LocalAdNetwork::SETTING_HOUSE_BANNER, true, "test");
  store_.SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, 2489);
  store_.SetString(UserData::KEY_LOGIN_DAYS, std::to_string(UserData::TodayDayNumber()));
  StartAppAndSettle();
  ASSERT_EQ(Scene(), SceneController::INDEX_SCENE);
  // The banner appears only after its load, so this runs frames until it is there, for at most 5
  // s.
  ASSERT_TRUE(RunUntil([] { return engine::E().overlayRoot()->FindChild(sdk::AdView::BANNER_NODE) != nullptr; }, 5.0));
  // Kept as a copy of the rectangle, so it can still be compared after the scene change below.
  const engine::Rect banner = engine::E().overlayRoot()->FindChild(sdk::AdView::BANNER_NODE)->WorldRect();
  // Here the visible area ends above the strip and the banner hangs below it. With a visible
  // height of 1920 and a banner 150 high, its top is at -960 and its bottom at -1110.
  EXPECT_NEAR(banner.Bottom(), -engine::E().canvas().VisibleDesignSize().y * 0.5f - banner.size.y, 0.5f)
      << "the banner fills the strip under the scene";

  engine::Node* root = engine::E().scenes().ActiveScene()->root();
  // Touching is allowed: a button may end exactly at the top of the banner.
  EXPECT_GE(Lowest(root->Find("Buttons")), banner.Top()) << "the hub's buttons";

  SceneController::GotoGameBallSort();
  SettleScene();
  ASSERT_EQ(Scene(), SceneController::GAME_BALL_SORT);
  // Gives the bar time to come to rest, so its final position is the one measured.
  Run(1.0);
  EXPECT_GE(Lowest(engine::E().scenes().ActiveScene()->root()->Find("bottomSection")), banner.Top())
      << "the Ball Sort bar";
}
