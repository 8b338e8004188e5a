// Batches group related writes into one commit: the game reads every change at once, and the
// disk sees the batch as one transaction when the outermost batch ends.
#include <gtest/gtest.h>

#include <functional>

#include "RefusingVfs.h"
#include "StoreTestFiles.h"
#include "engine/MemoryStore.h"

namespace {

using platform::SqliteStore;
using zandrel_test::ExpectSameEntries;
using zandrel_test::RefusingVfs;
using zandrel_test::TempDir;

// Each test gets its own folder and opens its stores through RefusingVfs, whose running count of
// log syncs shows how many commits reached the disk.
class StoreBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RefusingVfs::Register();
    options_.vfs = RefusingVfs::kName;
  }
  std::unique_ptr<SqliteStore> OpenStore() { return SqliteStore::Open(path_, options_); }
  // Commits since the last call (each syncs the log once).
  int Commits() {
    const int now = RefusingVfs::SyncsSoFar().wal;
    const int commits = now - walSyncs_;
    // Moving the mark makes a bare call to Commits() discard whatever was synced up to that point.
    walSyncs_ = now;
    return commits;
  }

  TempDir dir_;
  // Members initialise in declaration order, so dir_ has to stay above path_.
  std::string path_ = dir_.File(platform::kStoreFileName);
  SqliteStore::Options options_;
  // The counter is static and outlives a single test, so counting starts from its present value,
  // not from zero.
  int walSyncs_ = RefusingVfs::SyncsSoFar().wal;
};

// The store as it was before the batch, and what each batch does to it.
void StoreBefore(engine::KeyValueStore& s) {
  s.SetInt("KEY_GOODS_COIN", 300);
  s.SetString("KEY_LOGIN_DAYS", "738885");
  s.SetInt("KEY_VOTED", 0);
}

struct BatchCase {
  const char* name;
  std::function<void(engine::KeyValueStore&)> changes;
};

TEST_F(StoreBatchTest, ReadsSeeTheChangesAtOnceAndTheDiskGetsThemInOneCommit) {
  const BatchCase cases[] = {
      {"new and replaced values of every type",
       [](engine::KeyValueStore& s) {
         s.SetInt("KEY_GOODS_COIN", 310);
         s.SetString("KEY_LOGIN_DAYS", "738885,738886");
         s.SetFloat("KEY_VOLUME", 0.5f);
         for (int i = 0; i < 8; ++i) s.SetInt("KEY_DAILY_TASK_" + std::to_string(i), i);
         // Second write to this key in the batch: the last one wins, so 320 is expected, not 310.
         s.SetInt("KEY_GOODS_COIN", 320);
       }},
      {"deletes of values stored before",
       [](engine::KeyValueStore& s) {
         s.Delete("KEY_VOTED");
         s.SetInt("KEY_OPEN_TIME", 1);
         // Set and deleted inside the same batch, so the key must not show up at all.
         s.Delete("KEY_OPEN_TIME");
         s.Delete("KEY_NEVER_SET");
         s.SetInt("KEY_GOODS_COIN", 310);
       }},
      {"everything deleted, then new values",
       [](engine::KeyValueStore& s) {
         s.SetInt("KEY_SCRATCH", 1);
         // Has to drop KEY_SCRATCH from this batch as well as the three earlier keys, leaving just
         // the two set below.
         s.DeleteAll();
         s.SetInt("KEY_GOODS_COIN", 330);
         s.SetString("KEY_LOGIN_DAYS", "738887");
       }},
  };
  for (const BatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_.Path());
    engine::MemoryStore expected;
    StoreBefore(expected);
    auto store = OpenStore();
    StoreBefore(*store);
    // Drops the syncs made by opening and filling the store, so the counts below belong to the
    // batch alone.
    Commits();
    {
      // The batch ends when this object leaves its scope, so the checks inside the braces run
      // before the commit.
      engine::StoreBatch batch(*store);
      c.changes(*store);
      c.changes(expected);
      ExpectSameEntries(*store, expected);
      EXPECT_EQ(Commits(), 0);
      EXPECT_TRUE(store->IsDurable());
    }
    EXPECT_EQ(Commits(), 1);
    EXPECT_TRUE(store->IsDurable());
    EXPECT_EQ(store->UnsavedCount(), 0u);
    // Closing first means the entries compared next are read from disk, not from this store's
    // memory.
    store.reset();
    ExpectSameEntries(*OpenStore(), expected);
  }
}

TEST_F(StoreBatchTest, OnlyTheOutermostEndWrites) {
  auto store = OpenStore();
  Commits();
  {
    engine::StoreBatch outer(*store);
    store->SetInt("KEY_GOODS_COIN", 300);
    {
      engine::StoreBatch inner(*store);
      store->SetInt("KEY_MAX_COMPLETE_LEVEL", 4);
    }
    // The inner batch has ended, yet its value is only readable so far: the commit waits for the
    // outer end.
    EXPECT_EQ(Commits(), 0);
    EXPECT_EQ(store->TryGetInt("KEY_MAX_COMPLETE_LEVEL"), 4);
    {
      engine::StoreBatch empty(*store);
    }
    store->SetInt("KEY_OPEN_TIME", 2);
    EXPECT_EQ(Commits(), 0);
  }
  EXPECT_EQ(Commits(), 1);
  // An empty batch writes nothing; an end without a beginning does nothing.
  { engine::StoreBatch empty(*store); }
  // A stray end must not upset the nesting count: the next write still commits on its own.
  store->EndBatch();
  store->SetInt("KEY_VOTED", 1);
  // The empty batch and the stray end add 0, the single write adds 1.
  EXPECT_EQ(Commits(), 1);
  store.reset();
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->TryGetInt("KEY_GOODS_COIN"), 300);
  EXPECT_EQ(reopened->TryGetInt("KEY_MAX_COMPLETE_LEVEL"), 4);
  EXPECT_EQ(reopened->TryGetInt("KEY_OPEN_TIME"), 2);
  EXPECT_EQ(reopened->TryGetInt("KEY_VOTED"), 1);
}

}  // namespace
