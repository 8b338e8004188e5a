#pragma once
// The board's aiming area: a press aims at the column under the finger, a drag follows it, and
// the release launches into the column it ends over. Only the horizontal position counts; a
// release left or right of the board (column -1) cancels the aim. The area is centred on the
// board, so its local x is the board's.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

class TouchListenerShoot final : public engine::Component {
 public:
  struct Handlers {
    std::function<void(int col)> onChangeCol;
    std::function<void(int col)> onRelease;
  };
  explicit TouchListenerShoot(Handlers handlers) : handlers_(std::move(handlers)) {}

  static int GetTouchCol(float localX);
  engine::Vec2 Convert2LocalPosition(engine::Vec2 world) const;

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerMove(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

  bool isTouchBegin = false;
  engine::Vec2 prevTouchPos;

 private:
  Handlers handlers_;
};
