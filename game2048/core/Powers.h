#pragma once
// Powers of two as both 2048 games hold them: a block of power p shows the number 2^p, so
// power 1 is 2 and power 11 is 2048. New blocks come from one weighted rule shape that each
// game fills with its own numbers.
#include <concepts>
#include <cstdint>

namespace game2048 {

inline constexpr int kMinPower = 1;
// The largest power whose number fits a 32-bit signed integer; stored data above it is bad.
inline constexpr int kMaxPower = 30;

constexpr bool IsValidPower(int power) { return power >= kMinPower && power <= kMaxPower; }

// The number a block of `power` shows (and the points its merge scores). Defined for 0..62.
constexpr std::int64_t NumberOf(int power) { return std::int64_t{1} << power; }

// Any source of uniform integers in [min, maxExclusive): the engine's random source, or a
// scripted one in tests.
template <class T>
concept RangeSource = requires(T& source, int min, int maxExclusive) {
  { source.Range(min, maxExclusive) } -> std::convertible_to<int>;
};

// "One in `rareOneIn` gives `rarePower`, otherwise a uniform power 1..commonMaxPower": draw
// 1..rareOneIn; a 1 gives the rare power, anything else draws the common power.
struct PowerRule {
  int rareOneIn;
  int rarePower;
  int commonMaxPower;

  constexpr int LowestPower() const { return kMinPower; }
  constexpr int HighestPower() const { return rarePower > commonMaxPower ? rarePower : commonMaxPower; }
};

template <RangeSource Source>
int GeneratePower(const PowerRule& rule, Source& source) {
  if (static_cast<int>(source.Range(1, rule.rareOneIn + 1)) == 1) return rule.rarePower;
  return static_cast<int>(source.Range(kMinPower, rule.commonMaxPower + 1));
}

}  // namespace game2048
