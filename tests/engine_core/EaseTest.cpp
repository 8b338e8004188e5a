/*
 * Holds the easing curves to known values. A table drives EvaluateEase with a curve, a time and,
 * where they matter, an overshoot and a period; a loop over the enum then checks the end points
 * and the clamping of time for every curve up to Flash. The last test covers how the period
 * weakens later flashes.
 */
#include <gtest/gtest.h>

#include "engine/Ease.h"

namespace engine {
namespace {

// The overshoot and period come last so that rows for curves tested with the defaults can leave
// them out.
struct EaseCase {
  Ease ease;
  float t;
  float expected;
  float overshoot = kDefaultEaseOvershoot;
  float period = kDefaultEasePeriod;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchesTheCurve) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(EvaluateEase(c.ease, c.t, c.overshoot, c.period), c.expected, 1e-4f)
      << EaseName(c.ease) << " at " << c.t;
}

// The values follow from the curves' formulas: OutExpo at 0.5 is 1 - 2^-5 = 0.96875, and OutBack
// with 1.1 is 0.25 * (2.1 * -0.5 + 1.1) + 1 = 1.0125. With two flashes the value climbs to 1 at
// the middle and is back at 0 at the end; with three it ends at 1.
INSTANTIATE_TEST_SUITE_P(
    Midpoints, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f, 0.5f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InSine, 0.5f, 0.2928932f},
                      EaseCase{Ease::OutSine, 0.5f, 0.7071068f}, EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
                      EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                      EaseCase{Ease::OutExpo, 0.5f, 0.96875f}, EaseCase{Ease::InExpo, 0.5f, 0.03125f},
                      EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::OutBounce, 0.9f, 0.988125f},
                      // Back eases overshoot: by about 10% with the default, less with 1.1.
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                      EaseCase{Ease::OutBack, 0.5f, 1.0125f, 1.1f},
                      // Flash: the count of flashes comes from the overshoot, truncated.
                      EaseCase{Ease::Flash, 0.3f, 0.3f},  // default overshoot -> one flash: a straight run
                      EaseCase{Ease::Flash, 0.5f, 1.f, 2.f}, EaseCase{Ease::Flash, 0.75f, 0.5f, 2.f},
                      EaseCase{Ease::Flash, 1.f, 0.f, 2.f}, EaseCase{Ease::Flash, 0.25f, 0.5f, 2.f},
                      EaseCase{Ease::Flash, 1.f, 1.f, 3.f}));

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneAndClampsTime) {
  // Relies on Flash being the last enumerator: a curve added after it would not be tested. Flash
  // ends at 1 here only because the default overshoot gives a single flash.
  for (int e = 0; e <= static_cast<int>(Ease::Flash); ++e) {
    const Ease ease = static_cast<Ease>(e);
    EXPECT_NEAR(EvaluateEase(ease, 0.f), 0.f, 1e-5f) << EaseName(ease);
    EXPECT_NEAR(EvaluateEase(ease, 1.f), 1.f, 1e-5f) << EaseName(ease);
    // Compared exactly, since a clamped time must give the very same result as the end point.
    EXPECT_EQ(EvaluateEase(ease, -3.f), EvaluateEase(ease, 0.f)) << EaseName(ease);
    EXPECT_EQ(EvaluateEase(ease, 7.f), EvaluateEase(ease, 1.f)) << EaseName(ease);
  }
}

TEST(Ease, FlashPeriodFadesTheLaterFlashes) {
  // Four flashes weighted towards the end: each return to "on" reaches less far.
  const float first = EvaluateEase(Ease::Flash, 0.25f, 4.f, 1.f);
  // With four flashes each lasts a quarter of the time, so 0.25 and 0.75 are the peaks of the
  // first and second rise. A period of 0 turns the fading off and the peak reaches the full 1.
  const float third = EvaluateEase(Ease::Flash, 0.75f, 4.f, 1.f);
  EXPECT_GT(first, third);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.25f, 4.f, 0.f), 1.f, 1e-5f);
}

}  // namespace
}  // namespace engine
