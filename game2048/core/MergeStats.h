#pragma once
// How many merges produced each power, in the order each power was first counted (the order
// the stored pair list keeps). One game's statistics and the lifetime ones share this shape.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game2048 {

class MergeStats {
 public:
  using Entry = std::pair<int, int>;  // power, count

  void Add(int power, int count = 1);
  int Count(int power) const;
  bool Empty() const { return entries_.empty(); }
  // Highest power counted, 0 when nothing was.
  int MaxPower() const;
  const std::vector<Entry>& Entries() const { return entries_; }

  // The stored pair list "power,count,power,count"; the empty text when nothing was counted.
  std::string Write() const;
  // Reads a pair list. A pair with a piece that is not a number, a power outside 1..30, a
  // count below 1, or a power already read is dropped and described in `problems`, as is an
  // unpaired last number.
  static MergeStats Read(std::string_view text, std::vector<std::string>& problems);

  friend bool operator==(const MergeStats&, const MergeStats&) = default;

 private:
  std::vector<Entry> entries_;
};

}  // namespace game2048
