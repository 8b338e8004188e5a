#pragma once
// The board's input area: a press picks the column under the finger, a drag follows it from
// column to column, and the release drops the falling block in the column it ends over. The
// area sits at the board's centre, so its local x is the board's; it reaches past the board
// on both sides, where the outer columns answer.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

class TouchListener2048 final : public engine::Component {
 public:
  struct Handlers {
    std::function<void(int col)> onChangeCol;
    std::function<void(int col)> onDrop;
  };
  explicit TouchListener2048(Handlers handlers) : handlers_(std::move(handlers)) {}

  // Column under a world point.
  int GetTouchCol(engine::Vec2 world) const;

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerMove(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

 private:
  Handlers handlers_;
  bool touching_ = false;
  engine::Vec2 last_;
};
