// One frame of the Drop 2048 scene at its busiest: every column but one filled to row 4
// (the highest a continued game may hold), a chain of four merges running in the last
// column, and the next block falling once it has settled. The update is one engine tick
// (the fall, the chain's tweens, score texts, sparks, shimmer); the draw is the headless
// host's software renderer at 1080 x 1920 with warm caches. Targets: update under 50 us, draw
// under 3 ms.
//
// Whenever the chain has settled the scene is opened again on the same board (outside the
// timed part), so every timed frame has the chain running.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/common/BenchProcess.h"
#include "drop2048/DataDrop2048Utils.h"
#include "drop2048/Drop2048Controller.h"
#include "drop2048/Drop2048Scene.h"
#include "engine/Engine.h"
#include "engine/MemoryStore.h"
#include "platform/headless/HeadlessHost.h"
#include "shell/SceneController.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kMaxSetupFrames = 600;
constexpr int kChainCol = 0;

// Columns 1..4 rows 0..4 in a checkerboard of 128 and 256 (no equal neighbours), column 0
// holding 16, 8, 4, 2 for the falling 2 to chain through.
std::string BoardText() {
  std::string text = "0,0,4,1,0,3,2,0,2,3,0,1";
  for (int col = 1; col < 5; ++col)
    for (int row = 0; row < 5; ++row)
      text += "," + std::to_string(row) + "," + std::to_string(col) + "," + std::to_string(7 + (row + col) % 2);
  return text;
}

class Board {
 public:
  bool Open() {
    bench::ResetBenchProcess(store_);
    DataDrop2048Utils::ResetForTests();
    host_ = platform::HeadlessHost::Create(platform::HeadlessOptions{});
    if (!host_) return false;
    engine::E().scenes().Register("Drop2048", &BuildDrop2048Scene);
    if (!Restart()) return false;
    host_->DrawFrame();  // warm the raster caches
    return true;
  }

  // The board stored again, the scene opened on it, the block dropped, the chain started.
  bool Restart() {
    store_.SetInt(DataDrop2048Utils::Key(DataDrop2048Utils::KEY_GUIDE_COMPLETE), 1);
    store_.SetInt(DataDrop2048Utils::Key(DataDrop2048Utils::KEY_GAME_OVER), 0);
    store_.SetString(DataDrop2048Utils::Key(DataDrop2048Utils::KEY_BOARD), BoardText());
    store_.SetString(DataDrop2048Utils::Key(DataDrop2048Utils::KEY_NEXT_INFO), "1,0,1");
    SceneController::START_ARGS.restore = true;
    engine::E().scenes().LoadScene("Drop2048");
    host_->Step(2);
    if (!C() || !C()->currentBlock) return false;
    C()->OnClickPauseLayer();
    C()->DoDropNumber(kChainCol);
    for (int i = 0; i < kMaxSetupFrames && !C()->Resolving(); ++i) host_->Step(1);
    return C()->Resolving();
  }

  void KeepChaining() {
    if (!C()->Resolving()) Restart();
  }

  void Close() { bench::CloseBenchProcess(host_); }

  static Drop2048Controller* C() { return bench::ActiveController<Drop2048Controller>(); }
  static int Resting() { return static_cast<int>(C()->RestingBlocks().size()); }
  platform::HeadlessHost& host() { return *host_; }

 private:
  engine::MemoryStore store_;
  std::unique_ptr<platform::HeadlessHost> host_;
};

void BM_Drop2048Update(benchmark::State& state) {
  Board board;
  if (!board.Open()) {
    state.SkipWithError("scene did not open");
    return;
  }
  for (auto _ : state) {
    engine::E().Tick(kFrame);
    state.PauseTiming();
    board.KeepChaining();
    state.ResumeTiming();
  }
  state.counters["resting"] = Board::Resting();
  board.Close();
}

void BM_Drop2048Draw(benchmark::State& state) {
  Board board;
  if (!board.Open()) {
    state.SkipWithError("scene did not open");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    engine::E().Tick(kFrame);
    board.KeepChaining();
    state.ResumeTiming();
    board.host().DrawFrame();
    benchmark::ClobberMemory();
  }
  state.counters["quads"] = board.host().sdlRenderer().stats().sprites;
  board.Close();
}

BENCHMARK(BM_Drop2048Update)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_Drop2048Draw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
