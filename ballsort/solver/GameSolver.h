#pragma once
// Finds a solution of a Ball Sort level ahead of time: a depth-first search over positions
// that tries the best-ranked move first and never revisits a position (bottle order aside).
// The game itself only reads the stored results (SortLevelConfig::GetLevelSolution).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ballsort/ContentResult.h"
#include "ballsort/SortLevelInfo.h"
#include "ballsort/solver/MoveDef.h"

enum class SolveStatus {
  Solved,     // a solution was found
  Exhausted,  // every reachable position was tried: the level has no solution
  OverBudget  // the search stopped at its position budget
};

struct SolveOutcome {
  SolveStatus status = SolveStatus::Exhausted;
  std::vector<MoveDef> moves;  // the solution when Solved
  int64_t expanded = 0;        // positions taken from the stack and expanded
  int64_t generated = 0;       // positions produced by applying a move (revisits included)
};

struct SolveAllSummary {
  int32_t levelsSolved = 0;    // distinct levels searched
  int64_t totalGenerated = 0;  // positions over all of them
  int32_t worstLevel = 0;      // the level whose search produced the most positions
  int64_t worstGenerated = 0;
  double worstSeconds = 0.0;   // the slowest level's search time
  int32_t slowestLevel = 0;
};

struct GameSolver {
  // No limit: search until solved or exhausted.
  static constexpr int64_t UNLIMITED = 0;

  // A solution of the level, or none when it has none.
  static std::optional<std::vector<MoveDef>> SolveLevel(const SortLevelInfo& lvInfo);
  // The same search, stopped once it has produced more than `maxGenerated` positions
  // (UNLIMITED for none), with its counts. Levels whose positions pack (PackedSolver::Fits:
  // every shipped level) are searched packed, any other one node by node over GameState;
  // both give the same outcome.
  static SolveOutcome Search(const SortLevelInfo& lvInfo, int64_t maxGenerated);
  // The search node by node over GameState, for any level.
  static SolveOutcome SearchGeneral(const SortLevelInfo& lvInfo, int64_t maxGenerated);

  // Writes the solution resources "Solutions/0" .. "Solutions/9" (files named by number,
  // no extension) into `solutionsDir`, one line per level, from the levels that
  // SortLevelConfig reads. Nothing is written unless every level parses and has a solution;
  // the error then names the level.
  static ContentResult<SolveAllSummary> SolveAllLevelsToFile(const std::string& solutionsDir);
  // The same into the "Solutions" folder of the assets root.
  static ContentResult<SolveAllSummary> SolveAllLevelsToFile();
};
