#pragma once
// The play area of the 1010 scene: it takes every press that no button above it takes, and
// turns the finger into the controller's touch operations. While the finger is down it reads
// the pointer every frame and reports each change, with the change since the last report and
// since the press; the release reports the last change first, so the piece ends where the
// finger let go.
//
// Positions are in design units, which are the board's units (the board and the tray are
// drawn at scale 1).
#include "engine/Component.h"
#include "engine/Math.h"

class Game1010Controller;

class ShapeTouchListner final : public engine::Component {
 public:
  explicit ShapeTouchListner(Game1010Controller* controller) : controller_(controller) {}

  bool isTouchBegin = false;
  engine::Vec2 touchStartPos;
  engine::Vec2 prevTouchPos;

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  void Update(float deltaTime) override;

 private:
  void MovedTo(engine::Vec2 position);
  Game1010Controller* controller_;
};
