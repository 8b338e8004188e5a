#include "engine/Random.h"

namespace engine {
namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
// The stream of the PCG reference demo, so that our output can be checked against it.
constexpr uint64_t kStream = 54u;
}  // namespace

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  // The standard PCG32 seeding: the increment must be odd.
  inc_ = (kStream << 1u) | 1u;
  state_ = 0;
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t Random::NextU32() {
  const uint64_t old = state_;
  state_ = old * kMultiplier + inc_;
  const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

uint32_t Random::Below(uint32_t bound) {
  // Rejection of the short last bucket keeps every value equally likely.
  const uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const uint32_t r = NextU32();
    if (r >= threshold) return r % bound;
  }
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - static_cast<int64_t>(min));
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(Below(span)));
}

float Random::Value() {
  // 24 random bits: every value is exactly representable and below 1.
  return static_cast<float>(NextU32() >> 8) * (1.f / 16777216.f);
}

float Random::Range(float min, float max) {
  if (!(max > min)) return min;
  const float v = min + (max - min) * Value();
  return v < max ? v : min;  // rounding could reach max on huge spans
}

}  // namespace engine
