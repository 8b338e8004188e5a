/*
 * Treats a bottle as a stack whose back is the top ball, so measuring and moving the top run work
 * from that end.
 */
#include "ballsort/solver/TubeData.h"

int32_t TubeData::GetTopColor() const { return colorInfos.empty() ? -1 : colorInfos.back(); }

int32_t TubeData::GetTopColorHeight() const {
  if (colorInfos.empty()) return 0;
  const int32_t top = colorInfos.back();
  int32_t run = 0;
  // Balls 1,2,2 give 2: the walk down from the top stops at the 1.
  for (auto it = colorInfos.rbegin(); it != colorInfos.rend() && *it == top; ++it) ++run;
  return run;
}

bool TubeData::MonoColor() const {
  if (colorInfos.empty()) return false;
  for (int32_t c : colorInfos) {
    if (c != colorInfos.front()) return false;
  }
  return true;
}

void TubeData::Pop(int32_t height) {
  // A height above Count() just empties the bottle.
  for (int32_t i = 0; i < height && !colorInfos.empty(); ++i) colorInfos.pop_back();
}

void TubeData::Put(int32_t color, int32_t height) {
  // tubeCapacity is not consulted here, so height must already be within GetEmptySize().
  for (int32_t i = 0; i < height; ++i) colorInfos.push_back(color);
}

std::string TubeData::ToString() const {
  std::string text;
  for (int32_t slot = 0; slot < tubeCapacity; ++slot) {
    text += std::to_string(slot < Count() ? colorInfos[static_cast<size_t>(slot)] : -1);
  }
  return text;
}
