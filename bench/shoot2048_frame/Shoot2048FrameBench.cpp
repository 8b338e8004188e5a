// One frame of the Shoot 2048 scene at its busiest. The board holds all 35 blocks: the scene is
// opened on a stored board of 34 that never merges and a last launch fills it. Then:
//   - "effects": four merge tails and four "+" score texts run over the board (they are
//     started again whenever they end), and the blocks above 512 sweep their light streaks;
//   - "revive": the revive dialog is up with its ring counting down while six blocks of the
//     bottom rows shine and crush (they are brought back and crushed again when done).
// The update is one engine tick; the draw is the headless host's software renderer at
// 1080 x 1920 with warm caches. Targets: update under 50 us, draw under 3 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/common/BenchProcess.h"
#include "engine/Engine.h"
#include "engine/MemoryStore.h"
#include "engine/Node.h"
#include "game2048/DialogRevive2048.h"
#include "platform/headless/HeadlessHost.h"
#include "shell/SceneController.h"
#include "shoot2048/DataShootUtils.h"
#include "shoot2048/NumberShoot.h"
#include "shoot2048/Shoot2048Controller.h"
#include "shoot2048/Shoot2048Scene.h"
#include "shoot2048/Shoot2048TailSc.h"
#include "shoot2048/Shoot2048Utils.h"
#include "ui/ScoreAddText.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kMaxSetupFrames = 600;
constexpr int kTails = 4;
constexpr int kCrushing = 6;

// 34 blocks, rows 6..0, no two equal neighbours (a checkerboard of 512 and 1024 in the upper
// rows and 4 and 8 below), row 0 of column 0 open. The launched 64 fills it without merging.
std::string BoardText() {
  std::string text;
  for (int row = 6; row >= 0; --row)
    for (int col = 0; col < 5; ++col) {
      if (row == 0 && col == 0) continue;
      const int power = (row >= 4 ? 9 : 2) + (row + col) % 2;
      if (!text.empty()) text += ",";
      text += std::to_string(row) + "," + std::to_string(col) + "," + std::to_string(power);
    }
  return text;
}

class Scene {
 public:
  bool Open() {
    bench::ResetBenchProcess(store_);
    DataShootUtils::ResetForTests();
    host_ = platform::HeadlessHost::Create(platform::HeadlessOptions{});
    if (!host_) return false;
    engine::E().scenes().Register("Shoot2048", &BuildShoot2048Scene);
    if (!Fill()) return false;
    host_->DrawFrame();  // warm the raster caches
    return true;
  }

  // The board stored again, the scene opened on it, the last cell filled by a launch.
  bool Fill() {
    const auto key = [](const char* k) { return DataShootUtils::Key(k); };
    store_.SetInt(key(DataShootUtils::KEY_GUIDE_COMPLETE), 1);
    store_.SetInt(key(DataShootUtils::KEY_GAME_OVER), 0);
    store_.SetString(key(DataShootUtils::KEY_BOARD), BoardText());
    store_.SetString(key(DataShootUtils::KEY_NEXT_INFO), "6,1");
    SceneController::START_ARGS.restore = true;
    engine::E().scenes().LoadScene("Shoot2048");
    host_->Step(2);
    if (!C() || !C()->currentBlock) return false;
    C()->OnReleaseHand(0);
    for (int i = 0; i < kMaxSetupFrames && !C()->IsBoardFull(); ++i) host_->Step(1);
    return C()->IsBoardFull() && Resting() == 35;
  }

  // Four tails over the middle of the board and four score texts, while none is running.
  void KeepEffects() {
    Shoot2048Views& v = C()->views;
    v.dialogLayer->DestroyChildren();
    if (v.tailLayer->ChildCount() > 0) return;
    using D = shoot2048::MergeMoveDirection;
    const D dirs[kTails] = {D::MOVE_UP, D::MOVE_DOWN, D::MOVE_LEFT, D::MOVE_RIGHT};
    for (int i = 0; i < kTails; ++i) {
      const int row = 2 + i, col = 1 + i % 3;
      Shoot2048TailSc* tail = Shoot2048TailSc::Create(v.tailLayer);
      tail->InitTailAnimation(row, col, Shoot2048Controller::MERGE_TAIL_LENGTH, 3 + i, dirs[i]);
      tail->StartAnimation(0.f, 4 + i);
      ScoreAddText::Create(v.scoreLayer)
          ->ShowScore(Shoot2048Utils::GetBlockPos(row, col), 16 << i, ScoreDirection::DOWN);
    }
  }

  // The revive dialog up and six bottom blocks crushing, while none is crushing.
  void KeepReviveAndCrush() {
    Shoot2048Views& v = C()->views;
    if (v.dialogLayer->ChildCount() == 0) DialogRevive2048::Create(v.dialogLayer, C())->OnShow(1, 0);
    if (v.blockCrushingLayer->ChildCount() > 0) return;
    for (int i = 0; i < kCrushing; ++i) {
      NumberShoot* b = NumberShoot::Create(v.blockCrushingLayer, "Crushing", Shoot2048Config::BLOCK_SIZE);
      b->InitBlock(2 + i % 3, i % 5, i / 5, game2048::BlockStatus::ON_BOARD);
      b->node()->SetPosition(Shoot2048Utils::GetBlockPos(i / 5, i % 5));
      b->ShineAndCrush();
    }
  }

  void Close() { bench::CloseBenchProcess(host_); }

  static Shoot2048Controller* C() { return bench::ActiveController<Shoot2048Controller>(); }
  static int Resting() { return static_cast<int>(C()->RestingBlocks().size()); }
  platform::HeadlessHost& host() { return *host_; }

 private:
  engine::MemoryStore store_;
  std::unique_ptr<platform::HeadlessHost> host_;
};

enum Mode { kEffects = 0, kRevive = 1 };

void Keep(Scene& scene, int mode) {
  if (mode == kEffects) {
    scene.KeepEffects();
  } else {
    scene.KeepReviveAndCrush();
  }
}

void BM_Shoot2048Update(benchmark::State& state) {
  Scene scene;
  if (!scene.Open()) {
    state.SkipWithError("scene did not open");
    return;
  }
  const int mode = static_cast<int>(state.range(0));
  Keep(scene, mode);
  for (auto _ : state) {
    engine::E().Tick(kFrame);
    state.PauseTiming();
    Keep(scene, mode);
    state.ResumeTiming();
  }
  state.counters["resting"] = Scene::Resting();
  scene.Close();
}

void BM_Shoot2048Draw(benchmark::State& state) {
  Scene scene;
  if (!scene.Open()) {
    state.SkipWithError("scene did not open");
    return;
  }
  const int mode = static_cast<int>(state.range(0));
  Keep(scene, mode);
  engine::E().Tick(kFrame);
  scene.host().DrawFrame();
  for (auto _ : state) {
    state.PauseTiming();
    engine::E().Tick(kFrame);
    Keep(scene, mode);
    state.ResumeTiming();
    scene.host().DrawFrame();
    benchmark::ClobberMemory();
  }
  state.counters["quads"] = scene.host().sdlRenderer().stats().sprites;
  state.counters["resting"] = Scene::Resting();
  scene.Close();
}

BENCHMARK(BM_Shoot2048Update)->ArgName("revive")->Arg(kEffects)->Arg(kRevive)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_Shoot2048Draw)->ArgName("revive")->Arg(kEffects)->Arg(kRevive)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
