// One frame of the Ball Sort scene at its busiest: 16 bottles of height 7 (the largest board),
// ten balls flying at once, the shine runs and masks of their landings included. The update is
// one engine tick (tweens, bottles, balls, particles); the draw is the headless host's software
// renderer at 1080 x 1920 with warm caches. Targets: update under 0.3 ms, draw under 8 ms.
//
// Whenever the ten flights have landed, ten more are sent (outside the timed part), so every
// timed frame has balls in the air.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/common/BenchProcess.h"
#include "ballsort/BottleSc.h"
#include "ballsort/DataBallUtils.h"
#include "ballsort/GameBallSortController.h"
#include "ballsort/GameBallSortScene.h"
#include "ballsort/SortLevelInfo.h"
#include "engine/Engine.h"
#include "engine/MemoryStore.h"
#include "platform/headless/HeadlessHost.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kBottles = 16;
constexpr int kCapacity = 7;
constexpr int kFullBottles = 10;  // 0..9 start full; 10..15 hold three balls each
constexpr int kPartialBalls = 3;
constexpr int kFlights = 10;
constexpr int kMaxSetupFrames = 600;

// "id,capacity,bottles;slots" with colours spread so that no bottle is complete.
std::string BoardLine() {
  std::string line = "0," + std::to_string(kCapacity) + "," + std::to_string(kBottles) + ";";
  int colour = 0;
  for (int b = 0; b < kBottles; ++b) {
    const int balls = b < kFullBottles ? kCapacity : kPartialBalls;
    for (int k = 0; k < kCapacity; ++k) {
      const int value = k < balls ? (colour++ % SortLevelInfo::MAX_COLOR_ID) + 1 : SortLevelInfo::EMPTY_SLOT;
      line += std::to_string(value);
      if (b != kBottles - 1 || k != kCapacity - 1) line += ",";
    }
  }
  return line;
}

class Board {
 public:
  bool Open() {
    bench::ResetBenchProcess(store_);
    DataBallUtils::ResetForTests();
    store_.SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, 4);
    host_ = platform::HeadlessHost::Create(platform::HeadlessOptions{});
    if (!host_) return false;
    engine::E().scenes().Register("GameBallSort", &BuildGameBallSortScene);
    engine::E().scenes().LoadScene("GameBallSort");
    if (!StepUntilPlayable()) return false;
    auto info = SortLevelInfo::Parse(5, BoardLine(), false);
    if (!info.ok()) return false;
    C()->levelInfo = *info;
    C()->initingLevel = true;
    C()->InitTubes();
    if (!StepUntilPlayable()) return false;
    host_->DrawFrame();  // warm the raster caches
    return true;
  }

  void Close() { bench::CloseBenchProcess(host_); }

  static GameBallSortController* C() { return bench::ActiveController<GameBallSortController>(); }

  // Ten balls out to the partly filled bottles, or back again.
  void SendFlights() {
    for (int i = 0; i < kFlights; ++i) {
      const int partial = kFullBottles + i % (kBottles - kFullBottles);
      BottleSc* from = C()->GetBottleByPos(outward_ ? i : partial);
      BottleSc* to = C()->GetBottleByPos(outward_ ? partial : i);
      to->MoveBallToTop(from->GetTopBall());
    }
    outward_ = !outward_;
  }
  // Keeps balls in the air: new flights once the last ones have landed.
  void KeepFlying() {
    if (!C()->HasMovingBalls()) SendFlights();
  }
  static int BallsInFlight() {
    int n = 0;
    for (const BottleSc* b : C()->Bottles()) n += static_cast<int>(b->ballsMovingIn.size());
    return n;
  }

  platform::HeadlessHost& host() { return *host_; }

 private:
  bool StepUntilPlayable() {
    for (int i = 0; i < kMaxSetupFrames; ++i) {
      host_->Step(1);
      if (C() && C()->CanOperate() && !C()->initingLevel) return true;
    }
    return false;
  }

  engine::MemoryStore store_;
  std::unique_ptr<platform::HeadlessHost> host_;
  bool outward_ = true;
};

void BM_BallSortUpdate(benchmark::State& state) {
  Board board;
  if (!board.Open()) {
    state.SkipWithError("scene did not open");
    return;
  }
  board.SendFlights();
  for (auto _ : state) {
    engine::E().Tick(kFrame);
    state.PauseTiming();
    board.KeepFlying();
    state.ResumeTiming();
  }
  board.Close();
}

void BM_BallSortDraw(benchmark::State& state) {
  Board board;
  if (!board.Open()) {
    state.SkipWithError("scene did not open");
    return;
  }
  board.SendFlights();
  for (auto _ : state) {
    state.PauseTiming();
    engine::E().Tick(kFrame);
    board.KeepFlying();
    state.ResumeTiming();
    board.host().DrawFrame();
    benchmark::ClobberMemory();
  }
  const auto& stats = board.host().sdlRenderer().stats();
  state.counters["quads"] = stats.sprites;
  state.counters["masks"] = stats.masks;
  board.Close();
}

void BM_BallSortFrame(benchmark::State& state) {
  Board board;
  if (!board.Open()) {
    state.SkipWithError("scene did not open");
    return;
  }
  board.SendFlights();
  double flying = 0.0;
  for (auto _ : state) {
    engine::E().Tick(kFrame);
    board.host().DrawFrame();
    benchmark::ClobberMemory();
    state.PauseTiming();
    flying += Board::BallsInFlight();
    board.KeepFlying();
    state.ResumeTiming();
  }
  // Balls in the air per timed frame, on average.
  state.counters["flying"] = flying / static_cast<double>(state.iterations());
  board.Close();
}

BENCHMARK(BM_BallSortUpdate)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_BallSortDraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BallSortFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
