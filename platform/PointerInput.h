#pragma once
// SDL's mouse and touch events as the engine's pointers, the way a finger would give them:
// the left mouse button is pointer 0 while it is held, each finger takes the next free
// pointer id for as long as it touches. Mouse events SDL makes from touches (and the other
// way round) are ignored; a host turns those hints off as well.
#include <cstdint>
#include <unordered_map>

union SDL_Event;

namespace platform {

class PointerInput {
 public:
  static constexpr int kMousePointer = 0;
  static constexpr int kFirstFingerPointer = 1;

  // Window points to drawable pixels, and the drawable size (touch comes normalised).
  void SetScreen(float pointScaleX, float pointScaleY, int drawableWidth, int drawableHeight);
  // Sends a mouse or touch event to the engine's input; false for any other event.
  bool Handle(const SDL_Event& e);

 private:
  int PointerForFinger(int64_t fingerId, bool allocate);

  bool mouseDown_ = false;
  float scaleX_ = 1.f, scaleY_ = 1.f;
  int drawableW_ = 0, drawableH_ = 0;
  std::unordered_map<int64_t, int> fingers_;  // touch finger -> pointer id
};

}  // namespace platform
