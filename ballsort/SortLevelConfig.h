#pragma once
// Where the levels and their stored solutions come from: 3,000 levels in six text resources
// "Data/0" .. "Data/5" of 500 lines each, and one solution line per level in "Solutions/N".
// Only the level file last read is kept in memory.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ballsort/ContentResult.h"
#include "ballsort/SortLevelInfo.h"
#include "ballsort/solver/MoveDef.h"

struct SortLevelConfig {
  // Built-in level lines for the levels below LEVEL_IN_FILE (entry level - 1); with
  // LEVEL_IN_FILE = 1 every level comes from the resources.
  static const std::vector<std::string> LEVEL_CONFIG;
  static constexpr int32_t LEVEL_IN_FILE = 1;
  static constexpr int32_t TOTAL_LEVEL = 3000;  // higher level numbers are clamped to it
  static constexpr int32_t LEVELS_PER_FILE = 500;
  static constexpr int32_t LEVEL_FILE_COUNT = TOTAL_LEVEL / LEVELS_PER_FILE;
  // The solution tool writes this many files; those past LEVEL_FILE_COUNT repeat the last
  // level, as a clamped level number would.
  static constexpr int32_t SOLUTION_FILE_COUNT = 10;

  // The lines of the level file last read, keyed by level number.
  static std::map<int32_t, std::string> levelCache;

  // The parsed level (a new record on every call); `sort` orders the balls by colour id.
  // Levels below 1 read as level 1, levels above TOTAL_LEVEL as TOTAL_LEVEL (the record's
  // `level` is the clamped number). On failure the result names the resource and line,
  // e.g. "Data/3 line 17 (level 1517): capacity "x" is not a number"; the error is logged.
  static ContentResult<SortLevelInfo> GetLevelInfo(int32_t level, bool sort);

  // Replaces levelCache with the lines of the file that holds `level`. False (with the reason
  // in `error`) when the resource does not ship.
  static bool LoadLevelCache(int32_t level, std::string* error = nullptr);

  // The stored solution of `level`, moves in order (colour 0, height 1, priority 0). An empty
  // list when level <= 0 or when no line of the file is for that level. A solution file that
  // is missing or has a malformed line is an error naming the resource and line (logged).
  static ContentResult<std::vector<MoveDef>> GetLevelSolution(int32_t level);

  // File number of a level (level >= 1) and the resource names.
  static int32_t FileOfLevel(int32_t level) { return (level - 1) / LEVELS_PER_FILE; }
  static std::string LevelResource(int32_t file) { return "Data/" + std::to_string(file); }
  static std::string SolutionResource(int32_t file) { return "Solutions/" + std::to_string(file); }

  // One solution line, "37|0:4;1:4;2:0".
  static std::string FormatSolutionLine(int32_t level, const std::vector<MoveDef>& moves);
  // The moves after the "|" of a solution line.
  static ContentResult<std::vector<MoveDef>> ParseSolutionMoves(std::string_view text);
};
