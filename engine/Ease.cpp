/*
 * EvaluateEase clamps progress to 0..1 and picks a curve by its enum value. OutBounce serves all
 * three bounce eases, and Flash is the only one to use the period. Results may leave 0..1, as the
 * back eases do on purpose.
 */
#include "engine/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;

// Four parabolas of equal steepness, each centred on its own low point. The offsets make them meet
// at 1: at t = 2 / 2.75 the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1, and so does the
// third.
float OutBounce(float t) {
  constexpr float k = 7.5625f;
  if (t < 1.f / 2.75f) return k * t * t;
  if (t < 2.f / 2.75f) {
    t -= 1.5f / 2.75f;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return k * t * t + 0.984375f;
}

// A number of flashes: the value runs to the end and back `flashes` times, ending at the end
// when the count is odd and at the start when it is even. A period weighs the flashes so that
// they fade towards (period > 0) or grow towards (period < 0) the end.
float Flash(float t, float overshoot, float period) {
  // The overshoot serves as the flash count here: fractions are dropped and anything below 1
  // counts as 1.
  float flashes = std::trunc(overshoot);
  if (flashes < 1.f) flashes = 1.f;
  // Steps count from 1; odd ones run up and even ones back. With 4 flashes and t = 0.375 this is
  // step 2, t becomes 0.125 and then -0.125, and res is 0.5, halfway back. At t = 0 the index is
  // 0, which still gives 0.
  int stepIndex = static_cast<int>(std::ceil(t * flashes));
  const float stepDuration = 1.f / flashes;
  t -= stepDuration * static_cast<float>(stepIndex - 1);
  const float dir = (stepIndex % 2 != 0) ? 1.f : -1.f;
  if (dir < 0.f) t -= stepDuration;
  float res = (t * dir) / stepDuration;

  float eased = 0.f;
  float finalDecimals = 0.f;
  const int whole = static_cast<int>(flashes);
  // Use the previous step on odd ones so that the way back is not clamped.
  if (dir > 0.f && whole % 2 == 0)
    ++stepIndex;
  else if (dir < 0.f && whole % 2 != 0)
    ++stepIndex;
  const float step = static_cast<float>(stepIndex);
  // With period 0 neither branch runs and the flashes keep full height. With 4 flashes, period 1
  // gives peaks of 0.5 and 0, and period -1 gives 0.5 and 1.
  if (period > 0.f) {
    const float truncated = std::trunc(flashes);
    finalDecimals = flashes - truncated;
    // An odd count must finish at 1 although its weight has faded to 0, so a floor rising to 1 is
    // added; an even count adds nothing.
    if (std::fmod(truncated, 2.f) > 0.f) finalDecimals = 1.f - finalDecimals;
    finalDecimals = (finalDecimals * step) / flashes;
    eased = (res * (flashes - step)) / flashes;
  } else if (period < 0.f) {
    period = -period;
    eased = (res * step) / flashes;
  }
  const float diff = eased - res;
  res += diff * period + finalDecimals;
  // The floor can push the sum too high: 3 flashes with period 0.5 reach 1 - 0.5 + 1 = 1.5 at the
  // end.
  return res > 1.f ? 1.f : res;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot, float period) {
  // Written as a negation so that NaN also becomes 0.
  if (!(t > 0.f)) t = 0.f;
  if (t > 1.f) t = 1.f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.f);
    case Ease::InOutQuad: {
      const float u = t * 2.f;
      if (u < 1.f) return 0.5f * u * u;
      const float v = u - 1.f;
      return -0.5f * (v * (v - 2.f) - 1.f);
    }
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.f;
      return u * u * u + 1.f;
    }
    case Ease::InOutCubic: {
      const float u = t * 2.f;
      if (u < 1.f) return 0.5f * u * u * u;
      const float v = u - 2.f;
      return 0.5f * (v * v * v + 2.f);
    }
    // The exponential never reaches 0 by itself: at t = 0 it would give 2^-10, about 0.001. The
    // other exponential eases pin their ends for the same reason.
    case Ease::InExpo: return t == 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
    case Ease::OutExpo: return t == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo: {
      if (t == 0.f) return 0.f;
      if (t == 1.f) return 1.f;
      const float u = t * 2.f;
      if (u < 1.f) return 0.5f * std::pow(2.f, 10.f * (u - 1.f));
      return 0.5f * (2.f - std::pow(2.f, -10.f * (u - 1.f)));
    }
    // Below zero until t passes overshoot / (overshoot + 1): with overshoot 1, t = 0.25 gives
    // -0.03125 and t = 0.5 gives 0.
    case Ease::InBack: return t * t * ((overshoot + 1.f) * t - overshoot);
    case Ease::OutBack: {
      const float u = t - 1.f;
      return u * u * ((overshoot + 1.f) * u + overshoot) + 1.f;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, which would also halve the overrun; the larger factor
      // makes up for that.
      const float s = overshoot * 1.525f;
      const float u = t * 2.f;
      if (u < 1.f) return 0.5f * (u * u * ((s + 1.f) * u - s));
      const float v = u - 2.f;
      return 0.5f * (v * v * ((s + 1.f) * v + s) + 2.f);
    }
    case Ease::InBounce: return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      // The first half is the mirrored bounce and the second the plain one, each at half size,
      // meeting at 0.5.
      return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) * 0.5f : OutBounce(2.f * t - 1.f) * 0.5f + 0.5f;
    case Ease::Flash: return Flash(t, overshoot, period);
  }
  // Reached only by a value outside the enum, which then eases linearly.
  return t;
}

const char* EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear: return "Linear";
    case Ease::InSine: return "InSine";
    case Ease::OutSine: return "OutSine";
    case Ease::InOutSine: return "InOutSine";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InCubic: return "InCubic";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutCubic: return "InOutCubic";
    case Ease::InExpo: return "InExpo";
    case Ease::OutExpo: return "OutExpo";
    case Ease::InOutExpo: return "InOutExpo";
    case Ease::InBack: return "InBack";
    case Ease::OutBack: return "OutBack";
    case Ease::InOutBack: return "InOutBack";
    case Ease::InBounce: return "InBounce";
    case Ease::OutBounce: return "OutBounce";
    case Ease::InOutBounce: return "InOutBounce";
    case Ease::Flash: return "Flash";
  }
  return "?";
}

}  // namespace engine
