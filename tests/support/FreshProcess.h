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
#include <memory>

#include "engine/Engine.h"
#include "engine/MemoryStore.h"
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

// The usual fixture: a fresh process around every test.
class GameProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { clock_ = ResetGameProcess(store_); }
  void TearDown() override { EndGameProcess(); }

  engine::MemoryStore store_;
  engine::VirtualClock* clock_ = nullptr;
};

}  // namespace test
