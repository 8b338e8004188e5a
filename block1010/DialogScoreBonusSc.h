#pragma once
// The notice that the 1010 score has passed a multiple of SCORE_BONUS, opened as "BonusDialog".
// For now it only tells the player and closes; the coin reward it will offer is not paid yet.
// Closing tells the opener, which runs a game-over check that waited for it.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Node;
}  // namespace engine

class DialogScoreBonusSc final : public engine::Component {
 public:
  static constexpr const char* NODE_NAME = "BonusDialog";
  static constexpr const char* TITLE = "Great score!";
  static constexpr const char* SCORE_SUFFIX = " points";
  static constexpr const char* SCORE_NAME = "descText";
  static constexpr engine::Vec2 REST_POSITION{0.f, 60.f};
  static constexpr engine::Vec2 PANEL_SIZE{860.f, 620.f};
  static constexpr float SCORE_Y = -10.f;

  // The notice for the score step `scoreReached` on `dialogLayer`; `onClosed` runs when it
  // closes (before it is destroyed).
  static DialogScoreBonusSc* Create(engine::Node* dialogLayer, int scoreReached, std::function<void()> onClosed);

  engine::Node* panel = nullptr;
  engine::Node* backdrop = nullptr;

  void OnClickClose();
  void Start() override;

 private:
  std::function<void()> onClosed_;
  bool closed_ = false;
};
