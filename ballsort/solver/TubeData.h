#pragma once
// One bottle in a search position: its balls from the bottom up (empty slots not stored).
#include <cstdint>
#include <string>
#include <vector>

#include "ballsort/solver/BallStack.h"

struct TubeData {
  BallStack colorInfos;
  int32_t tubeCapacity = 0;
  int32_t posIndex = 0;  // the bottle's index in the level

  TubeData() = default;
  TubeData(const std::vector<int32_t>& balls, int32_t capacity, int32_t index)
      : colorInfos(balls), tubeCapacity(capacity), posIndex(index) {}

  int32_t Count() const { return static_cast<int32_t>(colorInfos.size()); }
  bool IsEmpty() const { return colorInfos.empty(); }
  bool IsFull() const { return Count() >= tubeCapacity; }
  int32_t GetEmptySize() const { return tubeCapacity - Count(); }
  // Colour of the top ball; -1 when empty.
  int32_t GetTopColor() const;
  // Balls of the top colour in an unbroken run at the top (0 when empty).
  int32_t GetTopColorHeight() const;
  // At least one ball, and all of one colour.
  bool MonoColor() const;
  // Full and of one colour.
  bool Solved() const { return IsFull() && MonoColor(); }
  // Of one colour and one ball short of full.
  bool MissingOne() const { return MonoColor() && Count() == tubeCapacity - 1; }
  bool CanBeSource() const { return !IsEmpty() && !Solved(); }
  bool CanBeDest() const { return !IsFull(); }

  // Removes the top `height` balls; puts `height` balls of `color` on top.
  void Pop(int32_t height);
  void Put(int32_t color, int32_t height);

  TubeData DeepCopy() const { return *this; }
  // The tube's slots from the bottom, each as a decimal integer (-1 for an empty slot),
  // with no separator: "12-1-1" for balls 1,2 in a tube of four.
  std::string ToString() const;
};
