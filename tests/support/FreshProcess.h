#pragma once
// Every in-process game test starts as a process that has loaded nothing: the engine reset,
// an empty in-memory store, the virtual wall clock at a fixed day, the shipped settings, every
// static holder of the game unloaded and every start parameter at its default. Time moves
// only with the frames the test runs.
//
// A new process-wide holder belongs in ResetGameProcess, so that no test inherits another's
// state.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/MemoryStore.h"
#include "engine/Node.h"
#include "engine/Time.h"

namespace test {

inline constexpr float kFrame = 1.f / 60.f;
inline constexpr double kStartUnix = engine::VirtualClock::kDefaultStartUnixSeconds;
inline constexpr double kDaySeconds = 86400.0;

// Resets the engine and every static holder; installs `store` (emptied) and a virtual clock at
// `startUnix`. Returns the clock.
engine::VirtualClock* ResetGameProcess(engine::MemoryStore& store, double startUnix = kStartUnix);
// Drops the store and the engine's state again after a test.
void EndGameProcess();
// Forgets what the static holders loaded, as a restart of the process would, keeping the store.
void ReloadHolders();

inline void Frames(int n) {
  for (int i = 0; i < n; ++i) engine::E().Tick(kFrame);
}
// Whole frames covering `seconds` of virtual time.
inline void Run(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
// Frames until `done` holds (true) or `maxSeconds` have passed (false).
bool RunUntil(const std::function<bool()>& done, double maxSeconds = 10.0);

// Presses and releases a design-space point through the input router, as a finger would
// (one frame each).
void PressAt(engine::Vec2 world);
// The same at the centre of a node, which must be active.
void Tap(engine::Node* node);
// The same for the topmost active node of that name (what the automation's tap-node presses).
void TapNode(const std::string& name);

// The usual fixture: a fresh process around every test, and the helpers every game test uses.
class GameProcessTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = test::kFrame;
  static constexpr double kStart = test::kStartUnix;
  static constexpr double kDay = test::kDaySeconds;

  void SetUp() override { clock_ = ResetGameProcess(store_); }
  void TearDown() override { EndGameProcess(); }

  static void Frames(int n) { test::Frames(n); }
  static void Run(double seconds) { test::Run(seconds); }
  static bool RunUntil(const std::function<bool()>& done, double maxSeconds = 10.0) {
    return test::RunUntil(done, maxSeconds);
  }
  static void PressAt(engine::Vec2 world) { test::PressAt(world); }
  static void Tap(engine::Node* node) { test::Tap(node); }
  static void TapNode(const std::string& name) { test::TapNode(name); }

  // The entries of one event-log channel since the last look at it; the other channels keep
  // theirs for their own look.
  std::vector<nlohmann::json> Events(const std::string& channel);

  engine::MemoryStore store_;
  engine::VirtualClock* clock_ = nullptr;

 private:
  std::map<std::string, std::vector<nlohmann::json>> pending_;
};

}  // namespace test
