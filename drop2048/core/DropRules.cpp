#include "drop2048/core/DropRules.h"

#include <cmath>

namespace drop2048 {

int DropRules::GetTouchCol(float localX) {
  // Shifted so the board's left edge is 0, and kept just inside the right edge.
  const float lastInside = GetBoardWidth() - 1.0f;
  float x = localX + GetBoardWidth() / 2.0f;
  if (x > lastInside) x = lastInside;
  if (!(x >= 0.0f)) return 0;
  const int col = static_cast<int>(std::floor(x / BLOCK_SIZE));
  return col < COL_COUNT - 1 ? col : COL_COUNT - 1;
}

}  // namespace drop2048
