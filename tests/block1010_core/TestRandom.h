#pragma once
// Random sources for the 1010 core tests: a seeded one, and one that answers from a script.
#include <cstdint>
#include <deque>
#include <random>
#include <utility>
#include <vector>

#include "block1010/core/RandomRange.h"

// Seeded and reproducible; the small modulo bias does not matter to the tests.
class SeededRandom {
 public:
  explicit SeededRandom(uint32_t seed) : engine_(seed) {}
  int operator()(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return min + static_cast<int>(engine_() % static_cast<uint32_t>(maxExclusive - min));
  }
  RandomRange AsRange() {
    return [this](int min, int maxExclusive) { return (*this)(min, maxExclusive); };
  }

 private:
  std::mt19937 engine_;
};

// Gives the queued answers in turn (0 once they run out) and records every range asked for.
class ScriptedRandom {
 public:
  void Queue(std::vector<int> answers) { answers_.assign(answers.begin(), answers.end()); }
  const std::vector<std::pair<int, int>>& Asked() const { return asked_; }
  void ClearAsked() { asked_.clear(); }
  RandomRange AsRange() {
    return [this](int min, int maxExclusive) {
      asked_.emplace_back(min, maxExclusive);
      if (answers_.empty()) return 0;
      const int answer = answers_.front();
      answers_.pop_front();
      return answer;
    };
  }

 private:
  std::deque<int> answers_;
  std::vector<std::pair<int, int>> asked_;
};
