// One frame of the 1010 scene at its busiest: 88 blocks on the board plus the two of the drop
// that completes rows 0 and 1, whose wave of 20 bursts is running, while the finger drags the
// 2 x 2 square over the board (its landing highlight follows it). The update is one engine
// tick; the draw is the headless host's software renderer at 1080 x 1920 with warm caches.
// Targets: update under 50 us, draw under 3 ms.
//
// When a wave has ended the scene is opened again on the same board and the next drop is made
// (outside the timed part), so every timed frame has a wave and a drag.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/common/BenchProcess.h"
#include "block1010/Data1010Utils.h"
#include "block1010/Game1010Controller.h"
#include "block1010/Game1010Scene.h"
#include "block1010/Shape1010Sc.h"
#include "block1010/core/Utils1010.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/MemoryStore.h"
#include "engine/Node.h"
#include "platform/headless/HeadlessHost.h"
#include "profile/GameConfig.h"
#include "profile/Utils.h"
#include "shell/SceneController.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kMaxSetupFrames = 120;
constexpr int kDragFrames = 8;
// The square swings this far either side while dragged.
constexpr float kSwing = 160.f;
constexpr int kSwingFrames = 24;

// Rows 0 .. 8 full but (0,0) and (1,0): 88 blocks in six colours.
std::vector<int32_t> BoardList() {
  std::vector<int32_t> list;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < Utils1010::COLS; ++c)
      if (!(c == 0 && r < 2)) list.insert(list.end(), {r, c, (r * 3 + c) % Utils1010::COLOR_TYPE});
  return list;
}

class Board {
 public:
  bool Open() {
    bench::ResetBenchProcess(store_);
    Data1010Utils::ResetForTests();
    Utils::SetStoredIntList(Data1010Utils::KEY_1010_UNLOCKED_SHAPES, {Utils1010::GUIDE_SHAPE_ID});
    host_ = platform::HeadlessHost::Create(platform::HeadlessOptions{});
    if (!host_) return false;
    engine::E().scenes().Register(SceneController::GAME_1010, &BuildGame1010Scene);
    if (!Arm()) return false;
    host_->DrawFrame();  // warm the raster caches
    return true;
  }

  void Close() { bench::CloseBenchProcess(host_); }

  static Game1010Controller* C() { return bench::ActiveController<Game1010Controller>(); }

  // The scene on the prepared board, the vertical pair dropped on (0,0), the square lifted,
  // the wave started.
  bool Arm() {
    const std::string game = GameConfig::GAME_1010;
    Utils::SetStoredIntList(Utils::GameKey(Data1010Utils::KEY_1010_BOARD, game), BoardList());
    Utils::SetStoredIntList(Utils::GameKey(Data1010Utils::KEY_1010_SHAPE, game), {0, 3, 1, 1, 14, 4, 2, 1, 2});
    SceneController::START_ARGS.restore = true;
    engine::E().scenes().LoadScene(SceneController::GAME_1010);
    if (!StepUntil([] { return C() && C()->CanOperate(); })) return false;
    Drag(0, FingerFor(0, {0, 0}));
    Up();
    // The square comes up while the line check waits.
    Drag(1, FingerFor(1, {5, 4}, 1));
    swing_ = 0;
    return StepUntil([] { return C()->game().HasCrushed(); });
  }

  // One move of the dragging finger, and a new drop once the wave has ended.
  void KeepBusy() {
    const float t = static_cast<float>(swing_++ % kSwingFrames) / kSwingFrames;
    const float x = t < 0.5f ? -kSwing + 4.f * kSwing * t : 3.f * kSwing - 4.f * kSwing * t;
    engine::E().input().PointerMove(Screen({finger_.x + x, finger_.y}));
    if (!C()->game().HasCrushed()) {
      Up();
      Arm();
    }
  }

  static int Blocks() { return C()->game().GetBoard().BlockCount(); }
  platform::HeadlessHost& host() { return *host_; }

 private:
  template <class F>
  bool StepUntil(F done) {
    for (int i = 0; i < kMaxSetupFrames; ++i) {
      host_->Step(1);
      if (done()) return true;
    }
    return false;
  }
  static engine::Vec2 Screen(engine::Vec2 world) { return engine::E().canvas().DesignToScreen(world); }
  static engine::Vec2 SlotWorld(int slot) {
    const Point1010 p = Utils1010::GetShapeByIndex(slot);
    return C()->views().shapeLayer->LocalToWorld({p.x, p.y});
  }
  static engine::Vec2 FingerFor(int slot, const Coords& cell, int = 0) {
    const Shape1010Sc* piece = C()->PieceAt(slot);
    const Coords first = piece->shapeInfo->coordsList[0];
    const Point1010 p = Utils1010::GetBlockPos(cell);
    const engine::Vec2 at = C()->views().gridBgLayer->LocalToWorld({p.x, p.y});
    return {at.x - (static_cast<float>(first.col) - piece->middleCol) * Shape1010Sc::LIFTED_SPACING,
            at.y - Shape1010Sc::LIFT_HEIGHT - (static_cast<float>(first.row) - piece->middleRow) * Shape1010Sc::LIFTED_SPACING};
  }
  void Drag(int slot, engine::Vec2 to) {
    const engine::Vec2 from = SlotWorld(slot);
    engine::E().input().PointerDown(Screen(from));
    host_->Step(1);
    for (int i = 1; i <= kDragFrames; ++i) {
      const float t = static_cast<float>(i) / kDragFrames;
      engine::E().input().PointerMove(Screen({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
      host_->Step(1);
    }
    host_->Step(6);
    finger_ = to;
  }
  void Up() {
    engine::E().input().PointerUp(Screen(finger_));
    host_->Step(1);
  }

  engine::MemoryStore store_;
  std::unique_ptr<platform::HeadlessHost> host_;
  engine::Vec2 finger_;
  int swing_ = 0;
};

void BM_Block1010Update(benchmark::State& state) {
  Board board;
  if (!board.Open()) {
    state.SkipWithError("scene did not open");
    return;
  }
  double blocks = 0.0;
  for (auto _ : state) {
    engine::E().Tick(kFrame);
    state.PauseTiming();
    blocks += Board::Blocks();
    board.KeepBusy();
    state.ResumeTiming();
  }
  state.counters["blocks"] = blocks / static_cast<double>(state.iterations());
  board.Close();
}

void BM_Block1010Draw(benchmark::State& state) {
  Board board;
  if (!board.Open()) {
    state.SkipWithError("scene did not open");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    engine::E().Tick(kFrame);
    board.KeepBusy();
    state.ResumeTiming();
    board.host().DrawFrame();
    benchmark::ClobberMemory();
  }
  state.counters["quads"] = board.host().sdlRenderer().stats().sprites;
  board.Close();
}

BENCHMARK(BM_Block1010Update)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_Block1010Draw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
