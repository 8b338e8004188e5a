#pragma once
// The one random source of the game: a PCG32 generator (O'Neill), so that a seed gives the same
// numbers on every platform and compiler. The range reductions are our own for the same reason
// (the standard distributions differ between library implementations).
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Random {
 public:
  static constexpr uint64_t kDefaultSeed = 0x5A4E4452454CULL;  // any fixed value

  explicit Random(uint64_t seed = kDefaultSeed) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  // Uniform 32-bit value.
  uint32_t NextU32();
  // Uniform integer in [min, maxExclusive); min when maxExclusive <= min.
  int Range(int min, int maxExclusive);
  // Uniform float in [min, max); min when max <= min.
  float Range(float min, float max);
  // Uniform in [0, 1).
  float Value();
  bool Chance(float probability) { return Value() < probability; }

  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) {
      const size_t j = static_cast<size_t>(Range(0, static_cast<int>(i)));
      std::swap(items[i - 1], items[j]);
    }
  }

 private:
  // Unbiased value in [0, bound) for bound >= 1.
  uint32_t Below(uint32_t bound);

  uint64_t state_ = 0;
  uint64_t inc_ = 0;
  uint64_t seed_ = kDefaultSeed;
};

}  // namespace engine
