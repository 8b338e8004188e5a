#pragma once
// The only randomness the 1010 rules use: a uniform integer in [min, maxExclusive), supplied by
// the caller (the game adapts its seeded engine source, tests and bots bring their own).
#include <functional>

using RandomRange = std::function<int(int min, int maxExclusive)>;

// A uniform index in [0, count). An answer outside the range asked for is clamped into it, so
// a faulty source can skew the choice but never index past a table.
inline int DrawIndex(const RandomRange& random, int count) {
  if (count <= 1) return 0;
  const int value = random(0, count);
  if (value < 0) return 0;
  if (value >= count) return count - 1;
  return value;
}
