// Every bottle of every shipped level, with and without its one bought extra bottle, stays
// clear of the header and of the bottom bar with its badges and price tag, on a phone screen
// of the design's shape and on a taller one. The bottle positions are fixed by the layouts;
// the bars make room.
#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "tests/ballsort_play/BallSortFixture.h"

#include "ballsort/BottleLayout.h"
#include "ballsort/BottleSc.h"
#include "ballsort/SortLevelConfig.h"
#include "ballsort/UtilsBall.h"
#include "engine/Canvas.h"
#include "engine/Node.h"

namespace {

// The lowest and highest world y of `node` and everything under it.
void Extent(const engine::Node* node, float& low, float& high) {
  const engine::Rect r = node->WorldRect();
  if (r.size.x > 0.f && r.size.y > 0.f) {
    low = std::min(low, r.Bottom());
    high = std::max(high, r.Top());
  }
  for (const auto& child : node->children()) Extent(child.get(), low, high);
}

class BarsClearanceTest : public BallSortTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BarsClearanceTest, EveryShippedLevelClearsBothBars) {
  const auto [width, height] = GetParam();
  engine::E().canvas().SetScreenSize(width, height);
  LayoutUtils::ResetCacheForTests();
  OpenBallSort(4);
  WaitPlayable();

  // Everything the bars can show, shown or not (badges come and go with the stock).
  constexpr float kInf = std::numeric_limits<float>::infinity();
  float headerLow = kInf, headerHigh = -kInf, bottomLow = kInf, bottomHigh = -kInf;
  Extent(C()->views.headerSection, headerLow, headerHigh);
  Extent(C()->views.bottomSection, bottomLow, bottomHigh);
  const float layerY = C()->views.bottleLayer->WorldPosition().y;

  float worstBottom = kInf, worstTop = kInf;
  int worstBottomLevel = 0, worstTopLevel = 0;
  for (int level = 1; level <= SortLevelConfig::TOTAL_LEVEL; ++level) {
    const auto info = SortLevelConfig::GetLevelInfo(level, false);
    ASSERT_TRUE(info) << info.error();
    for (int extra = 0; extra <= 1; ++extra) {
      const int count = std::min(info->bottleCount + extra, BottleLayout::MAX_LAID_OUT_BOTTLES);
      const int capacity = info->capacity;
      const BottleLayout layout(count, capacity);
      const float body = (BottleSc::GlassHeight(capacity) + BottleSc::BODY_EXTRA_HEIGHT) * 0.5f;
      // Above the glass: the cap of a complete bottle and the lifted ball of a chosen one.
      const float above = std::max(BottleSc::CapPosition(capacity).y + BottleSc::CAP_HEIGHT * 0.5f,
                                   BottleSc::LiftedPosition(capacity).y + UtilsBall::BALL_SIZE * 0.5f);
      for (int i = 0; i < count; ++i) {
        const engine::Vec2 at = UtilsBall::GetBottlePos(capacity, i, count);
        const float low = layerY + layout.scale * (at.y - body);
        const float high = layerY + layout.scale * (at.y + std::max(body, above));
        if (low - bottomHigh < worstBottom) worstBottom = low - bottomHigh, worstBottomLevel = level;
        if (headerLow - high < worstTop) worstTop = headerLow - high, worstTopLevel = level;
      }
    }
  }
  EXPECT_GE(worstBottom, 0.f) << "level " << worstBottomLevel << " reaches into the bottom bar";
  EXPECT_GE(worstTop, 0.f) << "level " << worstTopLevel << " reaches into the header";
  RecordProperty("bottomMargin", std::to_string(worstBottom));
  RecordProperty("topMargin", std::to_string(worstTop));
}

INSTANTIATE_TEST_SUITE_P(Screens, BarsClearanceTest,
                         ::testing::Values(std::make_pair(1080, 1920), std::make_pair(1080, 2400)));

}  // namespace
