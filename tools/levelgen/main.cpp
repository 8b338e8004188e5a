// zandrel_levelgen: writes the Ball Sort level resources Data/0 .. Data/5 and the curve
// report next to them. Deterministic: the same seed gives the same files on any machine and
// with any number of threads.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/levelgen/LevelGenerator.h"

#ifndef ZANDREL_ASSETS_DIR
// Fallback for a build that sets no path. Being relative, it is looked up from the directory the
// tool is started in.
#define ZANDREL_ASSETS_DIR "assets"
#endif

namespace {

constexpr const char* kReportName = "curve.csv";

// Prints to standard output and returns; the caller picks the exit code, 0 after --help and 2
// after an unknown argument.
void Usage() {
  std::printf(
      "usage: zandrel_levelgen [--seed N] [--data-dir DIR] [--report FILE] [--threads N] [--no-shortest]\n"
      "  --seed N        random seed (default %llu, the shipped levels)\n"
      "  --data-dir DIR  where Data/0 .. Data/5 are written (default the source tree's assets/Data)\n"
      "  --report FILE   the curve report (default DIR/%s)\n"
      "  --threads N     worker threads (default: the machine's cores, at most 8)\n"
      "  --no-shortest   leave the shortest-solution column of the report empty (faster)\n",
      static_cast<unsigned long long>(levelgen::DEFAULT_SEED), kReportName);
}

}  // namespace

int main(int argc, char** argv) {
  levelgen::GeneratorOptions options;
  std::string dataDir = (std::filesystem::path(ZANDREL_ASSETS_DIR) / "Data").string();
  std::string report;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that lacks its value fails the test in its own branch and falls through to the
    // last one, so a trailing "--seed" is reported as an unknown argument.
    const bool hasValue = i + 1 < argc;
    if (arg == "--seed" && hasValue) {
      // The ++i consumes the value together with its option; otherwise the loop would read the
      // number as the next argument.
      options.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--data-dir" && hasValue) {
      dataDir = argv[++i];
    } else if (arg == "--report" && hasValue) {
      report = argv[++i];
    } else if (arg == "--threads" && hasValue) {
      options.threads = std::atoi(argv[++i]);
    } else if (arg == "--no-shortest") {
      options.shortestBudget = 0;
    } else if (arg == "--help" || arg == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "unknown argument: %s\n", arg.c_str());
      Usage();
      return 2;
    }
  }
  // Settled after the loop so that --data-dir counts wherever it stands on the command line:
  // "--data-dir out" alone puts the report at out/curve.csv.
  if (report.empty()) report = (std::filesystem::path(dataDir) / kReportName).string();

  const auto start = std::chrono::steady_clock::now();
  ContentResult<levelgen::GeneratorRun> run = levelgen::GenerateLevels(options);
  if (!run) {
    std::fprintf(stderr, "level generation failed: %s\n", run.error().c_str());
    return 1;
  }
  std::string error;
  // The || stops at the first failure: the report is written only after the level files succeeded,
  // and `error` then holds the message of the step that failed.
  if (!levelgen::WriteLevelFiles(*run, dataDir, &error) || !levelgen::WriteCurveReport(*run, report, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  int32_t bonus = 0, shortestKnown = 0;
  int64_t positions = 0, worstPositions = 0;
  for (const auto& g : run->levels) {
    bonus += g.params.bonus ? 1 : 0;
    // Tests whether the optional holds a value, so this counts levels with a known shortest
    // solution and does not add up moves.
    shortestKnown += g.shortestMoves ? 1 : 0;
    positions += g.solverPositions;
    worstPositions = std::max(worstPositions, g.solverPositions);
  }
  std::printf("%zu levels (%d bonus) written to %s, report %s\n", run->levels.size(), bonus, dataDir.c_str(),
              report.c_str());
  // The casts are needed because int64_t is plain long on some platforms, while %lld expects long
  // long.
  std::printf("candidates tried %lld; solver positions %lld in all, %lld at most; shortest known for %d levels\n",
              static_cast<long long>(run->candidatesTried), static_cast<long long>(positions),
              static_cast<long long>(worstPositions), shortestKnown);
  std::printf("took %.1f s\n", seconds);
  return 0;
}
