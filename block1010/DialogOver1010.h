#pragma once
// The end of a 1010 game: the score counts up from 0, a new best (an equal score too) shows
// its mark, and the game's coin reward is offered, tripled by a video. The reward flies into
// the coin counter, which the controller has moved into this dialog, piece by piece; only
// once it has landed do Restart and Home appear.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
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

class DialogOver1010 final : public engine::Component, public IRewardedCallback {
 public:
  static constexpr const char* NODE_NAME = "DialogOver1010";
  static constexpr const char* TITLE = "Game Over";
  static constexpr const char* COIN_ITEM_NAME = "CoinItem";
  static constexpr const char* DEFAULT_BONUS_NAME = "DefaultBonus";
  static constexpr const char* WATCH_NAME = "Watch";
  static constexpr const char* RESTART_NAME = "Restart";
  static constexpr const char* HOME_NAME = "Home";
  static constexpr const char* SCORE_CAPTION = "SCORE";
  static constexpr const char* BEST_PREFIX = "BEST ";
  static constexpr const char* NEW_BEST_TEXT = "NEW BEST!";
  static constexpr const char* REWARD_PREFIX = "+";
  static constexpr const char* TRIPLE_SUFFIX = " \u00D7 3";
  static constexpr const char* DEFAULT_TEXT = "Claim";
  static constexpr const char* WATCH_TEXT = "Claim \u00D73";
  static constexpr const char* RESTART_TEXT = "Restart";
  static constexpr const char* HOME_TEXT = "Home";

  // The count-up reaches the score in about COUNT_FRAMES frames, starting COUNT_DELAY after
  // the dialog shows.
  static constexpr int32_t COUNT_FRAMES = 60;
  static constexpr float COUNT_DELAY = 0.5f;
  static constexpr float BADGE_GROW_SECONDS = 0.2f;
  // The reward shows this long after the count ends (longer after a new best).
  static constexpr float REWARD_DELAY = 0.5f;
  static constexpr float NEW_BEST_REWARD_DELAY = 1.2f;
  // A video pays this long after it ends.
  static constexpr float AD_REWARD_DELAY = 0.5f;
  // Restart and Home fade in over this once every piece has landed.
  static constexpr float BUTTONS_FADE_SECONDS = 0.5f;
  static constexpr float ENTER_SECONDS = 0.5f;
  static constexpr ShineLoop SHINE{-420.f, 400.f, -360.f, 460.f, 0.6f, 0.5f};
  static constexpr engine::Vec2 PANEL_SIZE{900.f, 1000.f};

  static DialogOver1010* Create(engine::Node* dialogLayer, IGameCallback* cb);

  int32_t gameScore = 0;
  int32_t bestScore = 0;
  int32_t displayScore = 0;
  int32_t scoreStep = 0;
  bool counting = false;
  int32_t coinRewardOfGame = 0;
  bool canClick = false;
  IGameCallback* gameCallback = nullptr;

  engine::Node* panel = nullptr;
  engine::Node* backdrop = nullptr;
  engine::Label* scoreText = nullptr;
  engine::Label* bestText = nullptr;
  engine::Node* newBestIcon = nullptr;
  engine::Node* rewardSection = nullptr;
  engine::Label* coinAddText = nullptr;
  engine::Node* coinIcon = nullptr;
  engine::Node* btnWatch = nullptr;
  engine::Node* buttonSection = nullptr;
  MessageDialog* messageDialog = nullptr;

  void OnShow(int32_t score, int32_t best);
  // Moves the scene's coin counter into the dialog (named COIN_ITEM_NAME), where the reward
  // flies to and where it shows above the backdrop.
  void AdoptCoinItem(CoinItem* counter);
  void OnClickDefaultBonus();
  void OnClickWatch();
  void OnClickRestart();
  void OnClickHome();
  void GiveCoinReward(bool triple);
  bool RewardGiven() const { return rewardGiven_; }

  void Start() override;
  void Update(float deltaTime) override;
  void OnAdComplete() override;
  void OnAdClosed() override {}

 private:
  void ShowReward();
  void ShowButtons();
  bool ButtonsUp() const;
  CoinFlight* flight_ = nullptr;
  bool rewardGiven_ = false;
  bool left_ = false;
};
