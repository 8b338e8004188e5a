// The lifecycle object: the double back press, the return-to-app interstitial and the one copy
// per process.
#include <functional>

#include "AppFixture.h"
#include "engine/Input.h"
#include "profile/Utils.h"
#include "services/CommonUtils.h"
#include "services/IRewardedCallback.h"
#include "services/ResumeGuard.h"

namespace {

class LifecycleTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    engine::E().events().Subscribe(nullptr, engine::AppEvent::QuitRequest, [this] { ++quits_; });
    StartAppAndSettle();
  }

  // Delivers an app event in a frame that ends with the wall clock at exactly `unixSeconds`.
  void EventAt(engine::AppEvent event, double unixSeconds) {
    clock_->Set(unixSeconds - static_cast<double>(kFrame));
    engine::E().events().Post(event);
    engine::E().Tick(kFrame);
  }
  // Runs past the ads service's first minute with an interstitial loaded, so that only the
  // lifecycle rule decides whether one shows.
  void LetAnInterstitialLoad() {
    RunUntil(AdsManager::INTERSTITIAL_INTERVAL_SEC + 2.0);
    ASSERT_TRUE(AdsManager::GetInstance()->IsInterstitialLoaded());
    engine::EventLog::Clear();
  }
  // Leaves the app for `seconds` (half a second into a wall-clock second, so that whole
  // seconds are unambiguous) and comes back.
  void AwayFor(int seconds) {
    const double leave = std::floor(clock_->NowUnixSeconds()) + 1.5;
    EventAt(engine::AppEvent::FocusLost, leave);
    EventAt(engine::AppEvent::FocusGained, leave + seconds);
  }
  static int Toasts(const std::string& text) {
    int n = 0;
    const nlohmann::json log = engine::EventLog::Drain();
    for (const auto& t : log["toasts"])
      if (t.dump().find(text) != std::string::npos) ++n;
    return n;
  }

  int quits_ = 0;
};

TEST_F(LifecycleTest, SecondBackPressWithinOneSecondQuits) {
  const struct {
    int gapMs;
    int quits;
    int messages;
  } cases[] = {{999, 1, 1}, {1000, 0, 2}, {2500, 0, 2}};
  for (const auto& c : cases) {
    quits_ = 0;
    GlobalManager::lastBackBtnPressTime = 0;
    engine::EventLog::Clear();
    // Half a millisecond into a millisecond, so that whole milliseconds are unambiguous.
    const double first = std::floor(clock_->NowUnixSeconds()) + 10.0005;
    EventAt(engine::AppEvent::BackKey, first);
    EventAt(engine::AppEvent::BackKey, first + c.gapMs / 1000.0);
    engine::E().Tick(kFrame);  // a quit request posted by the second press is delivered now
    EXPECT_EQ(quits_, c.quits) << c.gapMs << " ms";
    EXPECT_EQ(Toasts(GlobalManager::EXIT_HINT_TEXT), c.messages) << c.gapMs << " ms";
  }
}

TEST_F(LifecycleTest, ReturnAfterMoreThanFourSecondsOffersAnInterstitial) {
  const struct {
    int away;
    int shown;
  } cases[] = {{4, 0}, {5, 1}};
  for (const auto& c : cases) {
    SetUp();
    LetAnInterstitialLoad();
    AwayFor(c.away);
    EXPECT_EQ(AdsShown("interstitial"), c.shown) << c.away << " s away";
    EXPECT_TRUE(GlobalManager::showAdOnResume);
  }
}

// A receiver of the video's outcome that wants nothing.
class NullReceiver final : public engine::Component, public IRewardedCallback {
 public:
  void OnAdClosed() override {}
  void OnAdComplete() override {}
};

TEST_F(LifecycleTest, ComingBackFromAVideoSkipsExactlyOneResumeInterstitial) {
  LetAnInterstitialLoad();
  ASSERT_TRUE(AdsManager::IsRewardedAdReady());
  auto* receiver = engine::E().overlayRoot()->AddChild("Receiver")->AddComponent<NullReceiver>();
  AdsManager::ShowRewardedAd(receiver);
  EXPECT_FALSE(GlobalManager::showAdOnResume);
  // On a phone the video takes the focus away while it plays.
  AwayFor(30);
  ASSERT_TRUE(sdk::LocalAdNetwork::Instance().FinishRewarded());
  Frames(2);
  EXPECT_EQ(AdsShown("interstitial"), 0);
  EXPECT_TRUE(GlobalManager::showAdOnResume);
  AwayFor(10);
  EXPECT_EQ(AdsShown("interstitial"), 1);
}

TEST_F(LifecycleTest, FirstFocusGainCountsAsALongAbsence) {
  LetAnInterstitialLoad();
  // No focus loss before: the absence is measured from 0.
  EventAt(engine::AppEvent::FocusGained, std::floor(clock_->NowUnixSeconds()) + 1.5);
  EXPECT_EQ(AdsShown("interstitial"), 1);
}

TEST_F(LifecycleTest, OneLifecycleObjectHowEverOftenItsSceneReloads) {
  GlobalManager* first = GlobalManager::Instance();
  ASSERT_NE(first, nullptr);
  for (int i = 0; i < 3; ++i) {
    SceneController::GotoIndexScene();
    engine::E().Tick(kFrame);
    ASSERT_EQ(Scene(), "LoadingScene");
    SettleScene();
  }
  EXPECT_EQ(GlobalManager::Instance(), first);
  int copies = 0;
  std::function<void(engine::Node*)> count = [&](engine::Node* n) {
    if (n->GetComponent<GlobalManager>()) ++copies;
    for (const auto& c : n->children()) count(c.get());
  };
  for (int r = 0; r < engine::E().RootCount(); ++r) count(engine::E().RootAt(r));
  EXPECT_EQ(copies, 1);
  // Its rules still run once per event.
  engine::EventLog::Clear();
  EventAt(engine::AppEvent::BackKey, std::floor(clock_->NowUnixSeconds()) + 5.0005);
  EXPECT_EQ(Toasts(GlobalManager::EXIT_HINT_TEXT), 1);
}

}  // namespace
