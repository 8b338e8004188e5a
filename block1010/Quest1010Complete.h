#pragma once
// The banner that announces a quest completed during play: it drops in from above the screen
// with the quest's text and its group's first shape over turning rays, stays a moment and
// leaves upwards, then removes itself. It takes no presses, so play goes on beneath it.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

class Quest1010Complete final : public engine::Component {
 public:
  static constexpr const char* NODE_NAME = "Quest1010Complete";
  static constexpr const char* CAPTION = "QUEST COMPLETE!";
  // It rests this far below the top edge, and waits as far above it.
  static constexpr float EDGE_OFFSET = 200.f;
  static constexpr float SLIDE_SECONDS = 0.5f;
  static constexpr float STAY_SECONDS = 2.f;
  static constexpr float SHAPE_SCALE = 0.7f;
  // The two ray images turn endlessly at these speeds (degrees per second).
  static constexpr float BURST1_SPEED = -60.f;
  static constexpr float BURST2_SPEED = 35.f;
  static constexpr engine::Vec2 SIZE{940.f, 280.f};

  static Quest1010Complete* Create(engine::Node* dialogLayer);

  int32_t gid = 0;
  engine::Node* card = nullptr;
  engine::Label* descText = nullptr;
  engine::Node* shapeLayer = nullptr;
  engine::Node* burst1 = nullptr;
  engine::Node* burst2 = nullptr;

  void OnShow(int32_t groupId);
  void Start() override;
};
