// Ball Sort content: reading levels and solutions as the game does, solving every shipped
// level, writing the solution files, and a whole run of the level generator.
// Run from an optimised build: ballsort_content_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

#include "ballsort/SortLevelConfig.h"
#include "ballsort/solver/GameSolver.h"
#include "tools/levelgen/LevelGenerator.h"

namespace {

std::filesystem::path ScratchDir(const char* name) {
  return std::filesystem::temp_directory_path() / (std::string("zandrel_bench_") + name + "_" + std::to_string(::getpid()));
}

// A level of the file already cached: a parse of one line.
void BM_GetLevelInfoCached(benchmark::State& state) {
  SortLevelConfig::levelCache.clear();
  int level = 1;
  for (auto _ : state) {
    ContentResult<SortLevelInfo> info = SortLevelConfig::GetLevelInfo(level, false);
    if (!info) state.SkipWithError(info.error().c_str());
    benchmark::DoNotOptimize(info);
    level = level % SortLevelConfig::LEVELS_PER_FILE + 1;
  }
}
BENCHMARK(BM_GetLevelInfoCached);

// Back and forth across a file boundary: every call reads and splits a whole file.
void BM_GetLevelInfoAcrossFileBoundary(benchmark::State& state) {
  SortLevelConfig::levelCache.clear();
  bool before = true;
  for (auto _ : state) {
    ContentResult<SortLevelInfo> info = SortLevelConfig::GetLevelInfo(before ? 500 : 501, false);
    if (!info) state.SkipWithError(info.error().c_str());
    benchmark::DoNotOptimize(info);
    before = !before;
  }
}
BENCHMARK(BM_GetLevelInfoAcrossFileBoundary);

// One hint request: read the solution file and find the level's line (the last of its file).
void BM_GetLevelSolution(benchmark::State& state) {
  for (auto _ : state) {
    ContentResult<std::vector<MoveDef>> moves = SortLevelConfig::GetLevelSolution(3000);
    if (!moves) state.SkipWithError(moves.error().c_str());
    benchmark::DoNotOptimize(moves);
  }
}
BENCHMARK(BM_GetLevelSolution);

// The search over all 3,000 shipped levels, with the worst level as counters and the
// positions produced per second. The packed search is what the solution tool runs; the
// general one (node by node over GameState, the same moves and the same counts) is its
// reference in the same run. Target for the packed search: kTargetPositionsPerSecond or more.
constexpr double kTargetPositionsPerSecond = 6e6;
void SolveAllShipped(benchmark::State& state, SolveOutcome (*search)(const SortLevelInfo&, int64_t)) {
  std::vector<SortLevelInfo> levels;
  for (int level = 1; level <= SortLevelConfig::TOTAL_LEVEL; ++level) {
    ContentResult<SortLevelInfo> info = SortLevelConfig::GetLevelInfo(level, false);
    if (!info) {
      state.SkipWithError(info.error().c_str());
      return;
    }
    levels.push_back(std::move(info).value());
  }
  double worstSeconds = 0.0;
  int worstLevel = 0;
  int64_t positions = 0;
  for (auto _ : state) {
    positions = 0;
    for (const SortLevelInfo& info : levels) {
      const auto start = std::chrono::steady_clock::now();
      const SolveOutcome outcome = search(info, GameSolver::UNLIMITED);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (outcome.status != SolveStatus::Solved) state.SkipWithError("a shipped level has no solution");
      positions += outcome.generated;
      if (seconds > worstSeconds) {
        worstSeconds = seconds;
        worstLevel = info.level;
      }
    }
  }
  state.counters["worst_level"] = worstLevel;
  state.counters["worst_ms"] = worstSeconds * 1000.0;
  state.counters["positions"] = static_cast<double>(positions);
  state.counters["positions_per_s"] =
      benchmark::Counter(static_cast<double>(positions) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["target_positions_per_s"] = kTargetPositionsPerSecond;
}
void BM_SolveLevelAllShipped(benchmark::State& state) { SolveAllShipped(state, &GameSolver::Search); }
void BM_SolveLevelAllShippedGeneral(benchmark::State& state) { SolveAllShipped(state, &GameSolver::SearchGeneral); }
BENCHMARK(BM_SolveLevelAllShipped)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_SolveLevelAllShippedGeneral)->Unit(benchmark::kSecond)->Iterations(1);

// The solution tool's whole job: solve, then write Solutions/0 .. 9.
void BM_SolveAllLevelsToFile(benchmark::State& state) {
  const std::filesystem::path out = ScratchDir("solutions");
  for (auto _ : state) {
    ContentResult<SolveAllSummary> summary = GameSolver::SolveAllLevelsToFile(out.string());
    if (!summary) state.SkipWithError(summary.error().c_str());
  }
  std::filesystem::remove_all(out);
}
BENCHMARK(BM_SolveAllLevelsToFile)->Unit(benchmark::kSecond)->Iterations(1);

// The level generator from the shipped seed, as the tool runs it (threads: the machine's,
// at most 8; shortest-path column on or off).
void BM_GeneratorRun(benchmark::State& state) {
  levelgen::GeneratorOptions options;
  options.threads = static_cast<int32_t>(state.range(0));
  if (state.range(1) == 0) options.shortestBudget = 0;
  for (auto _ : state) {
    ContentResult<levelgen::GeneratorRun> run = levelgen::GenerateLevels(options);
    if (!run) state.SkipWithError(run.error().c_str());
    benchmark::DoNotOptimize(run);
  }
}
BENCHMARK(BM_GeneratorRun)
    ->ArgNames({"threads", "shortest"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
