#pragma once
// The level generator: 3,000 Ball Sort levels from one seed, difficulty rising smoothly,
// every level solved by the game's solver within a fixed position budget.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ballsort/ContentResult.h"
#include "ballsort/SortLevelInfo.h"
#include "tools/levelgen/Candidate.h"

namespace levelgen {

// The seed the shipped levels were made with.
constexpr uint64_t DEFAULT_SEED = 20261223;
// Positions the solver may produce for one level; a level that needs more is made anew, so
// the solution tool always finishes, and quickly.
constexpr int64_t SOLVER_POSITION_BUDGET = 25000;
// Positions the shortest-path search of the curve report may expand per level.
constexpr int64_t SHORTEST_EXPANSION_BUDGET = 50000;
// A hint plays this many moves of the stored solution; every level after the two tutorial
// levels needs at least that many.
constexpr int32_t HINT_MOVES = 5;
// The two tutorial levels are written by hand.
constexpr int32_t TUTORIAL_LEVELS = 2;
// Bonus levels (one empty bottle) never come before this level.
constexpr int32_t FIRST_BONUS_LEVEL_MIN = 10;

struct GeneratorOptions {
  uint64_t seed = DEFAULT_SEED;
  int32_t levelCount = 3000;
  int32_t threads = 0;  // 0: as many as the machine has, up to a few
  int64_t solverBudget = SOLVER_POSITION_BUDGET;
  int64_t shortestBudget = SHORTEST_EXPANSION_BUDGET;  // 0 skips the shortest-path search
};

struct GeneratedLevel {
  SortLevelInfo info;
  LevelParams params;
  int32_t attempt = 0;          // the candidate number that was taken
  int32_t storedMoves = 0;      // length of the solver's solution
  int64_t solverPositions = 0;  // positions the solver produced
  int32_t lowerBound = 0;
  std::optional<int32_t> shortestMoves;
  double tangle = 0.0;
  std::string canonical;
};

struct GeneratorRun {
  std::vector<GeneratedLevel> levels;  // levels[i] is level i + 1
  int64_t candidatesTried = 0;
};

// The parameters the curve gives a level (jitter drawn from `rng`).
LevelParams CurveAt(int32_t level, int32_t levelCount, bool bonus, Rng& rng);
// Which levels are bonus levels: spread out, the first from FIRST_BONUS_LEVEL_MIN on.
std::vector<bool> BonusSchedule(uint64_t seed, int32_t levelCount);

// The hand-made tutorial levels 1 and 2.
SortLevelInfo TutorialLevel(int32_t level);

ContentResult<GeneratorRun> GenerateLevels(const GeneratorOptions& options);

// The level line: the bottles up to the last one with a ball, slot by slot; the empty
// bottles after it are left out.
std::string FormatLevelLine(const SortLevelInfo& info);

// Writes "<dataDir>/0" .. "/5" (500 lines each) and the curve report (CSV).
bool WriteLevelFiles(const GeneratorRun& run, const std::string& dataDir, std::string* error);
bool WriteCurveReport(const GeneratorRun& run, const std::string& path, std::string* error);

}  // namespace levelgen
