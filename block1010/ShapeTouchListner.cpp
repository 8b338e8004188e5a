/*
 * Turns an accepted press into a began, moved, ended sequence for the controller. isTouchBegin
 * gates the sequence: it is set only when CanOperate() allows the press, and without it Update and
 * OnPointerUp report nothing.
 */
#include "block1010/ShapeTouchListner.h"

#include "block1010/Game1010Controller.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"

void ShapeTouchListner::OnPointerDown(const engine::PointerEvent& e) {
  if (!controller_ || !controller_->CanOperate()) {
    isTouchBegin = false;
    touchStartPos = prevTouchPos = {};
    return;
  }
  isTouchBegin = true;
  touchStartPos = prevTouchPos = e.world;
  controller_->OnTouchBegan(e.world);
}

void ShapeTouchListner::Update(float /*deltaTime*/) {
  if (isTouchBegin) MovedTo(engine::E().input().PointerPosition());
}

void ShapeTouchListner::MovedTo(engine::Vec2 position) {
  // An unmoved pointer is not reported, so a release at the last seen position goes straight to
  // OnTouchEnded.
  if (position.x == prevTouchPos.x && position.y == prevTouchPos.y) return;
  const engine::Vec2 delta{position.x - prevTouchPos.x, position.y - prevTouchPos.y};
  const engine::Vec2 deltaAll{position.x - touchStartPos.x, position.y - touchStartPos.y};
  prevTouchPos = position;
  controller_->OnTouchMoved(position, delta, deltaAll);
}

void ShapeTouchListner::OnPointerUp(const engine::PointerEvent& e) {
  if (!isTouchBegin) return;
  MovedTo(e.world);
  isTouchBegin = false;
  controller_->OnTouchEnded({0.f, 0.f});
}
