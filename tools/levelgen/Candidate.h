#pragma once
// One random level for a set of parameters: sorted bottles, mixed by swapping balls.
#include <cstdint>

#include "ballsort/SortLevelInfo.h"
#include "tools/levelgen/Rng.h"

namespace levelgen {

struct LevelParams {
  int32_t colors = 0;    // distinct colours, each with `capacity` balls
  int32_t capacity = 0;  // bottle height
  int32_t empties = 0;   // bottles that start empty (after the filled ones)
  // How mixed the start is: the number of ball swaps as a share of the balls; from
  // FULL_SHUFFLE on the balls are shuffled outright.
  double tangle = 0.0;
  bool bonus = false;    // fewer than two empty bottles

  int32_t Balls() const { return colors * capacity; }
  int32_t Bottles() const { return colors + empties; }
};

constexpr double FULL_SHUFFLE = 1.0;

// Full bottles of one colour each, mixed as `params.tangle` says, no bottle left solved,
// the bottles in random order and the colours 1..colors randomly assigned; the empty
// bottles come last and are left out of the level line.
SortLevelInfo MakeCandidate(int32_t level, const LevelParams& params, Rng& rng);

}  // namespace levelgen
