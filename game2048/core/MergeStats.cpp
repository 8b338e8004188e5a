/*
 * Keeps a short list of power and count pairs, searched from the front, and converts it to and
 * from stored text. Write flattens the pairs for JoinIntList. Read checks each parsed pair on its
 * own and adds a message to the caller's problems for what it drops, so one bad pair does not lose
 * the rest.
 */
#include "game2048/core/MergeStats.h"

#include "game2048/core/IntList.h"
#include "game2048/core/Powers.h"

namespace game2048 {

void MergeStats::Add(int power, int count) {
  for (Entry& e : entries_) {
    if (e.first == power) {
      e.second += count;
      return;
    }
  }
  entries_.emplace_back(power, count);
}

int MergeStats::Count(int power) const {
  for (const Entry& e : entries_) {
    if (e.first == power) return e.second;
  }
  return 0;
}

int MergeStats::MaxPower() const {
  int m = 0;
  for (const Entry& e : entries_) m = e.first > m ? e.first : m;
  return m;
}

std::string MergeStats::Write() const {
  std::vector<int> values;
  values.reserve(entries_.size() * 2);
  for (const Entry& e : entries_) {
    values.push_back(e.first);
    values.push_back(e.second);
  }
  return JoinIntList(values);
}

MergeStats MergeStats::Read(std::string_view text, std::vector<std::string>& problems) {
  MergeStats stats;
  const auto values = ParseIntList(text);
  // Integer division leaves an odd last number out of the loop: 5 values make 2 pairs, and the
  // check after the loop reports the fifth.
  const size_t pairs = values.size() / 2;
  for (size_t i = 0; i < pairs; ++i) {
    const auto& power = values[2 * i];
    const auto& count = values[2 * i + 1];
    const std::string where = "merge statistics pair " + std::to_string(i + 1);
    if (!power || !count) {
      problems.push_back(where + " is not a pair of numbers; dropped");
    } else if (!IsValidPower(*power)) {
      problems.push_back(where + " has power " + std::to_string(*power) + " outside 1.." + std::to_string(kMaxPower) + "; dropped");
    } else if (*count < 1) {
      problems.push_back(where + " has count " + std::to_string(*count) + " below 1; dropped");
    } else if (stats.Count(*power) > 0) {
      // A count above 0 can stand for "already read" because the check before this one lets no
      // count below 1 in.
      problems.push_back(where + " repeats power " + std::to_string(*power) + "; dropped");
    } else {
      stats.entries_.emplace_back(*power, *count);
    }
  }
  if (values.size() % 2 != 0) problems.push_back("merge statistics end with an unpaired number; dropped");
  return stats;
}

}  // namespace game2048
