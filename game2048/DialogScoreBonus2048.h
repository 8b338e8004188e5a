/*
 * Declares a dialog component that is used in a fixed order: Create builds the nodes and fills the
 * pointers, OnShow sets the prizes for one block, and then a claim, a video or the close button
 * ends it.
 */
#pragma once
// The score bonus for a new highest block of 512 or more: coins for it, five times as many
// with a video; closing takes nothing.
#include "engine/Component.h"
#include "engine/Math.h"
#include "services/IRewardedCallback.h"
#include "ui/ButtonShine.h"

namespace engine {
class Label;
class Node;
}  // namespace engine
class IGameCallback;
class MessageDialog;

class DialogScoreBonus2048 final : public engine::Component, public IRewardedCallback {
 public:
  static constexpr const char* NODE_NAME = "DialogScoreBonus2048";
  static constexpr const char* DEFAULT_NAME = "Default";
  static constexpr const char* WATCH_NAME = "Watch";
  static constexpr const char* TITLE_PREFIX = "You get ";
  static constexpr const char* TITLE_SUFFIX = "!";
  static constexpr float EFFECT_DELAY = 0.5f;
  // One loop serves both buttons; its first value also places their masks in Create.
  static constexpr ShineLoop SHINE{-415.f, 345.f, -365.f, 395.f, 0.6f, 0.5f};
  static constexpr engine::Vec2 PANEL_SIZE{920.f, 1000.f};

  static DialogScoreBonus2048* Create(engine::Node* dialogLayer, IGameCallback* cb);

  engine::Node* panel = nullptr;
  engine::Node* backdrop = nullptr;
  engine::Node* contentLayer = nullptr;
  engine::Node* bonusEffect = nullptr;
  engine::Label* titleText = nullptr;
  engine::Node* coinIcon = nullptr;
  engine::Node* btnDefault = nullptr;
  engine::Node* btnWatch = nullptr;
  engine::Label* coinAddTextDefault = nullptr;
  engine::Label* coinAddTextBonus = nullptr;
  MessageDialog* messageDialog = nullptr;
  IGameCallback* gameCallback = nullptr;
  // Both amounts are 0 until OnShow works them out from the power.
  int coinAddDefault = 0;
  int coinAddBonus = 0;
  int powerGet = 0;
  // Cleared by the first exit taken and not set again.
  bool canClick = true;

  void OnShow(int power);
  void OnClickDefault();
  void OnClickWatch();
  void OnGiveUp();

  void Start() override;
  // A video closed early changes nothing, so the buttons keep working.
  void OnAdClosed() override {}
  void OnAdComplete() override;
};
