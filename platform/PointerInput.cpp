/*
 * Turns SDL mouse and touch events into pointer presses, moves and releases on the engine's input,
 * in drawable pixels. Mouse positions arrive in window points and are multiplied by the scales;
 * touch arrives as 0 to 1 and is multiplied by the drawable size. Both factors come from
 * SetScreen, so it has to run before the first event: until then a touch lands at 0,0.
 */
#include "platform/PointerInput.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/Input.h"

namespace platform {

void PointerInput::SetScreen(float pointScaleX, float pointScaleY, int drawableWidth, int drawableHeight) {
  scaleX_ = pointScaleX;
  scaleY_ = pointScaleY;
  drawableW_ = drawableWidth;
  drawableH_ = drawableHeight;
}

// The lowest free id wins: with fingers on 1 and 2, lifting the first hands 1 to the next finger
// down. Without `allocate` an unknown finger gives -1, so the moves and release of an ignored
// press are ignored too.
int PointerInput::PointerForFinger(int64_t fingerId, bool allocate) {
  if (auto it = fingers_.find(fingerId); it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  for (int id = kFirstFingerPointer; id < engine::InputRouter::kMaxPointers; ++id) {
    bool used = false;
    for (const auto& [f, p] : fingers_) used |= p == id;
    if (!used) {
      fingers_[fingerId] = id;
      return id;
    }
  }
  return -1;  // more fingers than pointers: ignored
}

bool PointerInput::Handle(const SDL_Event& e) {
  engine::InputRouter& input = engine::E().input();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      mouseDown_ = true;
      input.PointerDown({e.button.x * scaleX_, e.button.y * scaleY_}, kMousePointer);
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
      input.PointerMove({e.motion.x * scaleX_, e.motion.y * scaleY_}, kMousePointer);
      return true;
    case SDL_MOUSEBUTTONUP:
      // A release counts only after a press seen here.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return true;
      mouseDown_ = false;
      input.PointerUp({e.button.x * scaleX_, e.button.y * scaleY_}, kMousePointer);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int id = PointerForFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return true;
      const engine::Vec2 px{e.tfinger.x * static_cast<float>(drawableW_), e.tfinger.y * static_cast<float>(drawableH_)};
      if (e.type == SDL_FINGERDOWN) input.PointerDown(px, id);
      if (e.type == SDL_FINGERMOTION) input.PointerMove(px, id);
      if (e.type == SDL_FINGERUP) {
        input.PointerUp(px, id);
        fingers_.erase(e.tfinger.fingerId);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace platform
