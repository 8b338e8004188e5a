#pragma once
// The dialog that ends the 1010 tutorial: it shows the first shape group's first member,
// sparkling, and hands that very piece to the controller when the player collects it.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Node;
class ParticleBurst;
}  // namespace engine

class Game1010Controller;
class Shape1010Sc;

class DialogFirstShapeSc final : public engine::Component {
 public:
  static constexpr const char* NODE_NAME = "DialogFirstShape";
  static constexpr const char* COLLECT_NAME = "Collect";
  static constexpr const char* TITLE = "New shapes!";
  static constexpr const char* MESSAGE = "This shape can turn:\ntap it to rotate.";
  static constexpr const char* COLLECT_TEXT = "Collect";
  static constexpr engine::Vec2 REST_POSITION{0.f, 80.f};
  static constexpr engine::Vec2 PANEL_SIZE{860.f, 900.f};
  static constexpr float SHAPE_Y = 60.f;
  // The piece is drawn larger than in the tray (whose blocks are at 0.6 of board size) so the
  // present reads from afar; collecting it settles it to the tray's size.
  static constexpr float SHAPE_SCALE = 1.5f;
  static constexpr float MESSAGE_Y = -170.f;
  static constexpr float COLLECT_Y = -320.f;
  static constexpr engine::Vec2 COLLECT_SIZE{440.f, 140.f};

  static DialogFirstShapeSc* Create(engine::Node* dialogLayer);

  engine::Node* panel = nullptr;
  engine::Node* backdrop = nullptr;
  engine::ParticleBurst* stars = nullptr;
  Shape1010Sc* shape = nullptr;
  Game1010Controller* controller = nullptr;

  void OnShow(Game1010Controller* owner, int32_t shapeId, int32_t color);
  void OnClickCollect();

  void Start() override;

 private:
  bool collected_ = false;
};
