#pragma once
// The popup of a shape group just collected in the quest list: the group's first shape pops
// up over a shower of stars, then the popup removes itself.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Node;
class ParticleBurst;
}  // namespace engine

class DialogGetShapeSc final : public engine::Component {
 public:
  static constexpr const char* NODE_NAME = "DialogGetShapeSc";
  static constexpr const char* CAPTION = "NEW SHAPE!";
  static constexpr float SHAPE_FROM = 0.1f;
  static constexpr float SHAPE_TO = 0.7f;
  static constexpr float GROW_SECONDS = 0.5f;
  static constexpr float LIFETIME = 2.5f;
  static constexpr engine::Vec2 SIZE{560.f, 460.f};

  static DialogGetShapeSc* Create(engine::Node* parent);

  engine::Node* shapeLayer = nullptr;
  engine::ParticleBurst* stars = nullptr;

  void OnShow(int32_t shapeId, int32_t color);
};
