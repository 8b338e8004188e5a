// The 1010 rules core: the fit check of a three-piece tray (SolutionCheckForShapes runs it
// after every drop and every crushed block; target under 5 us), and whole bot games.
// Run from an optimised build: block1010_core_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <vector>

#include "block1010/core/Bot1010.h"
#include "block1010/core/Game1010.h"
#include "block1010/core/Shape1010Utils.h"
#include "engine/Random.h"

namespace {

// The core draws from whatever range source it is given; the game hands it its PCG32.
RandomRange Adapt(engine::Random& random) {
  return [&random](int min, int maxExclusive) { return random.Range(min, maxExclusive); };
}

constexpr int kBoards = 64;

// Trays of large and rotatable pieces, so that a check has work to do.
const std::vector<std::vector<int32_t>> kTrays{
    {0, 19, 0, 1, 1101, 1, 2, 9, 2},
    {0, 2801, 3, 1, 15, 4, 2, 2901, 5},
    {0, 8, 0, 1, 3201, 2, 2, 14, 4},
};

// Games whose boards hold about half their cells, none of them in a full line.
std::vector<Game1010> HalfFullGames(engine::Random& random) {
  std::vector<Game1010> games;
  for (int i = 0; i < kBoards; ++i) {
    std::vector<int32_t> board;
    for (int32_t r = 0; r < Utils1010::ROWS; ++r) {
      for (int32_t c = 0; c < Utils1010::COLS; ++c) {
        if (c != r && random.Range(0, 100) < 55) board.insert(board.end(), {r, c, random.Range(0, Utils1010::COLOR_TYPE)});
      }
    }
    games.emplace_back(Adapt(random));
    games.back().Restore(board, kTrays[static_cast<size_t>(i) % kTrays.size()]);
  }
  return games;
}

// Scattered single free cells, no two touching: nothing larger than a block fits, so every
// placement of every member is tried.
Game1010 NoFitGame(engine::Random& random) {
  std::vector<int32_t> board;
  for (int32_t r = 0; r < Utils1010::ROWS; ++r)
    for (int32_t c = 0; c < Utils1010::COLS; ++c)
      if ((r + 2 * c) % 5 != 0) board.insert(board.end(), {r, c, 0});
  Game1010 game(Adapt(random));
  game.Restore(board, {0, 2801, 0, 1, 1101, 1, 2, 2901, 2});
  return game;
}

int EnabledPieces(const Game1010& game) {
  int enabled = 0;
  for (const TrayPiece& piece : game.GetTray().Pieces()) enabled += game.IsPieceEnabled(piece.slot) ? 1 : 0;
  return enabled;
}

void BM_TrayFitCheckHalfFullBoard(benchmark::State& state) {
  engine::Random random(11);
  const std::vector<Game1010> games = HalfFullGames(random);
  size_t next = 0;
  int64_t enabled = 0;
  for (auto _ : state) {
    enabled += EnabledPieces(games[next]);
    next = (next + 1) % games.size();
  }
  state.counters["enabledPerTray"] = benchmark::Counter(static_cast<double>(enabled), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TrayFitCheckHalfFullBoard);

void BM_TrayFitCheckNothingFits(benchmark::State& state) {
  engine::Random random(12);
  const Game1010 game = NoFitGame(random);
  for (auto _ : state) benchmark::DoNotOptimize(EnabledPieces(game));
}
BENCHMARK(BM_TrayFitCheckNothingFits);

// One whole game per iteration, with every collectable group unlocked so turns are played.
void BotGames(benchmark::State& state, Bot1010::Style style) {
  engine::Random random(13);
  Game1010 game(Adapt(random));
  game.SetUnlockedGroups(Shape1010Utils::GetShapeGroupList2Unlock());
  const RandomRange botRandom = Adapt(random);
  int64_t score = 0, drops = 0;
  for (auto _ : state) {
    const Bot1010::GameSummary summary = Bot1010::PlayGame(game, botRandom, style, 100000);
    score += summary.score;
    drops += summary.drops;
  }
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["meanScore"] = benchmark::Counter(static_cast<double>(score), benchmark::Counter::kAvgIterations);
  state.counters["meanDrops"] = benchmark::Counter(static_cast<double>(drops), benchmark::Counter::kAvgIterations);
}

void BM_BotGameRandom(benchmark::State& state) { BotGames(state, Bot1010::Style::Random); }
BENCHMARK(BM_BotGameRandom);

void BM_BotGameGreedy(benchmark::State& state) { BotGames(state, Bot1010::Style::Greedy); }
BENCHMARK(BM_BotGameGreedy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
