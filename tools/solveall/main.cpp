// zandrel_solveall: solves every shipped Ball Sort level with the game's solver and writes
// the solution resources Solutions/0 .. Solutions/9.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "ballsort/solver/GameSolver.h"
#include "engine/TextResources.h"

namespace {
void Usage() {
  std::printf(
      "usage: zandrel_solveall [--assets DIR] [--out DIR]\n"
      "  --assets DIR  where the levels are read from (default the source tree's assets)\n"
      "  --out DIR     where Solutions/0 .. 9 go (default ASSETS/Solutions)\n");
}
}  // namespace

int main(int argc, char** argv) {
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // With no value after it, the option matches no branch here and ends up as an unknown argument
    // with exit code 2.
    if (arg == "--assets" && i + 1 < argc) {
      // Takes effect at once, before the output default below asks for the assets root.
      engine::SetAssetsRoot(argv[++i]);
    } else if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "unknown argument: %s\n", arg.c_str());
      Usage();
      return 2;
    }
  }
  // Has to wait until the whole command line is read: an --assets that comes last must still move
  // the default output folder.
  if (out.empty()) out = (std::filesystem::path(engine::AssetsRoot()) / "Solutions").string();

  const auto start = std::chrono::steady_clock::now();
  ContentResult<SolveAllSummary> summary = GameSolver::SolveAllLevelsToFile(out);
  // Taken before the result is checked, so it covers solving and writing but none of the printing
  // below.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The summary may be read only after this test; on failure there is an error text instead of the
  // figures printed below.
  if (!summary) {
    std::fprintf(stderr, "writing the solutions failed: %s\n", summary.error().c_str());
    return 1;
  }
  std::printf("%d levels solved, solutions written to %s in %.2f s\n", summary->levelsSolved, out.c_str(), seconds);
  std::printf("positions %lld in all; most for level %d (%lld); slowest level %d (%.3f s)\n",
              static_cast<long long>(summary->totalGenerated), summary->worstLevel,
              static_cast<long long>(summary->worstGenerated), summary->slowestLevel, summary->worstSeconds);
  return 0;
}
