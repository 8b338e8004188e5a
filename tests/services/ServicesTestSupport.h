/*
 * Supplies the base fixture and small helpers for the device-service tests. SetUp puts global
 * engine and service state into a known condition, tests move time with Run() and read events with
 * Drain(), and TearDown detaches what points into the fixture. A derived fixture calls the base
 * SetUp first and then installs its own fakes.
 */
#pragma once
// What every device-service test starts from: a fresh engine on a virtual clock, an empty
// in-memory store, an empty event log, and every service as in a process that has not
// started it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppScenes.h"
#include "ballsort/DataBallUtils.h"
#include "block1010/Data1010Utils.h"
#include "engine/Engine.h"
#include "engine/EventLog.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/TextResources.h"
#include "engine/Time.h"
#include "platform/sdk/DeviceBridge.h"
#include "platform/sdk/GameServices.h"
#include "platform/sdk/NotificationCenter.h"
#include "profile/UserData.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "services/LanguageManager.h"
#include "services/NotificationManager.h"
#include "services/PlayServiceRank.h"
#include "services/ResumeGuard.h"
#include "shell/AppScenes.h"
#include "shell/GameRegistry.h"
#include "tests/support/TempDir.h"

namespace services_test {

// 2024-03-05 10:00:00 UTC, a Tuesday.
inline constexpr double kStartUnixSeconds = 1709632800.0;

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Remembered so that TearDown can restore it after a test has pointed the assets root
    // elsewhere.
    shippedAssets_ = engine::AssetsRoot();
    engine::E().Reset();
    auto clock = std::make_unique<engine::VirtualClock>(kStartUnixSeconds);
    // The engine takes ownership of the clock on the next line. clock_ only borrows it, so it must
    // not be deleted here or used once the engine has let the clock go.
    clock_ = clock.get();
    engine::E().SetClock(std::move(clock));
    // Done before the service resets, so that whatever they read or write goes to this test's
    // empty store.
    engine::SetPrefs(&store_);
    engine::EventLog::Clear();
    UserData::ResetForTests();
    DataBallUtils::ResetForTests();
    AudioManager::ResetForTests();
    LanguageManager::ResetForTests();
    NotificationManager::ResetForTests();
    PlayServiceRank::ResetForTests();
    Data1010Utils::ResetForTests();
    GameRegistry::ClearForTests();
    RegisterGames();
    InstallShellRoutes();
    AnalyticsManager::ResetForTests();
    ResumeGuard::Set(true);
    engine::SetLogToStderr(false);
    // The hook captures this fixture, so it has to be removed before the fixture is destroyed.
    // TearDown does that first.
    engine::SetLogHook([this](engine::LogLevel level, const std::string& line) {
      if (level >= engine::LogLevel::Warning) warnings_.push_back(line);
    });
  }

  void TearDown() override {
    engine::SetLogHook({});
    engine::SetLogToStderr(true);
    // Fakes are often members of the derived fixture and die with it, so the global pointers are
    // cleared while those members still exist.
    sdk::SetDeviceBridge(nullptr);
    sdk::SetNotificationCenter(nullptr);
    sdk::SetGameServices(nullptr);
    engine::SetAssetsRoot(shippedAssets_);
    engine::E().Reset();
    // Cleared after the engine reset, so the store is still reachable while the engine shuts its
    // nodes down.
    engine::SetPrefs(nullptr);
    engine::EventLog::Clear();
  }

  // The entries of one event-log channel since the last call.
  nlohmann::json Drain(const char* channel) { return engine::EventLog::Drain()[channel]; }

  // Frames of 1/60 s.
  void Run(double seconds) {
    // Adding a half rounds to the nearest frame, so a product just under a whole number loses
    // none: 0.5 s gives 30.5, cut to 30 frames.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) engine::E().Tick(1.f / 60.f);
  }

  // Counts log lines, not occurrences: a line that holds the text twice adds one.
  int CountWarningsContaining(const std::string& text) const {
    int n = 0;
    for (const std::string& w : warnings_)
      if (w.find(text) != std::string::npos) ++n;
    return n;
  }

  engine::MemoryStore store_;
  engine::VirtualClock* clock_ = nullptr;
  std::vector<std::string> warnings_;
  std::string shippedAssets_;
};

using zandrel_test::TempDir;

// A file that cannot be opened gives an empty list, the same as an empty file. A newline at the
// end of the file adds no extra empty entry.
inline std::vector<std::string> ReadLines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace services_test
