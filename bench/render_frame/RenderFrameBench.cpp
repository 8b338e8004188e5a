// Drawing one frame of a generated 1,000-node scene (sprites of several kinds and sizes, a
// label on every tenth node) with the software renderer at 1080 x 1920, the headless mode's
// screen. The caches are warm, as in any frame after the first. Target: under 8 ms.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/backend/SdlRenderer.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/engine_views/ViewsTestScene.h"

namespace {

constexpr uint64_t kSceneSeed = 20240101;

void RenderFrame(benchmark::State& state, bool showcase) {
  engine::SetLogMinLevel(engine::LogLevel::Warning);
  engine::E().Reset();
  platform::HeadlessOptions options;  // 1080 x 1920
  auto host = platform::HeadlessHost::Create(options);
  if (!host) {
    state.SkipWithError("no headless host");
    return;
  }
  engine::Node* root = engine::E().overlayRoot()->AddChild("Bench");
  const int nodes = static_cast<int>(state.range(0));
  if (showcase)
    views_test::BuildShowcase(root);
  else
    views_test::BuildStress(root, nodes, kSceneSeed);
  host->Step(1);
  host->DrawFrame();  // warm the raster caches
  for (auto _ : state) {
    host->DrawFrame();
    benchmark::ClobberMemory();
  }
  const auto& stats = host->sdlRenderer().stats();
  state.counters["quads"] = stats.sprites;
  state.counters["draws"] = stats.drawCalls;
  state.counters["rasterised"] = stats.rasterised;
  host.reset();
  engine::E().Reset();
}

void BM_RenderFrame(benchmark::State& state) { RenderFrame(state, false); }
void BM_RenderShowcase(benchmark::State& state) { RenderFrame(state, true); }

BENCHMARK(BM_RenderFrame)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_RenderShowcase)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
