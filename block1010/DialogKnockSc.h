#pragma once
// The knock dialog ("KnockDialog"): one hammer use for a stuck tray piece, paid with coins
// (UseStar) or with a rewarded video (WatchAd). The controller opens it from a piece's hammer
// button ("Knock Shape"), or by itself when nothing fits ("No Move"), and then closing it ends
// the game. It shows a copy of the piece, the price and the uses left, and rises from below.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "services/IRewardedCallback.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

class Game1010Controller;
class MessageDialog;

class DialogKnockSc final : public engine::Component, public IRewardedCallback {
 public:
  static constexpr const char* NODE_NAME = "KnockDialog";
  static constexpr const char* TITLE_GAME_OVER = "No Move";
  static constexpr const char* TITLE_KNOCK = "Knock Shape";
  static constexpr const char* USE_STAR_NAME = "UseStar";
  static constexpr const char* WATCH_AD_NAME = "WatchAd";
  static constexpr const char* PRICE_PREFIX = "\u00D7";
  static constexpr const char* USES_SUFFIX = "\u00D7";
  static constexpr const char* USES_CAPTION = "Hammers left";
  static constexpr const char* HINT_TEXT = "The hammer turns this piece into a single block.";
  static constexpr const char* WATCH_TEXT = "Free";
  static constexpr const char* NOT_ENOUGH_COINS = "Not enough coins.";

  // A video pays this long after it ends.
  static constexpr float AD_KNOCK_DELAY = 0.5f;
  static constexpr float ENTER_SECONDS = 0.5f;
  // The piece is shown at this scale at SHAPE_POSITION of its layer.
  static constexpr float SHAPE_SCALE = 1.7f;
  static constexpr engine::Vec2 SHAPE_POSITION{0.f, 50.f};
  // The hammer's endless tap: fade in, swing to HAMMER_SWING, fade out, pause.
  static constexpr float HAMMER_FADE_SECONDS = 0.2f;
  static constexpr float HAMMER_SWING = 24.f;
  static constexpr float HAMMER_SWING_SECONDS = 0.5f;
  static constexpr float HAMMER_PAUSE = 0.2f;
  static constexpr engine::Vec2 REST_POSITION{0.f, 50.f};
  static constexpr engine::Vec2 PANEL_SIZE{900.f, 1180.f};

  static DialogKnockSc* Create(engine::Node* dialogLayer, Game1010Controller* controller);

  int32_t coinNeed = 0;
  int32_t shapeIndex = -1;
  bool gameOver = false;
  Game1010Controller* controller = nullptr;
  engine::Node* panel = nullptr;
  engine::Node* backdrop = nullptr;
  engine::Label* titleText = nullptr;
  engine::Label* starNeedText = nullptr;
  engine::Label* hammerLeftText = nullptr;
  engine::Node* hammerImage = nullptr;
  engine::Node* shapeLayer = nullptr;
  MessageDialog* messageDialog = nullptr;

  void OnShow(bool gameover, int32_t shapeId, int32_t shapeColor, int32_t index, int32_t price, int32_t hammerLeft);
  void OnClickUseStar();
  void OnWatchAd();
  void OnClickClose();
  void OnAdComplete() override;
  void OnAdClosed() override {}
  void Start() override;

 private:
  void DoKnock(bool useStar, float delay);
  bool done_ = false;
};
