#pragma once
// Easing curves. Each maps the normalised time of a tween (0 at its start, 1 at its end) to
// the normalised progress of its value. The formulas and parameters follow the conventions
// game animators know from DOTween, so an "out-back with overshoot 1.1" looks as intended.
#include <functional>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  // overshoot = number of flashes (truncated to an integer, at least 1), period = how the
  // flashes weigh towards the end (0: all equal).
  Flash,
};

// The curve of a custom ease: normalised time in, normalised progress out.
using EaseFunction = std::function<float(float)>;

// Default overshoot of the back eases (10% overshoot) and the default flash period.
inline constexpr float kDefaultEaseOvershoot = 1.70158f;
inline constexpr float kDefaultEasePeriod = 0.f;

// Progress of `ease` at normalised time t (clamped to 0..1). The result may leave 0..1 (back
// eases overshoot).
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultEaseOvershoot,
                   float period = kDefaultEasePeriod);

const char* EaseName(Ease ease);

}  // namespace engine
