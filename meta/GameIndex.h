#pragma once
// The hub: the menu from which every game starts. It shows the coin balance, the Ball Sort
// level reached, the best scores of 1010 and Shoot 2048 and the number of daily tasks ready to
// collect, and has the sound, vibration, leaderboard, daily-task, rating and free-coins
// buttons.
//
// On the first hub start of a process it may open the rating prompt or, on a new day, the
// daily tasks; every later return to the hub offers an interstitial instead.
//
// The scene is laid out by BuildGameIndexScene (GameIndexScene.h), which hands the views to
// this controller.
#include <nlohmann/json.hpp>

#include "engine/AutomationState.h"
#include "engine/Component.h"
#include "meta/IGameCallback.h"
#include "meta/IRewardedCallback.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

class CoinItem;
class MessageDialog;

class GameIndex final : public engine::Component,
                        public IGameCallback,
                        public IRewardedCallback,
                        public engine::AutomationState {
 public:
  static constexpr const char* VOTE_DIALOG_NAME = "VoteDialog";
  static constexpr const char* DAILY_DIALOG_NAME = "DailyDialog";
  static constexpr const char* LEVEL_PREFIX = "Level ";
  static constexpr const char* ADS_NOT_READY = "Ads not ready.";
  static constexpr const char* SWITCH_ON = "On";
  static constexpr const char* SWITCH_OFF = "Off";

  // The prompt or the daily tasks open this long after the first start of a process.
  static constexpr float LAUNCH_DIALOG_DELAY = 0.4f;
  // A return to the hub asks for an interstitial this long after its start.
  static constexpr float RETURN_INTERSTITIAL_DELAY = 0.1f;
  // The free coins are paid this long after the video's reward.
  static constexpr float REWARD_DELAY = 0.2f;
  // The daily tasks and the rating prompt open at once from their buttons.
  static constexpr float BUTTON_DIALOG_DELAY = 0.f;

  // Views, handed over by the scene builder.
  engine::Node* dialogLayer = nullptr;
  MessageDialog* messageDialog = nullptr;
  CoinItem* coinItem = nullptr;
  engine::Label* ballLevelText = nullptr;
  engine::Label* bestScoreShoot2048 = nullptr;
  engine::Label* bestScore1010 = nullptr;
  engine::Label* questDoneText = nullptr;
  engine::Node* roundCorner = nullptr;
  engine::Node* btnSound = nullptr;
  engine::Node* btnVibrate = nullptr;

  // --- buttons
  void OnClickBallSort();
  void OnClick1010();
  void OnClickShoot2048();
  void OnClickDrop2048();
  void OnClickWatch4Gems();
  void OnClickSound();
  void OnClickVibrate();
  void OnClickLeaderboard();
  void OnClickDailyTask();
  void OnClickRate();

  // Open the dialogs after `delay` seconds.
  void ShowVoteDialog(float delay);
  void ShowDailyTaskDialog(float delay);

  // Shows a toast.
  void ShowMessage(const std::string& msg);

  // --- IGameCallback
  void OnDialogClosed() override {}
  void RefreshCoinAmount() override;
  void RefreshDailyProgress() override;
  void OnRestart() override {}
  void OnGiveUp() override {}
  void OnRevived(bool) override {}
  void OnRefreshNextBuff(bool) override {}
  // The hub pays its bonuses itself (after a video), never through this.
  void GiveCoinBonus(engine::Vec2, int, bool) override {}
  engine::Node* GetCoinItem() override;
  void AddCoinAmount(int amount) override;
  void OnCoinBonusComplete(bool) override {}

  // --- IRewardedCallback
  void OnAdClosed() override {}
  void OnAdComplete() override;

  // --- automation: the coin balance, the Ball Sort level reached, the ready daily tasks.
  nlohmann::json AutomationStateJson() const override;

  void Awake() override;
  void Start() override;

 private:
  void RefreshSwitches();
  void RefreshLabels();
};
