#pragma once
// What the durability tests share: a store left as a crash leaves it, the files of a folder
// as bytes, the engine's frames on the virtual clock, comparing stores, and a recorder of
// durability changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "platform/store/SqliteStore.h"
#include "tests/support/TempDir.h"

namespace zandrel_test {

inline constexpr float kFrameSeconds = 1.f / 60.f;

// Runs whole frames covering `seconds` of game time (the store's retry timer runs on them).
inline void RunFrames(double seconds) {
  const int frames = static_cast<int>(seconds / kFrameSeconds) + 1;
  for (int i = 0; i < frames; ++i) engine::E().Tick(kFrameSeconds);
}

// The store files of `folder`, for comparing before and after.
inline std::map<std::string, std::string> StoreFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const char* suffix : {"", "-wal"}) {
    const std::string name = std::string(platform::kStoreFileName) + suffix;
    const std::string path = folder + "/" + name;
    if (std::filesystem::exists(path)) files[name] = ReadFile(path);
  }
  return files;
}

// Writes `values` through a store and copies its database and -wal into `folder` while the
// store is still open: what a process that dies leaves behind, the latest values in the log
// only.
inline void LeaveCrashedStore(const std::string& folder,
                              const std::vector<std::pair<std::string, std::int32_t>>& values) {
  TempDir scratch;
  const std::string path = scratch.File(platform::kStoreFileName);
  auto store = platform::SqliteStore::Open(path);
  for (const auto& [key, value] : values) store->SetInt(key, value);
  ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
  for (const char* suffix : {"", "-wal"}) {
    WriteFile(folder + "/" + platform::kStoreFileName + suffix, ReadFile(path + suffix));
  }
}

// The same keys with the same values.
inline void ExpectSameEntries(const engine::KeyValueStore& actual,
                              const engine::KeyValueStore& expected) {
  const auto a = actual.Entries();
  const auto e = expected.Entries();
  ASSERT_EQ(a.size(), e.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].key, e[i].key);
    EXPECT_EQ(a[i].value, e[i].value) << a[i].key;
  }
}

// Every durability change a store reports.
struct DurabilityRecord {
  std::vector<bool> heard;
  void Listen(engine::KeyValueStore& store) {
    store.SetDurabilityListener([this](bool durable) { heard.push_back(durable); });
  }
};

}  // namespace zandrel_test
