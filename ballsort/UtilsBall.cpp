#include "ballsort/BottleLayout.h"
#include "ballsort/UtilsBall.h"


engine::Vec2 UtilsBall::GetBottlePos(int capacity, int index, int bottleCount) {
  const BottleLayout layout(bottleCount, capacity);
  const int r = index / layout.col;
  const int c = index - r * layout.col;

  // The last row of a two-row layout holds the remainder and is centred on its own.
  int n = layout.col;
  if (layout.row >= 2 && r == layout.row - 1) {
    n = bottleCount % layout.col;
    if (n == 0) n = layout.col;
  }

  const float x = (BOTTLE_WIDTH + BOTTLE_GAP) * (static_cast<float>(c) - (n - 1) * 0.5f);
  const float rowPitch = static_cast<float>(capacity * BALL_SIZE + ROW_SPACING);
  const float y = ((layout.row - 1) * 0.5f - static_cast<float>(r)) * rowPitch;
  return {x, y};
}
