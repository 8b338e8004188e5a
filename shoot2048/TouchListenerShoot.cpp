/*
 * Turns pointer events into column callbacks. A press opens a gesture, moves and the release count
 * only while it is open, and either handler may be left empty.
 */
#include "shoot2048/TouchListenerShoot.h"

#include "engine/Input.h"
#include "engine/Node.h"
#include "shoot2048/Shoot2048Utils.h"

int TouchListenerShoot::GetTouchCol(float localX) { return Shoot2048Utils::GetTouchCol(localX); }

engine::Vec2 TouchListenerShoot::Convert2LocalPosition(engine::Vec2 world) const { return node()->WorldToLocal(world); }

void TouchListenerShoot::OnPointerDown(const engine::PointerEvent& e) {
  isTouchBegin = true;
  prevTouchPos = Convert2LocalPosition(e.world);
  if (handlers_.onChangeCol) handlers_.onChangeCol(GetTouchCol(prevTouchPos.x));
}

void TouchListenerShoot::OnPointerMove(const engine::PointerEvent& e) {
  if (!isTouchBegin) return;
  const engine::Vec2 p = Convert2LocalPosition(e.world);
  // Compares positions, not columns, so onChangeCol can report the same column many times during a
  // drag.
  if (p.x == prevTouchPos.x && p.y == prevTouchPos.y) return;
  prevTouchPos = p;
  if (handlers_.onChangeCol) handlers_.onChangeCol(GetTouchCol(p.x));
}

void TouchListenerShoot::OnPointerUp(const engine::PointerEvent& e) {
  if (!isTouchBegin) return;
  isTouchBegin = false;
  prevTouchPos = Convert2LocalPosition(e.world);
  const int col = GetTouchCol(prevTouchPos.x);
  // The final column is reported before the release, so the aim is up to date when onRelease runs;
  // both may receive -1.
  if (handlers_.onChangeCol) handlers_.onChangeCol(col);
  if (handlers_.onRelease) handlers_.onRelease(col);
}
