#pragma once
// A fresh install for every test: an empty in-memory store that records each write, a virtual
// wall clock at 2024-01-01 00:00:00 UTC, and the data holders as a process that has loaded
// nothing. Restart() models the app being killed and started again over the same store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ballsort/DataBallUtils.h"
#include "block1010/Data1010Utils.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Time.h"
#include "profile/DailyTaskUtils.h"
#include "profile/UserData.h"

// Forwards to a MemoryStore and remembers which keys were written.
class RecordingStore final : public engine::KeyValueStore {
 public:
  void Set(std::string_view key, engine::StoredValue value) override {
    writes.emplace_back(key);
    mem.Set(key, std::move(value));
  }
  std::optional<engine::StoredValue> Get(std::string_view key) const override {
    return mem.Get(key);
  }
  bool Has(std::string_view key) const override { return mem.Has(key); }
  void Delete(std::string_view key) override { mem.Delete(key); }
  void DeleteAll() override { mem.DeleteAll(); }
  std::vector<engine::StoredEntry> Entries() const override { return mem.Entries(); }

  engine::MemoryStore mem;
  std::vector<std::string> writes;
};

class PlayerDataTest : public ::testing::Test {
 protected:
  // 2024-01-01 00:00:00 UTC, day number 738,885.
  static constexpr double kNewYear2024 = 1704067200.0;
  static constexpr int kNewYear2024Day = 738885;
  static constexpr double kDay = 86400.0;

  void SetUp() override {
    engine::E().Reset();
    auto clock = std::make_unique<engine::VirtualClock>(kNewYear2024);
    clock_ = clock.get();
    engine::E().SetClock(std::move(clock));
    engine::SetPrefs(&store_);
    ForgetMemory();
    engine::SetLogHook([this](engine::LogLevel level, const std::string& text) {
      if (level >= engine::LogLevel::Warning) warnings_.push_back(text);
    });
    engine::SetLogToStderr(false);
  }

  void TearDown() override {
    engine::SetLogHook({});
    engine::SetLogToStderr(true);
    engine::SetPrefs(nullptr);
    ForgetMemory();
    engine::E().Reset();
  }

  static void ForgetMemory() {
    UserData::ResetForTests();
    DataBallUtils::ResetForTests();
    DailyTaskUtils::ResetForTests();
    Data1010Utils::ResetForTests();
  }

  // The loading scene's start-up: load every holder. Nothing logs in here.
  static void Load() {
    UserData::InitUserData();
    DataBallUtils::InitUserData();
    DailyTaskUtils::InitUserData();
    Data1010Utils::InitUserData();
  }

  static void Restart() {
    ForgetMemory();
    Load();
  }

  engine::KeyValueStore& store() { return store_; }
  std::string StoredString(const std::string& key) { return store_.GetString(key, "<missing>"); }

  RecordingStore store_;
  engine::VirtualClock* clock_ = nullptr;
  std::vector<std::string> warnings_;
};
