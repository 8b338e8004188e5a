/*
 * Turns pointer events into board columns for the two handlers. A press sets touching_; moves and
 * the release count only while it is set, and last_ filters out moves that stay in place.
 */
#include "drop2048/TouchListener2048.h"

#include "drop2048/Drop2048Utils.h"
#include "engine/Input.h"
#include "engine/Node.h"

int TouchListener2048::GetTouchCol(engine::Vec2 world) const {
  return Drop2048Utils::GetTouchCol(node()->WorldToLocal(world).x);
}

void TouchListener2048::OnPointerDown(const engine::PointerEvent& e) {
  touching_ = true;
  last_ = e.world;
  if (handlers_.onChangeCol) handlers_.onChangeCol(GetTouchCol(e.world));
}

void TouchListener2048::OnPointerMove(const engine::PointerEvent& e) {
  if (!touching_ || (e.world.x == last_.x && e.world.y == last_.y)) return;
  last_ = e.world;
  if (handlers_.onChangeCol) handlers_.onChangeCol(GetTouchCol(e.world));
}

void TouchListener2048::OnPointerUp(const engine::PointerEvent& e) {
  if (!touching_) return;
  touching_ = false;
  const int col = GetTouchCol(e.world);
  // Steering goes before the drop, so the block is first sent to the release column even if no
  // move event reported it.
  if (handlers_.onChangeCol) handlers_.onChangeCol(col);
  if (handlers_.onDrop) handlers_.onDrop(col);
}
