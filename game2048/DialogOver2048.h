#pragma once
// The end of a 2048 game: the score counts up, a new best (an equal score too) shows its
// badge, the game's up to three best numbers pop in with their merge counts, and the coin
// reward (tripled by a video) flies into the coin counter piece by piece; then restart or home.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game2048/core/MergeStats.h"
#include "services/IRewardedCallback.h"
#include "ui/ButtonShine.h"

namespace engine {
class Label;
class Node;
}  // namespace engine
class CoinFlight;
class CoinItem;
class IGameCallback;
class MessageDialog;

class DialogOver2048 final : public engine::Component, public IRewardedCallback {
 public:
  static constexpr const char* NODE_NAME = "DialogOver2048";
  static constexpr const char* TITLE = "Game Over";
  static constexpr const char* COIN_ITEM_NAME = "CoinItem";
  static constexpr const char* DEFAULT_BONUS_NAME = "DefaultBonus";
  static constexpr const char* WATCH_NAME = "Watch";
  static constexpr const char* RESTART_NAME = "Restart";
  static constexpr const char* HOME_NAME = "Home";
  static constexpr const char* BEST_PREFIX = "Best: ";
  static constexpr const char* NEW_BEST_TEXT = "NEW BEST!";
  static constexpr const char* TRIPLE_SUFFIX = " \xC3\x97 3";  // " × 3"
  static constexpr int BEST_NUMBERS_SHOWN = 3;
  static constexpr int REWARD_MULTIPLIER = 3;
  // GetCoinBonus: 0 for nothing, MIN below SCORE_STEP, then score / SCORE_STEP + MIN up to MAX.
  static constexpr int COIN_BONUS_MIN = 10;
  static constexpr int COIN_BONUS_MAX = 100;
  static constexpr int64_t COIN_BONUS_SCORE_STEP = 256;
  // The count-up reaches the score in about COUNT_FRAMES frames.
  static constexpr int64_t COUNT_FRAMES = 60;
  static constexpr float COUNT_DELAY = 0.5f;
  static constexpr float BEST_NUMBERS_DELAY = 0.5f;
  static constexpr float NEW_BEST_NUMBERS_DELAY = 1.2f;
  static constexpr float BADGE_GROW_SECONDS = 0.2f;
  static constexpr float NO_STATS_BUTTONS_DELAY = 0.1f;
  static constexpr float BEST_BLOCK_SIZE = 120.f;
  static constexpr float BEST_BLOCK_SCALE = 0.6f;
  static constexpr float BEST_BLOCK_GROW_SECONDS = 0.2f;
  static constexpr float BEST_BLOCK_GAP_SECONDS = 0.5f;
  static constexpr float REWARD_DELAY_AFTER_BLOCKS = 0.5f;
  static constexpr float BUTTONS_FADE_SECONDS = 0.5f;
  static constexpr ShineLoop SHINE{-420.f, 360.f, -360.f, 420.f, 0.6f, 0.5f};
  static constexpr engine::Vec2 PANEL_SIZE{920.f, 1160.f};

  static DialogOver2048* Create(engine::Node* dialogLayer, IGameCallback* cb);
  static int GetCoinBonus(int64_t score);
  // The pieces a reward of `amount` flies in (the shared coin flight's split).
  static std::vector<int> SplitReward(int amount);

  engine::Node* panel = nullptr;
  engine::Node* backdrop = nullptr;
  engine::Label* scoreText = nullptr;
  engine::Node* newBestIcon = nullptr;
  engine::Node* bestScoreSection = nullptr;
  engine::Label* bestText = nullptr;
  engine::Node* bestBlockSection = nullptr;
  engine::Node* bestBlockContainer = nullptr;
  engine::Node* rewardSection = nullptr;
  engine::Node* coinIcon = nullptr;
  engine::Label* coinAddText = nullptr;
  engine::Node* buttonSection = nullptr;
  engine::Node* btnWatch = nullptr;
  MessageDialog* messageDialog = nullptr;
  IGameCallback* gameCallback = nullptr;

  int64_t bestScore = 0;
  int64_t gameScore = 0;
  int64_t displayScore = 0;
  int64_t scoreStep = 0;
  bool counting = false;
  int coinRewardOfGame = 0;
  game2048::MergeStats statsList;
  bool canClick = false;

  void OnShow(int64_t score, int64_t best, const game2048::MergeStats& stats);
  // Moves the scene's coin counter into the dialog (named COIN_ITEM_NAME), where the reward
  // flies to and where it stays visible above the backdrop.
  void AdoptCoinItem(CoinItem* counter);
  void OnClickDefaultBonus();
  void OnClickWatch();
  void OnClickRestart();
  void OnClickHome();
  void GiveCoinReward(bool triple);

  void Start() override;
  void Update(float deltaTime) override;
  void OnAdClosed() override {}
  void OnAdComplete() override;

 private:
  void ShowBestNumbers();
  void ShowReward();
  void ShowButtons();
  CoinFlight* flight_ = nullptr;
  bool rewardGiven_ = false;
};
