/*
 * Advances game and real time by one clamped step per frame, and reads the system clock.
 */
#include "engine/Time.h"

#include <chrono>

namespace engine {

void Time::BeginFrame(float realDeltaSeconds) {
  float real = realDeltaSeconds;
  if (!(real > 0.f)) real = 0.f;  // also catches NaN
  if (real > kMaxFrameDelta) real = kMaxFrameDelta;
  unscaledDeltaTime_ = real;
  // Scaled after the clamp: at scale 2, a one-second stall adds 1/3 s real and 2/3 s game time.
  deltaTime_ = real * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += unscaledDeltaTime_;
  ++frameCount_;
}

void Time::Reset() { *this = Time(); }

double SystemClock::NowUnixSeconds() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
