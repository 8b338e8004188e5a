#include <gtest/gtest.h>

#include <set>

#include "EngineFixture.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace engine::testing {
namespace {

TEST(Random, SameSeedSameNumbersOnEveryPlatform) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
  // The published PCG32 output for state 42, stream 54: the generator is the real one, and
  // a seeded run gives the same numbers wherever it runs.
  Random c(42);
  const std::vector<uint32_t> first = {c.NextU32(), c.NextU32(), c.NextU32()};
  const std::vector<uint32_t> reference = {0xA15C02B7u, 0x7B47F409u, 0xBA1D3330u};
  EXPECT_EQ(first, reference);
  // Range reduction pinned too: changing it would change every seeded sequence.
  Random r(42);
  std::vector<int> dice;
  for (int i = 0; i < 6; ++i) dice.push_back(r.Range(1, 7));
  EXPECT_EQ(dice, (std::vector<int>{4, 4, 3, 2, 2, 5}));
  a.Seed(7);
  Random e(7);
  EXPECT_EQ(a.Range(-5, 5), e.Range(-5, 5));
}

TEST(Random, RangesStayInsideTheirBounds) {
  Random r(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
    const float f = r.Range(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LT(f, 1.5f);
  }
  EXPECT_EQ(seen.size(), 7u);  // every value turns up
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Range(2.f, 2.f), 2.f);
  EXPECT_EQ(r.Range(0, 1), 0);
  const int big = r.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(big, INT32_MAX);
}

TEST(Random, ShuffleKeepsTheItems) {
  Random r(3);
  std::vector<int> v = {1, 2, 3, 4, 5, 6, 7, 8};
  r.Shuffle(v);
  std::vector<int> sorted = v;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

class TimeTest : public EngineTest {};

TEST_F(TimeTest, ScaledAndUnscaledTimeAndTheVirtualClock) {
  auto clock = std::make_unique<VirtualClock>(1'700'000'000.0);
  VirtualClock* vc = clock.get();
  E().SetClock(std::move(clock));
  const uint64_t frames = E().time().frameCount();
  E().time().SetTimeScale(0.5f);
  Step(60);
  EXPECT_NEAR(E().time().deltaTime(), kFrame * 0.5f, 1e-7f);
  EXPECT_NEAR(E().time().unscaledDeltaTime(), kFrame, 1e-7f);
  EXPECT_NEAR(E().time().time(), 0.5, 1e-5);
  EXPECT_NEAR(E().time().unscaledTime(), 1.0, 1e-5);
  EXPECT_EQ(E().time().frameCount(), frames + 60);
  // The wall clock follows real time, whatever the game's time scale.
  EXPECT_NEAR(E().clock().NowUnixSeconds(), 1'700'000'001.0, 1e-3);
  vc->Advance(86'400.0);
  EXPECT_NEAR(E().clock().NowUnixSeconds(), 1'700'086'401.0, 1e-3);
  EXPECT_EQ(E().clock().NowUnixMillis(), static_cast<int64_t>(vc->NowUnixSeconds() * 1000.0));

  // A frame that took ages (a dragged window) counts as a short one; nonsense counts as none.
  Step(1, 5.f);
  EXPECT_EQ(E().time().unscaledDeltaTime(), Time::kMaxFrameDelta);
  Step(1, -1.f);
  EXPECT_EQ(E().time().unscaledDeltaTime(), 0.f);
}

TEST(SystemClock, IsNearNow) {
  SystemClock c;
  EXPECT_GT(c.NowUnixSeconds(), 1'600'000'000.0);
}

}  // namespace
}  // namespace engine::testing
