// The pure Drop 2048 rules: fall speed, the column under a touch, cell centres and the block
// generator.
#include <gtest/gtest.h>

#include <map>

#include "drop2048/core/DropRules.h"
#include "engine/Random.h"
#include "tests/drop2048_core/DropTestSupport.h"

namespace {

using drop2048::DropRules;

// The speed is 50 + seconds / 9, held at 100 from 450 s on: 225 s gives 50 + 25 = 75. Progress is
// the share of that rise, (75 - 50) / 50 = 0.5.
TEST(DropRules, SpeedRisesFromFiftyToAHundredOverFourHundredFiftySeconds) {
  const std::vector<std::pair<float, float>> cases = {{0.f, 50.f},    {9.f, 51.f},   {45.f, 55.f}, {225.f, 75.f},
                                                      {449.f, 99.8889f}, {450.f, 100.f}, {3600.f, 100.f}};
  for (const auto& [seconds, speed] : cases) {
    EXPECT_NEAR(DropRules::GetCurrentSpeed(seconds), speed, 1e-3) << seconds << " s";
  }
  EXPECT_FLOAT_EQ(DropRules::GetSpeedProgress(DropRules::GetCurrentSpeed(0.f)), 0.f);
  EXPECT_FLOAT_EQ(DropRules::GetSpeedProgress(DropRules::GetCurrentSpeed(225.f)), 0.5f);
  EXPECT_FLOAT_EQ(DropRules::GetSpeedProgress(DropRules::GetCurrentSpeed(1000.f)), 1.f);
}

// A column is 186 wide and the board starts at -465, so the column is (x + 465) / 186 rounded
// down. A border belongs to the column on its right: 93 gives 558 / 186 = 3. At 465 the result
// would be 5 and is clamped to 4.
TEST(DropRules, TouchColumnsClampToTheBoard) {
  const std::vector<std::pair<float, int>> cases = {
      {-2000.f, 0}, {-466.f, 0}, {-465.f, 0}, {-279.1f, 0}, {-279.f, 1}, {0.f, 2},
      {92.f, 2},    {93.f, 3},   {464.f, 4},  {465.f, 4},   {2000.f, 4},
  };
  for (const auto& [x, col] : cases) EXPECT_EQ(DropRules::GetTouchCol(x), col) << "x = " << x;
}

// The origin is the board's middle. With five columns, column 2 sits at 0; with six rows, none
// does, and row 0 is at -2.5 * 186 = -465.
TEST(DropRules, CellCentres) {
  EXPECT_FLOAT_EQ(DropRules::GetBoardWidth(), 930.f);
  EXPECT_FLOAT_EQ(DropRules::GetBoardHeight(), 1116.f);
  EXPECT_FLOAT_EQ(DropRules::GetBlockPosX(0), -372.f);
  EXPECT_FLOAT_EQ(DropRules::GetBlockPosX(2), 0.f);
  EXPECT_FLOAT_EQ(DropRules::GetBlockPosX(4), 372.f);
  EXPECT_FLOAT_EQ(DropRules::GetBlockPosY(0), -465.f);
  EXPECT_FLOAT_EQ(DropRules::GetBlockPosY(5), 465.f);
}

// The upper bound of a draw is exclusive. The first draw has 12 outcomes and 1 means a 32 with no
// second draw; otherwise a draw from 1..4 is the power itself, hence 11/12 * 1/4 = 11/48.
TEST(DropRules, GeneratedPowersFollowTheRule) {
  drop_test::ScriptedSource rare{{1}};
  EXPECT_EQ(drop2048::GeneratePower(rare), 5);
  EXPECT_EQ(rare.calls, (std::vector<std::pair<int, int>>{{1, 13}}));
  drop_test::ScriptedSource common{{12, 4}};
  EXPECT_EQ(drop2048::GeneratePower(common), 4);
  EXPECT_EQ(common.calls, (std::vector<std::pair<int, int>>{{1, 13}, {1, 5}}));

  // 1/12 for 32, 11/48 for each of 2, 4, 8 and 16.
  engine::Random rng(2048);
  constexpr int kDraws = 96000;
  std::map<int, int> seen;
  for (int i = 0; i < kDraws; ++i) ++seen[drop2048::GeneratePower(rng)];
  // The size is checked before seen[5] is read, because operator[] would add a missing power.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen.begin()->first, 1);
  EXPECT_EQ(seen.rbegin()->first, 5);
  EXPECT_NEAR(seen[5], kDraws / 12.0, kDraws * 0.01);
  for (int p = 1; p <= 4; ++p) EXPECT_NEAR(seen[p], kDraws * 11 / 48.0, kDraws * 0.01) << p;
}

}  // namespace
