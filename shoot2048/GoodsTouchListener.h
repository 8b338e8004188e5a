#pragma once
// The board's tool area while the hammer or the swap is in use: the cell is taken where the
// finger lifts (drags are not followed) and handed on; (-1, -1) for a lift outside the board.
// It sits on top of the blocks only while a tool is active.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game2048/core/Coords.h"

class GoodsTouchListener final : public engine::Component {
 public:
  explicit GoodsTouchListener(std::function<void(game2048::Coords)> onTouch) : onTouch_(std::move(onTouch)) {}

  static game2048::Coords GetTouchCoords(engine::Vec2 local);
  engine::Vec2 Convert2LocalPosition(engine::Vec2 world) const;

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

  bool isTouchBegin = false;
  engine::Vec2 prevTouchPos;

 private:
  std::function<void(game2048::Coords)> onTouch_;
};
