/*
 * Checks how a screen size is turned into the visible part of the 1080 by 1920 design space. The
 * first half passes sizes straight to the pure functions; the second goes through the engine's
 * canvas, where the visible size is cached after its first computation.
 */
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "ui/LayoutUtils.h"

namespace {

struct ScreenCase {
  float width, height;
  bool fixWidth;
  float realWidth, realHeight;
};

class LayoutRule : public ::testing::TestWithParam<ScreenCase> {};

// One side keeps its design length and the other is scaled to the screen's shape. For 1536 by 2048
// the height stays 1920 and the width becomes 1536 * 1920 / 2048 = 1440.
TEST_P(LayoutRule, FollowsWidthOnTallScreensAndHeightOnWideOnes) {
  const ScreenCase& c = GetParam();
  EXPECT_EQ(LayoutUtils::IsFixWidth(c.width, c.height), c.fixWidth);
  EXPECT_FLOAT_EQ(LayoutUtils::RealWidth(c.width, c.height), c.realWidth);
  EXPECT_FLOAT_EQ(LayoutUtils::RealHeight(c.width, c.height), c.realHeight);
  EXPECT_EQ(LayoutUtils::MatchWidthOrHeight(c.width, c.height),
            c.fixWidth ? LayoutUtils::MATCH_WIDTH : LayoutUtils::MATCH_HEIGHT);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutRule,
    ::testing::Values(
        // 16:9 phone: exactly the design space.
        ScreenCase{1080, 1920, true, 1080, 1920},
        // 4:3 tablet: the design height fits, 1440 of width shows.
        ScreenCase{1536, 2048, false, 1440, 1920},
        // A taller phone shows more height.
        ScreenCase{1080, 2400, true, 1080, 2400},
        // 1908 / 1080 rounds to the threshold itself, 1907 / 1080 falls below it.
        ScreenCase{1080, 1908, true, 1080, 1908},
        ScreenCase{1080, 1907, false, 1920.f / 1907.f * 1080.f, 1920}));

}  // namespace

namespace {

class LayoutFromCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::E().Reset();
    // The cached size is static and outlives a test, so it is cleared along with the engine on
    // both sides of each test.
    LayoutUtils::ResetCacheForTests();
  }
  void TearDown() override {
    engine::E().Reset();
    LayoutUtils::ResetCacheForTests();
  }
};

TEST_F(LayoutFromCanvas, ReadsTheScreenOnceAndKeepsTheVisibleSize) {
  engine::E().canvas().SetScreenSize(1536, 2048);
  EXPECT_FALSE(LayoutUtils::IsFixWidth());
  EXPECT_FLOAT_EQ(LayoutUtils::RealWidth(), 1440.f);
  EXPECT_FLOAT_EQ(LayoutUtils::RealHeight(), 1920.f);
  LayoutUtils::ApplyCanvasMatch();
  EXPECT_EQ(engine::E().canvas().match(), LayoutUtils::MATCH_HEIGHT);
  // The canvas must arrive at the same width by itself once the match has been applied.
  EXPECT_FLOAT_EQ(engine::E().canvas().VisibleDesignSize().x, LayoutUtils::RealWidth());

  // The shape test follows the screen; the visible size stays as first computed.
  engine::E().canvas().SetScreenSize(1080, 1920);
  EXPECT_TRUE(LayoutUtils::IsFixWidth());
  EXPECT_EQ(LayoutUtils::MatchWidthOrHeight(), LayoutUtils::MATCH_WIDTH);
  EXPECT_FLOAT_EQ(LayoutUtils::RealWidth(), 1440.f);
  LayoutUtils::ResetCacheForTests();
  // Only clearing the cache lets the new screen count: 1080 by 1920 shows the full design width.
  EXPECT_FLOAT_EQ(LayoutUtils::RealWidth(), 1080.f);
}

}  // namespace
