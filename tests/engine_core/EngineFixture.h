#pragma once
// A fresh engine with one active, empty scene, stepped at 60 frames per second.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine::testing {

inline constexpr float kFrame = 1.f / 60.f;
inline constexpr char kSceneName[] = "TestScene";

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    E().scenes().Register(kSceneName, [](Scene&) {});
    E().scenes().LoadScene(kSceneName);
    E().Tick(0.f);  // activates the scene
  }
  void TearDown() override { Engine::Get().Reset(); }

  Node* root() { return E().scenes().ActiveScene()->root(); }
  static void Step(int frames = 1, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) E().Tick(dt);
  }
  // Steps whole frames until `seconds` have passed.
  static void Wait(float seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }
};

// Records what happened, in order.
struct Journal {
  std::vector<std::string> entries;
  void Add(std::string s) { entries.push_back(std::move(s)); }
};

// A component that writes its lifecycle into a journal.
class Probe : public Component {
 public:
  Probe(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void Awake() override { journal_->Add(tag_ + ".awake"); }
  void Start() override { journal_->Add(tag_ + ".start"); }
  void Update(float) override {
    ++updates;
    if (logUpdates) journal_->Add(tag_ + ".update");
    if (onUpdate) {
      auto fn = onUpdate;  // the handler may replace itself
      fn();
    }
  }
  void OnDestroy() override { journal_->Add(tag_ + ".destroy"); }

  int updates = 0;
  bool logUpdates = false;
  std::function<void()> onUpdate;

 private:
  Journal* journal_;
  std::string tag_;
};

}  // namespace engine::testing
