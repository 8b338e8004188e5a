/*
 * Turns a press and lift into one board cell: the press arms the listener, and the lift maps its
 * own position to coordinates for the handler.
 */
#include "shoot2048/GoodsTouchListener.h"

#include "engine/Input.h"
#include "engine/Node.h"
#include "shoot2048/Shoot2048Utils.h"

game2048::Coords GoodsTouchListener::GetTouchCoords(engine::Vec2 local) { return Shoot2048Utils::GetTouchCoords(local); }

engine::Vec2 GoodsTouchListener::Convert2LocalPosition(engine::Vec2 world) const { return node()->WorldToLocal(world); }

void GoodsTouchListener::OnPointerDown(const engine::PointerEvent& e) {
  isTouchBegin = true;
  prevTouchPos = Convert2LocalPosition(e.world);
}

void GoodsTouchListener::OnPointerUp(const engine::PointerEvent& e) {
  // A lift with no press before it is ignored.
  if (!isTouchBegin) return;
  isTouchBegin = false;
  prevTouchPos = Convert2LocalPosition(e.world);
  if (onTouch_) onTouch_(GetTouchCoords(prevTouchPos));
}
