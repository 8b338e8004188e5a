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
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogs/IGameCallback.h"
#include "engine/AutomationState.h"
#include "engine/Component.h"
#include "services/IRewardedCallback.h"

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

  // The stat line of a game's card and where its text comes from.
  struct CardStat {
    engine::Label* label = nullptr;
    std::function<std::string()> text;
  };
  // The views the scene builder made, handed over in one piece.
  struct Views {
    engine::Node* dialogLayer = nullptr;
    MessageDialog* messageDialog = nullptr;
    CoinItem* coinItem = nullptr;
    std::vector<CardStat> cardStats;
    engine::Label* questDoneText = nullptr;
    engine::Node* roundCorner = nullptr;
    engine::Node* btnSound = nullptr;
    engine::Node* btnVibrate = nullptr;
  };
  void SetViews(Views views) { views_ = std::move(views); }
  const Views& views() const { return views_; }

  // --- buttons
  // A game's card: the click sound, then the game's own route.
  void OnClickGame(const std::function<void()>& open);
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
  Views views_;

  void RefreshSwitches();
  void RefreshLabels();
};
