#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <unordered_map>

#include "ballsort/SortLevelConfig.h"
#include "ballsort/solver/GameSolver.h"
#include "tools/levelgen/LevelAnalysis.h"

namespace levelgen {

namespace {

// ---- The curve -------------------------------------------------------------------------
// Difficulty follows the number of balls to sort, from three colours of four balls on the
// first generated level to thirteen colours of seven on the last. The bottle height is the
// lowest that keeps the colours at MAX_COLORS or fewer, so heights 5 to 7 arrive in turn
// and the colour count steps back each time the bottles grow.
constexpr int32_t kFirstCurveLevel = TUTORIAL_LEVELS + 1;
constexpr double kFirstBalls = 12.0;
constexpr double kLastBalls = 91.0;
constexpr double kCurveExponent = 0.6;  // below 1: a brisk start, a long gentle climb
constexpr double kBallJitter = 0.07;    // levels vary around the curve by this share
constexpr int32_t kMinHeight = 4;
constexpr int32_t kMaxHeight = SortLevelInfo::MAX_CAPACITY;
constexpr int32_t kMinColors = 3;
// Normal levels: colours plus two empty bottles stay within the stored bottle limit.
constexpr int32_t kNormalEmpties = 2;
constexpr int32_t kMaxColors = SortLevelInfo::MAX_STORED_BOTTLES - kNormalEmpties;
// How mixed the start is: a share of the balls swapped at first, a full shuffle from
// kFullTangleAt of the way on.
constexpr double kFirstTangle = 0.3;
constexpr double kFullTangleAt = 0.15;
constexpr double kTangleJitter = 0.05;

// Bonus levels have a single empty bottle, one colour more than their neighbours and a
// gentler mix, since one spare bottle leaves little room to move.
constexpr int32_t kBonusEmpties = 1;
constexpr int32_t kBonusExtraColors = 1;
constexpr int32_t kMaxBonusColors = SortLevelInfo::MAX_COLOR_ID;
constexpr double kFirstBonusTangle = 0.2;
constexpr double kLastBonusTangle = 0.1;
// The first bonus level and the gaps between bonus levels are drawn from these ranges.
constexpr int32_t kFirstBonusLevelMax = 16;
constexpr int32_t kMinBonusGap = 20;
constexpr int32_t kMaxBonusGap = 36;

// A level whose colours cannot be told apart in more orders than this is too regular to
// ship (and too costly to compare).
constexpr int64_t kMaxCanonicalOrders = DEFAULT_MAX_CANONICAL_ORDERS;
// Candidates tried for one level before the generator gives up on the curve.
constexpr int32_t kMaxAttempts = 200000;
constexpr int32_t kMaxThreads = 8;

double CurveShare(int32_t level, int32_t levelCount) {
  if (levelCount <= kFirstCurveLevel) return 0.0;
  const double x = static_cast<double>(level - kFirstCurveLevel) / static_cast<double>(levelCount - kFirstCurveLevel);
  return std::clamp(x, 0.0, 1.0);
}

double Jitter(Rng& rng, double amount) { return (rng.Unit() * 2.0 - 1.0) * amount; }

// ---- Candidates ------------------------------------------------------------------------

struct Accepted {
  GeneratedLevel level;
  int64_t tried = 0;
};

// The first candidate from `firstAttempt` on that passes every check of a single level.
ContentResult<Accepted> FindLevel(int32_t level, int32_t levelCount, bool bonus, uint64_t seed, int64_t budget,
                                  int32_t firstAttempt) {
  Accepted result;
  for (int32_t attempt = firstAttempt; attempt < firstAttempt + kMaxAttempts; ++attempt) {
    ++result.tried;
    Rng rng(Rng::Mix(seed, static_cast<uint64_t>(level), static_cast<uint64_t>(attempt)));
    const LevelParams params = CurveAt(level, levelCount, bonus, rng);
    SortLevelInfo info = MakeCandidate(level, params, rng);
    if (HasSolvedBottle(info)) continue;
    std::optional<std::string> canonical = CanonicalForm(info, kMaxCanonicalOrders);
    if (!canonical) continue;
    const SolveOutcome outcome = GameSolver::Search(info, budget);
    if (outcome.status != SolveStatus::Solved) continue;
    if (static_cast<int32_t>(outcome.moves.size()) < HINT_MOVES) continue;

    GeneratedLevel& g = result.level;
    g.info = std::move(info);
    g.params = params;
    g.attempt = attempt;
    g.storedMoves = static_cast<int32_t>(outcome.moves.size());
    g.solverPositions = outcome.generated;
    g.canonical = std::move(*canonical);
    return ContentResult<Accepted>::Ok(std::move(result));
  }
  return ContentResult<Accepted>::Fail("no candidate for level " + std::to_string(level) + " passed in " +
                                       std::to_string(kMaxAttempts) + " attempts");
}

// Runs `work(i)` for i in [0, count) on `threads` threads.
void ParallelFor(int32_t count, int32_t threads, const std::function<void(int32_t)>& work) {
  std::atomic<int32_t> next{0};
  auto worker = [&]() {
    for (int32_t i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::thread> pool;
  for (int32_t t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
}

GeneratedLevel Describe(SortLevelInfo info) {
  GeneratedLevel g;
  g.params.colors = ColorCount(info);
  g.params.capacity = info.capacity;
  g.params.empties = EmptyBottles(info);
  g.params.bonus = g.params.empties < 2;
  const SolveOutcome outcome = GameSolver::Search(info, GameSolver::UNLIMITED);
  g.storedMoves = static_cast<int32_t>(outcome.moves.size());
  g.solverPositions = outcome.generated;
  g.canonical = CanonicalForm(info, kMaxCanonicalOrders).value_or("");
  g.info = std::move(info);
  return g;
}

}  // namespace

LevelParams CurveAt(int32_t level, int32_t levelCount, bool bonus, Rng& rng) {
  const double x = CurveShare(level, levelCount);
  double balls = kFirstBalls + (kLastBalls - kFirstBalls) * std::pow(x, kCurveExponent);
  balls *= 1.0 + Jitter(rng, kBallJitter);

  LevelParams p;
  p.capacity = std::clamp(static_cast<int32_t>(std::ceil(balls / kMaxColors)), kMinHeight, kMaxHeight);
  p.colors = std::clamp(static_cast<int32_t>(std::lround(balls / p.capacity)), kMinColors, kMaxColors);
  p.empties = kNormalEmpties;
  p.tangle = std::min(FULL_SHUFFLE, kFirstTangle + (FULL_SHUFFLE - kFirstTangle) * x / kFullTangleAt);
  if (p.tangle < FULL_SHUFFLE) p.tangle = std::max(0.0, p.tangle + Jitter(rng, kTangleJitter));
  if (bonus) {
    p.bonus = true;
    p.empties = kBonusEmpties;
    p.colors = std::min(p.colors + kBonusExtraColors, kMaxBonusColors);
    p.tangle = kFirstBonusTangle + (kLastBonusTangle - kFirstBonusTangle) * x;
  }
  return p;
}

std::vector<bool> BonusSchedule(uint64_t seed, int32_t levelCount) {
  std::vector<bool> bonus(static_cast<size_t>(levelCount) + 1, false);
  Rng rng(Rng::Mix(seed, 0, 0));
  for (int32_t level = rng.Between(FIRST_BONUS_LEVEL_MIN, kFirstBonusLevelMax); level <= levelCount;
       level += rng.Between(kMinBonusGap, kMaxBonusGap)) {
    bonus[static_cast<size_t>(level)] = true;
  }
  return bonus;
}

SortLevelInfo TutorialLevel(int32_t level) {
  // Level 1: one move, the top ball of bottle 1 onto bottle 0, completes the only colour.
  // Level 2: two colours split in halves; same colour onto same colour sorts it in six moves.
  static const char* const kLines[TUTORIAL_LEVELS] = {
      "1,4,4;1,1,1,-1,1,-1,-1,-1",
      "2,4,4;1,1,2,2,2,2,1,1",
  };
  return SortLevelInfo::Parse(level, kLines[level - 1], false).value();
}

ContentResult<GeneratorRun> GenerateLevels(const GeneratorOptions& options) {
  using Result = ContentResult<GeneratorRun>;
  const int32_t count = options.levelCount;
  const int32_t threads = options.threads > 0
                              ? options.threads
                              : std::clamp(static_cast<int32_t>(std::thread::hardware_concurrency()), 1, kMaxThreads);
  const std::vector<bool> bonus = BonusSchedule(options.seed, count);

  GeneratorRun run;
  run.levels.resize(static_cast<size_t>(count));
  std::vector<std::string> errors(static_cast<size_t>(count));
  std::atomic<int64_t> tried{0};

  // Every level is found on its own (its random draws depend only on the seed, the level
  // and the attempt), so the result is the same on any number of threads.
  ParallelFor(count, threads, [&](int32_t i) {
    const int32_t level = i + 1;
    if (level <= TUTORIAL_LEVELS) {
      run.levels[static_cast<size_t>(i)] = Describe(TutorialLevel(level));
      return;
    }
    ContentResult<Accepted> found = FindLevel(level, count, bonus[static_cast<size_t>(level)], options.seed,
                                              options.solverBudget, 0);
    if (!found) {
      errors[static_cast<size_t>(i)] = found.error();
      return;
    }
    tried += found->tried;
    run.levels[static_cast<size_t>(i)] = std::move(found->level);
  });
  for (const std::string& e : errors) {
    if (!e.empty()) return Result::Fail(e);
  }

  // No level may repeat an earlier one up to bottle order and colour names; a repeat takes
  // the level's next passing candidate.
  std::unordered_map<std::string, int32_t> seen;
  for (int32_t i = 0; i < count; ++i) {
    GeneratedLevel& g = run.levels[static_cast<size_t>(i)];
    const int32_t level = i + 1;
    while (seen.count(g.canonical) != 0) {
      if (level <= TUTORIAL_LEVELS) return Result::Fail("tutorial level " + std::to_string(level) + " repeats another");
      ContentResult<Accepted> found = FindLevel(level, count, bonus[static_cast<size_t>(level)], options.seed,
                                                options.solverBudget, g.attempt + 1);
      if (!found) return Result::Fail(found.error());
      tried += found->tried;
      g = std::move(found->level);
    }
    seen.emplace(g.canonical, level);
  }

  ParallelFor(count, threads, [&](int32_t i) {
    GeneratedLevel& g = run.levels[static_cast<size_t>(i)];
    g.lowerBound = MovesLowerBound(g.info);
    g.tangle = Tangle(g.info);
    if (options.shortestBudget > 0) g.shortestMoves = ShortestSolution(g.info, options.shortestBudget);
  });
  run.candidatesTried = tried;
  return Result::Ok(std::move(run));
}

std::string FormatLevelLine(const SortLevelInfo& info) {
  int32_t written = info.bottleCount;
  while (written > 0 && info.Slot(written - 1, 0) == SortLevelInfo::EMPTY_SLOT) --written;
  std::string line = std::to_string(info.level) + "," + std::to_string(info.capacity) + "," +
                     std::to_string(info.bottleCount) + ";";
  for (int32_t i = 0; i < written * info.capacity; ++i) {
    if (i > 0) line += ',';
    line += std::to_string(info.colorInfo[static_cast<size_t>(i)]);
  }
  return line;
}

namespace {
bool WriteText(const std::filesystem::path& path, const std::string& text, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    if (error) *error = "cannot write " + path.string();
    return false;
  }
  return true;
}
}  // namespace

bool WriteLevelFiles(const GeneratorRun& run, const std::string& dataDir, std::string* error) {
  const int32_t perFile = SortLevelConfig::LEVELS_PER_FILE;
  const int32_t files = static_cast<int32_t>(run.levels.size()) / perFile;
  for (int32_t f = 0; f < files; ++f) {
    std::string text;
    for (int32_t k = 0; k < perFile; ++k) {
      text += FormatLevelLine(run.levels[static_cast<size_t>(f * perFile + k)].info);
      text += '\n';
    }
    if (!WriteText(std::filesystem::path(dataDir) / std::to_string(f), text, error)) return false;
  }
  return true;
}

bool WriteCurveReport(const GeneratorRun& run, const std::string& path, std::string* error) {
  std::ostringstream out;
  out << "level,colors,height,bottles,empty_bottles,bonus,tangle,lower_bound,stored_moves,shortest_moves,"
         "solver_positions\n";
  for (const GeneratedLevel& g : run.levels) {
    char tangle[16];
    std::snprintf(tangle, sizeof tangle, "%.3f", g.tangle);
    out << g.info.level << ',' << g.params.colors << ',' << g.info.capacity << ',' << g.info.bottleCount << ','
        << g.params.empties << ',' << (g.params.bonus ? 1 : 0) << ',' << tangle << ',' << g.lowerBound << ','
        << g.storedMoves << ',';
    if (g.shortestMoves) out << *g.shortestMoves;
    out << ',' << g.solverPositions << '\n';
  }
  return WriteText(path, out.str(), error);
}

}  // namespace levelgen
