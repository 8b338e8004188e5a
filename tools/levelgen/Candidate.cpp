/*
 * Builds a random level by laying out sorted bottles, mixing the balls, then scrambling bottle
 * order and colour ids. Mixing only exchanges balls, so each colour keeps exactly `capacity` of
 * them. All randomness comes from the caller's generator, so adding or reordering draws changes
 * the level a seed gives.
 */
#include "tools/levelgen/Candidate.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace levelgen {

namespace {

template <typename T>
void Shuffle(std::vector<T>& v, Rng& rng) {
  // Fisher-Yates from the back: slot i - 1 is final after its swap, and sizes 0 and 1 draw
  // nothing.
  for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[rng.Below(static_cast<uint32_t>(i))]);
}

// Swaps ball `a` with a random ball of another colour; false when there is none.
bool SwapWithOther(std::vector<int32_t>& balls, size_t a, Rng& rng) {
  constexpr int kTries = 64;
  for (int t = 0; t < kTries; ++t) {
    const size_t b = rng.Below(static_cast<uint32_t>(balls.size()));
    if (balls[b] != balls[a]) {
      std::swap(balls[a], balls[b]);
      return true;
    }
  }
  return false;
}

}  // namespace

SortLevelInfo MakeCandidate(int32_t level, const LevelParams& params, Rng& rng) {
  const int32_t cap = params.capacity;
  const size_t n = static_cast<size_t>(params.Balls());
  std::vector<int32_t> balls(n);
  // With capacity 4, balls 0-3 get colour 0 and balls 4-7 colour 1.
  for (size_t i = 0; i < n; ++i) balls[i] = static_cast<int32_t>(i / static_cast<size_t>(cap));

  if (params.tangle >= FULL_SHUFFLE) {
    Shuffle(balls, rng);
  } else {
    // A tangle of 0.3 on 12 balls gives 3.6, rounded to 4 swaps; later swaps may undo earlier
    // ones.
    const int swaps = static_cast<int>(std::lround(params.tangle * static_cast<double>(n)));
    for (int s = 0; s < swaps; ++s) SwapWithOther(balls, rng.Below(static_cast<uint32_t>(n)), rng);
  }

  // A bottle that starts complete is no part of the puzzle: break it up.
  const size_t bottles = static_cast<size_t>(params.colors);
  // Another pass is needed because SwapWithOther can run out of tries and leave the bottle
  // complete.
  for (bool again = true; again;) {
    again = false;
    for (size_t b = 0; b < bottles; ++b) {
      const auto first = balls.begin() + static_cast<std::ptrdiff_t>(b * static_cast<size_t>(cap));
      if (std::all_of(first, first + cap, [&](int32_t c) { return c == *first; })) {
        SwapWithOther(balls, b * static_cast<size_t>(cap) + rng.Below(static_cast<uint32_t>(cap)), rng);
        again = true;
      }
    }
  }

  std::vector<size_t> order(bottles);
  for (size_t b = 0; b < bottles; ++b) order[b] = b;
  Shuffle(order, rng);
  std::vector<int32_t> colorOf(bottles);
  for (size_t c = 0; c < bottles; ++c) colorOf[c] = static_cast<int32_t>(c) + SortLevelInfo::MIN_COLOR_ID;
  Shuffle(colorOf, rng);

  SortLevelInfo info;
  info.level = level;
  info.capacity = cap;
  info.bottleCount = params.Bottles();
  info.theme = SortLevelInfo::DEFAULT_THEME;
  info.challengeMode = params.empties < 2;
  for (size_t b : order) {
    // Balls hold colour indexes until here; `colorOf` turns them into final ids, bottom slot
    // first.
    for (int32_t k = 0; k < cap; ++k) info.colorInfo.push_back(colorOf[static_cast<size_t>(balls[b * static_cast<size_t>(cap) + static_cast<size_t>(k)])]);
  }
  info.FillEmpty();
  return info;
}

}  // namespace levelgen
