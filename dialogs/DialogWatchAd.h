#pragma once
// A rewarded video for coins: the reward in a marching frame and an orange Watch button with
// a shaking video icon and a shine. A watched video pays through the scene's coin bonus (the
// flying gems), and the dialog goes.
//
// The game controllers open it from their coin counter (Ball Sort also from its undo button)
// after playing the dialog-open sound:
//   DialogWatchAd::Create(dialogLayer)->OnShow(this);   // named "DialogWatchAd"
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "services/AdsManager.h"
#include "services/IRewardedCallback.h"
#include "ui/ButtonShine.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

class IGameCallback;
class MessageDialog;

class DialogWatchAd final : public engine::Component, public IRewardedCallback {
 public:
  static constexpr const char* NODE_NAME = "DialogWatchAd";
  static constexpr const char* WATCH_NAME = "btnWatch";
  static constexpr const char* ICON_AD_NAME = "iconAd";
  static constexpr const char* COUNT_LABEL_NAME = "countLabel";
  static constexpr const char* REWARD_FRAME_NAME = "RewardFrame";
  static constexpr const char* BORDER_NAME = "Border";
  static constexpr const char* GEM_NAME = "Gem";
  static constexpr const char* MESSAGE_NAME = "Message";

  static constexpr const char* TITLE = "Free Gems";
  static constexpr const char* MESSAGE = "Watch a video to get";
  static constexpr const char* WATCH_TEXT = "Watch";
  static constexpr const char* COUNT_PREFIX = "+";
  static constexpr const char* ADS_NOT_READY = AdsManager::ADS_NOT_READY_TEXT;

  static constexpr engine::Vec2 REST_POSITION{0.f, 220.f};
  // The payout starts this long after the reward is earned.
  static constexpr float REWARD_DELAY = 0.5f;
  // The button animation starts this long after opening.
  static constexpr float BUTTON_ANIMATION_DELAY = 0.5f;
  static constexpr ShineLoop SHINE{-420.f, 360.f, -340.f, 440.f, 1.2f, 1.f};
  // The video icon rests, then shakes: a punch of its rotation with this many swings.
  static constexpr float ICON_REST_SECONDS = 1.f;
  static constexpr float ICON_SHAKE_DEGREES = 20.f;
  static constexpr float ICON_SHAKE_SECONDS = 1.2f;
  static constexpr int ICON_SHAKE_VIBRATO = 5;

  // Look, in design units.
  static constexpr engine::Vec2 PANEL_SIZE{860.f, 820.f};
  static constexpr float MESSAGE_Y = 150.f;
  static constexpr engine::Vec2 FRAME_SIZE{540.f, 230.f};
  static constexpr float FRAME_Y = -20.f;
  static constexpr float BORDER_THICKNESS = 10.f;
  // The well's corners, as a share of the row sprite's: about the border's thickness, so the
  // border runs along its edges.
  static constexpr float FRAME_CORNER_SCALE = 0.35f;
  static constexpr float GEM_SIZE = 140.f;
  static constexpr float GEM_X = -120.f;
  static constexpr float COUNT_FONT_SIZE = 96.f;
  static constexpr engine::Vec2 WATCH_SIZE{600.f, 150.f};
  static constexpr float WATCH_Y = -250.f;

  static DialogWatchAd* Create(engine::Node* dialogLayer, std::string name = NODE_NAME);

  engine::Node* panel = nullptr;
  engine::Node* backdrop = nullptr;
  engine::Node* btnWatch = nullptr;
  engine::Node* iconAd = nullptr;
  engine::Label* countLabel = nullptr;
  MessageDialog* messageDialog = nullptr;
  bool givingReward = false;
  IGameCallback* dialogCb = nullptr;

  // The scene that pays the coins.
  void OnShow(IGameCallback* cb);
  void OnClickWatch();
  void OnClickClose();

  void OnAdComplete() override;
  void OnAdClosed() override {}

  void Start() override;

 private:
  void StartButtonAnimationLater();
  void StartButtonAnimation();
};
