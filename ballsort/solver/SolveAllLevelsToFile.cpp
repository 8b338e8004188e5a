// The development tool's side of the solver: solves every level that SortLevelConfig reads
// and writes the solution resources.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include "ballsort/SortLevelConfig.h"
#include "ballsort/solver/GameSolver.h"
#include "engine/TextResources.h"

namespace {
constexpr const char* kSolutionsFolder = "Solutions";
}  // namespace

ContentResult<SolveAllSummary> GameSolver::SolveAllLevelsToFile(const std::string& solutionsDir) {
  using Result = ContentResult<SolveAllSummary>;
  SolveAllSummary summary;
  // Levels past the last one read as the last one, so the later files repeat its solution;
  // each distinct level is searched once.
  std::map<int32_t, std::string> solvedMoves;
  std::vector<std::string> files(SortLevelConfig::SOLUTION_FILE_COUNT);

  for (int32_t file = 0; file < SortLevelConfig::SOLUTION_FILE_COUNT; ++file) {
    std::string& text = files[static_cast<size_t>(file)];
    for (int32_t k = 1; k <= SortLevelConfig::LEVELS_PER_FILE; ++k) {
      const int32_t level = file * SortLevelConfig::LEVELS_PER_FILE + k;
      ContentResult<SortLevelInfo> info = SortLevelConfig::GetLevelInfo(level, false);
      if (!info) return Result::Fail(info.error());
      auto it = solvedMoves.find(info->level);
      if (it == solvedMoves.end()) {
        const auto start = std::chrono::steady_clock::now();
        const SolveOutcome outcome = Search(*info, UNLIMITED);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (outcome.status != SolveStatus::Solved) {
          return Result::Fail("level " + std::to_string(info->level) + " has no solution");
        }
        ++summary.levelsSolved;
        summary.totalGenerated += outcome.generated;
        if (outcome.generated > summary.worstGenerated) {
          summary.worstGenerated = outcome.generated;
          summary.worstLevel = info->level;
        }
        if (seconds > summary.worstSeconds) {
          summary.worstSeconds = seconds;
          summary.slowestLevel = info->level;
        }
        // Only the moves after the "|" are shared; the line keeps its own level number.
        const std::string line = SortLevelConfig::FormatSolutionLine(info->level, outcome.moves);
        it = solvedMoves.emplace(info->level, line.substr(line.find('|') + 1)).first;
      }
      text += std::to_string(level);
      text += '|';
      text += it->second;
      text += '\n';
    }
  }

  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(solutionsDir, ec);
  for (int32_t file = 0; file < SortLevelConfig::SOLUTION_FILE_COUNT; ++file) {
    const fs::path path = fs::path(solutionsDir) / std::to_string(file);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << files[static_cast<size_t>(file)];
    out.close();
    if (!out) return Result::Fail("cannot write " + path.string());
  }
  return Result::Ok(summary);
}

ContentResult<SolveAllSummary> GameSolver::SolveAllLevelsToFile() {
  return SolveAllLevelsToFile((std::filesystem::path(engine::AssetsRoot()) / kSolutionsFolder).string());
}
