#pragma once
// The score bonus of the 1010 game ("BonusDialog"), opened each time the score passes a
// multiple of SCORE_BONUS: a coin reward taken at once (Get, followed by an interstitial) or
// a larger one for a rewarded video (Watch). Either pays through the scene's coin bonus; the
// controller holds back a game over found while this dialog is open until that has paid.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "services/IRewardedCallback.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

class IGameCallback;
class MessageDialog;

class DialogScoreBonusSc final : public engine::Component, public IRewardedCallback {
 public:
  static constexpr const char* NODE_NAME = "BonusDialog";
  static constexpr const char* GET_NAME = "Get";
  static constexpr const char* WATCH_NAME = "Watch";
  static constexpr const char* TITLE_SUFFIX = " Points!";
  static constexpr const char* DESC_FORMAT =
      "Congratulations! You get {0} points in this game. \n\n Get your reward and continue.";
  static constexpr const char* AMOUNT_PREFIX = "+";
  static constexpr const char* GET_TEXT = "Get";
  static constexpr const char* WATCH_TEXT = "Get \u00D78";

  static constexpr float ENTER_SECONDS = 0.5f;
  // The glow and the sound come this long after the dialog starts.
  static constexpr float EFFECT_DELAY = 0.5f;
  // A video pays this long after it ends.
  static constexpr float AD_REWARD_DELAY = 0.25f;
  static constexpr engine::Vec2 PANEL_SIZE{900.f, 1000.f};

  static DialogScoreBonusSc* Create(engine::Node* dialogLayer, IGameCallback* cb);

  int32_t bonusDefault = 0;
  int32_t bonusAds = 0;
  bool canClick = false;
  IGameCallback* gameCallback = nullptr;
  engine::Node* panel = nullptr;
  engine::Node* backdrop = nullptr;
  engine::Label* titleText = nullptr;
  engine::Label* descText = nullptr;
  engine::Label* starAmountDefault = nullptr;
  engine::Label* starAmountWatch = nullptr;
  engine::Node* bonusEffect = nullptr;
  MessageDialog* messageDialog = nullptr;

  // `score` is the multiple of SCORE_BONUS reached.
  void OnShow(int32_t score);
  void OnClickGet();
  void OnClickWatch();
  void OnAdComplete() override;
  void OnAdClosed() override {}
  void Start() override;

 private:
  void Pay(int32_t amount, bool showAdsOnComplete);
};
