#pragma once
// A fresh process for every test (an empty in-memory store, the virtual wall clock at
// 2024-01-01 00:00:00 UTC, the shipped settings, every static holder as a process that has
// loaded nothing, the ads service over the local ad network with nothing forced), and a small
// scene in which the shared dialogs open: a controller named "GameController" that is the
// scenes' IGameCallback and pays coin bonuses as the games do, a coin counter and a toast.
#include <gtest/gtest.h>

#include "FreshProcess.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ballsort/DataBallUtils.h"
#include "ballsort/UtilsBall.h"
#include "drop2048/Drop2048Utils.h"
#include "engine/Engine.h"
#include "engine/EventLog.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/views/Button.h"
#include "meta/CoinItem.h"
#include "meta/DailyTaskUtils.h"
#include "meta/DialogCoinBonus.h"
#include "meta/IBallSortMenu.h"
#include "meta/IGameCallback.h"
#include "meta/MessageDialog.h"
#include "meta/UserData.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "services/PlayServiceRank.h"
#include "shell/AppScenes.h"
#include "shell/GlobalManager.h"
#include "shell/LayoutUtils.h"
#include "shell/SceneController.h"
#include "shoot2048/Shoot2048Utils.h"

// The scene's controller: remembers what the dialogs told it, and pays a coin bonus through
// the coin-bonus dialog as every game does (an interstitial afterwards when asked for one).
class RecordingController : public engine::Component, public IGameCallback {
 public:
  engine::Node* dialogLayer = nullptr;
  CoinItem* coinItem = nullptr;
  int closed = 0;
  int dialogsOnLayerWhenClosed = -1;
  int refreshCoin = 0;
  int refreshDaily = 0;
  int restarts = 0;
  std::vector<int> bonuses;
  std::vector<int> gemsPaid;
  int bonusCompletions = 0;

  void OnDialogClosed() override {
    ++closed;
    dialogsOnLayerWhenClosed = static_cast<int>(dialogLayer->ChildCount());
  }
  void RefreshCoinAmount() override {
    ++refreshCoin;
    coinItem->RefreshCoinCount();
  }
  void RefreshDailyProgress() override { ++refreshDaily; }
  void OnRestart() override { ++restarts; }
  void OnGiveUp() override {}
  void OnRevived(bool) override {}
  void OnRefreshNextBuff(bool) override {}
  void GiveCoinBonus(engine::Vec2, int amount, bool showAdsOnComplete) override {
    bonuses.push_back(amount);
    DialogCoinBonus::Create(dialogLayer)->ShowBonus(this, amount, showAdsOnComplete);
  }
  engine::Node* GetCoinItem() override { return coinItem->node(); }
  void AddCoinAmount(int amount) override {
    gemsPaid.push_back(amount);
    UserData::AddCoin(amount);
    coinItem->ShowBurst();
    coinItem->RefreshCoinCount();
  }
  void OnCoinBonusComplete(bool showAds) override {
    ++bonusCompletions;
    if (showAds) AdsManager::ShowInterstitial();
  }
};

// The Ball Sort controller as the options dialog sees it.
class BallSortController final : public RecordingController, public IBallSortMenu {
 public:
  std::vector<std::string> calls;
  void OnClickLevels() override { calls.push_back("levels"); }
  void OnClickThemes() override { calls.push_back("themes"); }
  void OnClickDailyTask() override { calls.push_back("daily"); }
};

class DialogsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;
  static constexpr double kStart = engine::VirtualClock::kDefaultStartUnixSeconds;
  static constexpr double kDay = 86400.0;
  static constexpr const char* kSceneName = "DialogTest";
  static constexpr const char* kBallSortSceneName = "DialogTestBallSort";

  void SetUp() override {
    store_ = std::make_unique<engine::MemoryStore>();
    clock_ = test::ResetGameProcess(*store_);
    pending_.clear();
    UserData::InitUserData();
  }

  void TearDown() override { test::EndGameProcess(); }

  // Opens the test scene (its controller plain, or the Ball Sort one) and returns its
  // controller.
  RecordingController* OpenScene(bool ballSort = false) {
    auto build = [](engine::Scene& scene, RecordingController* cb) {
      cb->dialogLayer = scene.dialogLayer();
      cb->coinItem = AddCoinItem(scene.root());
      scene.SetController(cb);
      MessageDialog::AddToScene(scene);
    };
    engine::E().scenes().Register(kSceneName, [build](engine::Scene& scene) {
      build(scene, scene.root()->AddChild(kControllerNodeName)->AddComponent<RecordingController>());
    });
    engine::E().scenes().Register(kBallSortSceneName, [build](engine::Scene& scene) {
      build(scene, scene.root()->AddChild(kControllerNodeName)->AddComponent<BallSortController>());
    });
    engine::E().scenes().LoadScene(ballSort ? kBallSortSceneName : kSceneName);
    Frames(2);
    return engine::E().scenes().ActiveScene()->controllerAs<RecordingController>();
  }
  static engine::Node* DialogLayer() { return engine::E().scenes().ActiveScene()->dialogLayer(); }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::E().Tick(kFrame);
  }
  // Whole frames covering `seconds`.
  static void Run(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  // Presses and releases the centre of a node through the input router, as a finger would.
  static void Tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->ActiveInHierarchy()) << node->name() << " is not active";
    const engine::Vec2 screen = engine::E().canvas().DesignToScreen(node->WorldRect().center);
    engine::E().input().PointerDown(screen);
    Frames(1);
    engine::E().input().PointerUp(screen);
    Frames(1);
  }
  // The same for the topmost active node of that name.
  static void TapNode(const std::string& name) {
    engine::Node* node = engine::E().FindTopmost(name);
    ASSERT_NE(node, nullptr) << "no node named " << name;
    Tap(node);
  }

  // The entries of one event-log channel since the last look (the other channels are kept).
  std::vector<nlohmann::json> Events(const std::string& channel) {
    const nlohmann::json log = engine::EventLog::Drain();
    for (auto it = log.begin(); it != log.end(); ++it)
      for (const auto& e : it.value()) pending_[it.key()].push_back(e);
    std::vector<nlohmann::json> out = pending_[channel];
    pending_.erase(channel);
    return out;
  }
  int CountSound(const std::string& clip) {
    int n = 0;
    for (const auto& e : Events("sounds")) n += e.get<std::string>() == clip;
    return n;
  }
  // Ads shown since the last look, of one format.
  int AdsShown(const char* format) {
    int n = 0;
    for (const auto& e : Events("ads"))
      if (e.value("format", "") == format && e.value("shown", false)) ++n;
    return n;
  }

  // A rewarded video loaded and ready to show.
  static void ForceRewardedReady() {
    sdk::LocalAdNetwork::Automation({"rewarded", "ready"});
    Frames(1);
  }

  std::unique_ptr<engine::MemoryStore> store_;
  engine::VirtualClock* clock_ = nullptr;

 private:
  std::map<std::string, std::vector<nlohmann::json>> pending_;
};
