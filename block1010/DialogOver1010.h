#pragma once
// The end of a 1010 game: the final score and the best, with Restart and Home.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

class IGameCallback;

class DialogOver1010 final : public engine::Component {
 public:
  static constexpr const char* NODE_NAME = "DialogOver1010";
  static constexpr const char* TITLE = "Game Over";
  static constexpr const char* SCORE_CAPTION = "SCORE";
  static constexpr const char* BEST_PREFIX = "BEST ";
  static constexpr const char* RESTART_NAME = "Restart";
  static constexpr const char* HOME_NAME = "Home";
  static constexpr const char* RESTART_TEXT = "Restart";
  static constexpr const char* HOME_TEXT = "Home";
  static constexpr engine::Vec2 REST_POSITION{0.f, 40.f};
  static constexpr engine::Vec2 PANEL_SIZE{860.f, 900.f};
  static constexpr float CAPTION_Y = 170.f;
  static constexpr float SCORE_Y = 60.f;
  static constexpr float BEST_Y = -60.f;
  static constexpr float BUTTONS_Y = -280.f;
  static constexpr float BUTTON_GAP_X = 200.f;
  static constexpr engine::Vec2 BUTTON_SIZE{360.f, 140.f};
  static constexpr float SCORE_FONT = 130.f;

  static DialogOver1010* Create(engine::Node* dialogLayer, IGameCallback* cb);

  engine::Node* panel = nullptr;
  engine::Node* backdrop = nullptr;
  engine::Label* scoreText = nullptr;
  engine::Label* bestText = nullptr;
  IGameCallback* gameCallback = nullptr;

  void OnShow(int score, int best);
  void OnClickRestart();
  void OnClickHome();
  void Start() override;

 private:
  bool left_ = false;
};
