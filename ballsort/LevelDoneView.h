#pragma once
// The level-end screen of Ball Sort: a title banner that drops in over slowly turning rays,
// confetti from both sides, the reward on a pill and the Next, Home and Share buttons.
//
// Its parts are named for the controller: "Header", "GemSection" (with "AmountText"),
// "Effect1", "Effect2" and "BtnSection" (with the buttons "NextLevel", "Home" and "Share").
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Node;
}

// Slowly turning rays that swell in when restarted.
class LevelDoneRays final : public engine::Component {
 public:
  static constexpr float SPIN_DEGREES_PER_SECOND = 24.f;
  static constexpr float SWELL_DURATION = 0.5f;

  void Restart();
  void Update(float deltaTime) override;
};

struct LevelDoneActions {
  std::function<void()> next;
  std::function<void()> home;
  std::function<void()> share;
};

struct LevelDoneView {
  static constexpr const char* LAYER_NAME = "levelDoneLayer";
  static constexpr const char* HEADER_NAME = "Header";
  static constexpr const char* GEM_SECTION_NAME = "GemSection";
  static constexpr const char* AMOUNT_TEXT_NAME = "AmountText";
  static constexpr const char* EFFECT1_NAME = "Effect1";
  static constexpr const char* EFFECT2_NAME = "Effect2";
  static constexpr const char* BUTTON_SECTION_NAME = "BtnSection";
  static constexpr const char* NEXT_NAME = "NextLevel";
  static constexpr const char* HOME_NAME = "Home";
  static constexpr const char* SHARE_NAME = "Share";

  static constexpr const char* HEADER_SPRITE = "Images/game_zandrel/level_done_header";
  static constexpr const char* EFFECT_SPRITE = "Images/game_zandrel/level_done_effect";
  static constexpr const char* STREAMER_SPRITE = "Images/game_zandrel/streamer";
  static constexpr const char* NEXT_CAPTION = "Next";
  static constexpr const char* TITLE_TEXT = "Level Complete!";

  // Builds the (hidden) layer under `parent`, spanning `visibleSize`.
  static engine::Node* Build(engine::Node* parent, engine::Vec2 visibleSize, const LevelDoneActions& actions);
  // Restarts every effect of a part (its confetti bursts and its rays).
  static void RestartEffects(engine::Node* part);
};
