// The 1010 dialogs at their heaviest. The quest list: opening it (20 rows, each with its shape,
// tags, rays, progress and buttons) and its first frame drawn; then one frame of the open list
// drawn. The game-over dialog: one frame drawn while the ten coins of a 100-coin reward fly to
// the counter. Draws are the headless host's software renderer at 1080 x 1920 with warm caches.
// Target: the game-over frame under 3 ms. The list's opening and frame are measured to watch
// them (a full screen of rows with turning rays).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/common/BenchProcess.h"
#include "block1010/Data1010Utils.h"
#include "block1010/DialogOver1010.h"
#include "block1010/DialogQuest1010Sc.h"
#include "block1010/Game1010Controller.h"
#include "block1010/Game1010Scene.h"
#include "block1010/core/Utils1010.h"
#include "engine/Engine.h"
#include "engine/MemoryStore.h"
#include "engine/Node.h"
#include "platform/headless/HeadlessHost.h"
#include "profile/GameConfig.h"
#include "profile/UserData.h"
#include "profile/Utils.h"
#include "shell/SceneController.h"
#include "ui/CoinCollectSc.h"

namespace {

constexpr int kMaxSetupFrames = 240;
// The reward of a 10,000-point game: ten coins of ten.
constexpr int kScore = 10000;
// Far enough into the flight that every coin has left and none has landed.
constexpr int kFlightFrames = 64;

class Scene1010 {
 public:
  bool Open() {
    bench::ResetBenchProcess(store_);
    Data1010Utils::ResetForTests();
    // Past the tutorial, with a few quests ready and others under way.
    Utils::SetStoredIntList(Data1010Utils::KEY_1010_UNLOCKED_SHAPES, {Utils1010::GUIDE_SHAPE_ID});
    store_.SetInt(UserData::KEY_WATCH_VIDEO_TIME, 3);
    store_.SetInt(Data1010Utils::KEY_1010_BEST, 12000);
    host_ = platform::HeadlessHost::Create(platform::HeadlessOptions{});
    if (!host_) return false;
    engine::E().scenes().Register(SceneController::GAME_1010, &BuildGame1010Scene);
    SceneController::START_ARGS.restore = true;
    engine::E().scenes().LoadScene(SceneController::GAME_1010);
    for (int i = 0; i < kMaxSetupFrames && !(C() && C()->CanOperate()); ++i) host_->Step(1);
    return C() != nullptr;
  }
  void Close() { bench::CloseBenchProcess(host_); }
  static Game1010Controller* C() { return bench::ActiveController<Game1010Controller>(); }
  static engine::Node* Layer() { return C()->views().dialogLayer; }
  platform::HeadlessHost& host() { return *host_; }

 private:
  engine::MemoryStore store_;
  std::unique_ptr<platform::HeadlessHost> host_;
};

void BM_QuestListOpen(benchmark::State& state) {
  Scene1010 scene;
  if (!scene.Open()) {
    state.SkipWithError("scene did not open");
    return;
  }
  for (auto _ : state) {
    DialogQuest1010Sc* d = DialogQuest1010Sc::Create(Scene1010::Layer(), Scene1010::C());
    scene.host().Step(1);
    scene.host().DrawFrame();
    benchmark::ClobberMemory();
    state.PauseTiming();
    d->node()->Destroy();
    scene.host().Step(1);
    state.ResumeTiming();
  }
  scene.Close();
}

void BM_QuestListDraw(benchmark::State& state) {
  Scene1010 scene;
  if (!scene.Open()) {
    state.SkipWithError("scene did not open");
    return;
  }
  DialogQuest1010Sc::Create(Scene1010::Layer(), Scene1010::C());
  scene.host().Step(60);  // in place, scrolled to its first ready row
  scene.host().DrawFrame();
  for (auto _ : state) {
    state.PauseTiming();
    scene.host().Step(1);  // the rays of the ready rows keep turning
    state.ResumeTiming();
    scene.host().DrawFrame();
    benchmark::ClobberMemory();
  }
  state.counters["quads"] = scene.host().sdlRenderer().stats().sprites;
  scene.Close();
}

void BM_GameOverCoinsDraw(benchmark::State& state) {
  Scene1010 scene;
  if (!scene.Open()) {
    state.SkipWithError("scene did not open");
    return;
  }
  auto flying = [] {
    int n = 0;
    for (const auto& child : Scene1010::Layer()->FindChild(DialogOver1010::NODE_NAME)->children())
      if (child->GetComponent<CoinCollectSc>()) ++n;
    return n;
  };
  DialogOver1010* d = DialogOver1010::Create(Scene1010::Layer(), Scene1010::C());
  d->OnShow(kScore, kScore);
  d->AdoptCoinItem(Scene1010::C()->views().coinItem);
  for (int i = 0; i < kMaxSetupFrames && !d->canClick; ++i) scene.host().Step(1);
  d->OnClickDefaultBonus();
  scene.host().Step(kFlightFrames);
  scene.host().DrawFrame();
  for (auto _ : state) {
    scene.host().DrawFrame();
    benchmark::ClobberMemory();
  }
  state.counters["coins"] = flying();
  state.counters["quads"] = scene.host().sdlRenderer().stats().sprites;
  scene.Close();
}

BENCHMARK(BM_QuestListOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QuestListDraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GameOverCoinsDraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
