#include "ballsort/BottleLayout.h"

#include <algorithm>

namespace {

// A single row of up to five bottles is shown a little larger than the design size.
constexpr int kSmallRowMax = 5;
constexpr float kSmallRowScale = 1.1f;
constexpr int kSingleRowMax = 6;
constexpr float kSingleRowScale = 1.0f;

struct TwoRowEntry {
  int maxBottles;  // this entry covers up to this many bottles
  int col;
  float scale;
};
// Two rows, from seven bottles on; each entry covers two bottle counts.
constexpr TwoRowEntry kTwoRows[] = {
    {8, 4, 1.0f}, {10, 5, 0.9f}, {12, 6, 0.8f}, {14, 7, 0.7f}, {16, 8, 0.65f},
};
constexpr int kTwoRowMin = 7;
constexpr int kFallbackCol = 5;
constexpr float kFallbackScale = 1.0f;

// Two rows of tall bottles must also fit vertically: the taller the bottle, the smaller the
// largest scale.
float HeightLimitedScale(float scale, int capacity) {
  switch (capacity) {
    case 7: return std::min(scale, 0.7f);
    case 6: return std::min(scale, 0.78f);
    case 5: return std::min(scale, 0.85f);
    default: return scale;
  }
}

}  // namespace

BottleLayout::BottleLayout(int bottleAmount, int capacity) : bottleCount(bottleAmount) {
  if (bottleAmount >= 1 && bottleAmount <= kSmallRowMax) {
    row = 1;
    col = bottleAmount;
    scale = kSmallRowScale;
    return;
  }
  if (bottleAmount == kSingleRowMax) {
    row = 1;
    col = kSingleRowMax;
    scale = kSingleRowScale;
    return;
  }
  row = 2;
  col = kFallbackCol;
  scale = kFallbackScale;
  if (bottleAmount >= kTwoRowMin) {
    for (const TwoRowEntry& e : kTwoRows) {
      if (bottleAmount <= e.maxBottles) {
        col = e.col;
        scale = e.scale;
        break;
      }
    }
  }
  scale = HeightLimitedScale(scale, capacity);
}
