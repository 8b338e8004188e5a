#pragma once
// The hint offer of Ball Sort: one rewarded video shows the first moves of the level's stored
// solution. When the video pays, the dialog hands over to the controller's hint playback half
// a second later and goes; a video closed before its end pays nothing and leaves the offer
// open, so the player may try again.
//
// The controller opens it when the level has a stored solution long enough:
//   DialogHint::Create(dialogLayer, this)->OnShow(level);   // named "DialogHint"
#include <cstdint>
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

class GameBallSortController;

class DialogHint final : public engine::Component, public IRewardedCallback {
 public:
  static constexpr const char* NODE_NAME = "DialogHint";
  static constexpr const char* SHOW_HINT_NAME = "btnShowHint";
  static constexpr const char* BUTTON_TEXT_NAME = "btnText";
  static constexpr const char* MESSAGE_NAME = "Message";
  static constexpr const char* PICTURE_NAME = "Picture";

  static constexpr const char* TITLE = "Hint";
  static constexpr const char* MESSAGE = "Watch a video to see\nthe first 5 moves of this level.";
  static constexpr const char* BUTTON_TEXT = "Show me";
  static constexpr const char* ADS_NOT_READY = AdsManager::ADS_NOT_READY_TEXT;

  static constexpr engine::Vec2 REST_POSITION{0.f, 120.f};
  // The playback starts this long after the reward is earned.
  static constexpr float REWARD_DELAY = 0.5f;
  // The button's shine starts this long after opening, then sweeps and rests forever.
  static constexpr float SHINE_DELAY = 0.5f;
  static constexpr ShineLoop SHINE{-540.f, 500.f, -480.f, 560.f, 1.f, 0.8f};

  // Look, in design units.
  static constexpr engine::Vec2 PANEL_SIZE{860.f, 780.f};
  static constexpr float PICTURE_Y = 110.f;
  static constexpr float PICTURE_SIZE = 170.f;
  static constexpr float PICTURE_ICON_SHARE = 0.6f;
  static constexpr float MESSAGE_Y = -60.f;
  static constexpr engine::Vec2 MESSAGE_SIZE{760.f, 130.f};
  static constexpr engine::Vec2 SHOW_HINT_SIZE{600.f, 150.f};
  static constexpr float SHOW_HINT_Y = -250.f;

  static DialogHint* Create(engine::Node* dialogLayer, GameBallSortController* controller,
                            std::string name = NODE_NAME);

  engine::Node* panel = nullptr;
  engine::Node* backdrop = nullptr;
  engine::Node* btnShowHint = nullptr;
  engine::Label* btnText = nullptr;
  int32_t level = 0;
  // From the earned reward until the dialog is gone.
  bool givingRewards = false;

  void OnShow(int lv) { level = lv; }
  void OnClickShowHint();
  void OnClickClose();

  void OnAdComplete() override;
  void OnAdClosed() override {}

  void Start() override;

 private:
  // The Ball Sort controller of the scene (the object named "GameController"), or null.
  GameBallSortController* Controller() const { return controller_; }
  GameBallSortController* controller_ = nullptr;
};
