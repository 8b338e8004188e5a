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

#include "app/AppScenes.h"
#include "ballsort/DataBallUtils.h"
#include "ballsort/UtilsBall.h"
#include "dialogs/DialogCoinBonus.h"
#include "dialogs/IBallSortMenu.h"
#include "dialogs/IGameCallback.h"
#include "engine/Engine.h"
#include "engine/EventLog.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/views/Button.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "profile/DailyTaskUtils.h"
#include "profile/UserData.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "services/PlayServiceRank.h"
#include "shell/AppScenes.h"
#include "shell/GlobalManager.h"
#include "shell/SceneController.h"
#include "ui/CoinItem.h"
#include "ui/LayoutUtils.h"
#include "ui/MessageDialog.h"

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

class DialogsTest : public test::GameProcessTest {
 protected:
  static constexpr const char* kSceneName = "DialogTest";
  static constexpr const char* kBallSortSceneName = "DialogTestBallSort";

  void SetUp() override {
    GameProcessTest::SetUp();
    UserData::InitUserData();
  }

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

  // Sounds of that clip played since the last look.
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
};
