// The two 2048 rules cores on their own: whole seeded bot games per game (games per second and
// the bots' mean score as counters), and one launch or landing resolved on a busy board.
// Run from an optimised build: game2048_core_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <cstdint>

#include "drop2048/core/DropBot.h"
#include "engine/Random.h"
#include "shoot2048/core/ShootBot.h"

namespace {

void ReportGames(benchmark::State& state, std::int64_t games, double scoreSum, double movesSum) {
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
  state.counters["mean score"] = benchmark::Counter(games > 0 ? scoreSum / static_cast<double>(games) : 0.0);
  state.counters["moves/game"] = benchmark::Counter(games > 0 ? movesSum / static_cast<double>(games) : 0.0);
}

// One whole Shoot 2048 game per iteration, launches only or with revives and tools.
void BM_ShootBotGame(benchmark::State& state) {
  shoot2048::ShootBotOptions options;
  if (state.range(0) != 0) options = {shoot2048::ShootRules::REVIVE_TIME, 3, 5, 10, 2000};
  std::uint64_t seed = 1;
  std::int64_t games = 0;
  double scores = 0, moves = 0;
  for (auto _ : state) {
    engine::Random rng(seed++);
    const shoot2048::ShootBotResult r = shoot2048::PlayShootBotGame(rng, options);
    benchmark::DoNotOptimize(r);
    ++games;
    scores += static_cast<double>(r.score);
    moves += r.launches;
  }
  ReportGames(state, games, scores, moves);
}
BENCHMARK(BM_ShootBotGame)->ArgName("tools")->Arg(0)->Arg(1);

// One whole Drop 2048 game per iteration, without or with every revive.
void BM_DropBotGame(benchmark::State& state) {
  drop2048::DropBotOptions options;
  options.revives = static_cast<int>(state.range(0));
  std::uint64_t seed = 1;
  std::int64_t games = 0;
  double scores = 0, moves = 0;
  for (auto _ : state) {
    engine::Random rng(seed++);
    const drop2048::DropBotResult r = drop2048::PlayDropBotGame(rng, options);
    benchmark::DoNotOptimize(r);
    ++games;
    scores += static_cast<double>(r.score);
    moves += r.landings;
  }
  ReportGames(state, games, scores, moves);
}
BENCHMARK(BM_DropBotGame)->ArgName("revives")->Arg(0)->Arg(drop2048::DropRules::REVIVE_TIME);

// A busy Shoot 2048 board (25 blocks): four full rows, a full last column and a first column
// the launched 4 climbs in six merges. Each iteration copies the game and resolves the launch.
void BM_ShootLaunchOnBusyBoard(benchmark::State& state) {
  shoot2048::ShootBoard board;
  const int quiet[5] = {2, 3, 4, 5, 7};  // powers with no equal neighbour in rows 3..6
  for (int row = 3; row <= 6; ++row) {
    for (int col = 1; col < 5; ++col) board.Place({row, col}, quiet[(row + 2 * col) % 5] + (col == 1 ? 8 : 0));
  }
  for (int k = 0; k < 6; ++k) board.Place({6 - k, 0}, 7 - k);  // 128, 64, ..., 4 down column 0
  for (int row = 0; row <= 2; ++row) board.Place({row, 4}, 1 + (row % 2) * 5);
  const shoot2048::ShootGame busy(board);
  std::int64_t events = 0;
  for (auto _ : state) {
    shoot2048::ShootGame game = busy;
    auto e = game.Launch(0, 2);
    benchmark::DoNotOptimize(e);
    events += e ? static_cast<std::int64_t>(e->size()) : 0;
  }
  state.counters["blocks"] = busy.Board().Count();
  state.counters["events/launch"] = benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ShootLaunchOnBusyBoard);

// A busy Drop 2048 board (20 blocks): four full rows and a first column the dropped 4 works
// down in four merges, each followed by a fall. Each iteration copies the game and resolves
// the landing.
void BM_DropLandingOnBusyBoard(benchmark::State& state) {
  drop2048::DropBoard board;
  const int quiet[5] = {2, 3, 4, 5, 7};
  for (int row = 0; row <= 3; ++row) {
    for (int col = 1; col < 5; ++col) board.Place({row, col}, quiet[(row + 2 * col) % 5] + (col == 1 ? 8 : 0));
  }
  for (int k = 0; k < 4; ++k) board.Place({k, 0}, 5 - k);  // 32, 16, 8, 4 up column 0
  const drop2048::DropGame busy(board);
  std::int64_t events = 0;
  for (auto _ : state) {
    drop2048::DropGame game = busy;
    auto e = game.Land(0, 2);
    benchmark::DoNotOptimize(e);
    events += e ? static_cast<std::int64_t>(e->size()) : 0;
  }
  state.counters["blocks"] = busy.Board().Count();
  state.counters["events/landing"] = benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DropLandingOnBusyBoard);

}  // namespace

BENCHMARK_MAIN();
