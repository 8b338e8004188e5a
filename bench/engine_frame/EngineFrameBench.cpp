// One engine frame (Tick) of a busy scene: 1,000 nodes, 300 running tweens, a few hundred
// components that update every frame and a handful of timers.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Tween.h"

namespace {

constexpr int kGroups = 10;
constexpr int kRows = 10;
constexpr int kCells = 10;  // 10 x 10 x 10 = 1,000 leaf nodes (plus 110 containers)
constexpr int kTweens = 300;
constexpr int kUpdatingEvery = 3;  // every third cell has a component with an Update
constexpr float kFrame = 1.f / 60.f;

class Spinner : public engine::Component {
 public:
  void Update(float dt) override {
    angle_ += dt * 90.f;
    if (angle_ > 360.f) angle_ -= 360.f;
    node()->SetRotation(angle_);
  }

 private:
  float angle_ = 0.f;
};

void BuildScene(engine::Scene& scene) {
  std::vector<engine::Node*> cells;
  cells.reserve(kGroups * kRows * kCells);
  for (int g = 0; g < kGroups; ++g) {
    engine::Node* group = scene.root()->AddChild("Group" + std::to_string(g));
    group->SetPosition({0.f, 150.f * static_cast<float>(g) - 700.f});
    for (int r = 0; r < kRows; ++r) {
      engine::Node* row = group->AddChild("Row" + std::to_string(r));
      row->SetPosition({0.f, 12.f * static_cast<float>(r)});
      for (int c = 0; c < kCells; ++c) {
        engine::Node* cell = row->AddChild("Item" + std::to_string(c));
        cell->SetPosition({100.f * static_cast<float>(c) - 450.f, 0.f});
        cell->SetSize({90.f, 90.f});
        if (static_cast<int>(cells.size()) % kUpdatingEvery == 0) cell->AddComponent<Spinner>();
        cells.push_back(cell);
      }
    }
  }
  // Endless tweens of every common kind, so that all 300 keep running for as long as the
  // benchmark does.
  for (int i = 0; i < kTweens; ++i) {
    engine::Node* n = cells[static_cast<size_t>(i) * 3 % cells.size()];
    const float d = 0.5f + 0.01f * static_cast<float>(i % 50);
    switch (i % 5) {
      case 0:
        engine::Tweens::LocalMoveY(n, 40.f, d).SetRelative().SetLoops(-1, engine::LoopType::Yoyo);
        break;
      case 1:
        engine::Tweens::Scale(n, 1.2f, d).SetEase(engine::Ease::OutBack).SetLoops(-1, engine::LoopType::Yoyo);
        break;
      case 2:
        engine::Tweens::Fade(n, 0.3f, d).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true);
        break;
      case 3:
        engine::Tweens::Color(n, engine::Color::FromHex(0xFFC83D), d).SetLoops(-1, engine::LoopType::Yoyo);
        break;
      case 4: {
        // A shine strip: slide, rest, forever (a sequence of one tween and an interval).
        engine::Sequence& s = engine::Tweens::Sequence().SetLoops(-1);
        s.Append(engine::Tweens::LocalMoveX(n, 210.f, d).SetEase(engine::Ease::Linear));
        s.AppendInterval(0.4f);
        break;
      }
    }
  }
  for (int i = 0; i < 8; ++i)
    engine::E().scheduler().Schedule(scene.root(), "Blink", 0.25f, [] {}, 0.25f);
}

void BM_EngineFrameUpdate(benchmark::State& state) {
  engine::Engine& e = engine::Engine::Get();
  e.Reset();
  e.scenes().Register("Bench", BuildScene);
  e.scenes().LoadScene("Bench");
  e.Tick(kFrame);
  for (int i = 0; i < 60; ++i) e.Tick(kFrame);  // warm up the reused buffers
  if (e.tweens().ActiveCount() != kTweens) state.SkipWithError("tweens did not all start");
  for (auto _ : state) e.Tick(kFrame);
  state.counters["tweens"] = e.tweens().ActiveCount();
  e.Reset();
}
BENCHMARK(BM_EngineFrameUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
