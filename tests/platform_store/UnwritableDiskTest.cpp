// The disk refuses the store's writes: full in the middle of a session, or the store cannot be
// opened for writing at all (read-only folder or mount, full disk at start). Nothing the game
// set may be lost: it stays readable, it is written once the disk takes it, and the store says
// it is not durable in between.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "RefusingVfs.h"
#include "SmallDisk.h"
#include "StoreTestFiles.h"
#include "engine/MemoryStore.h"

namespace {

using platform::SqliteStore;
using zandrel_test::DurabilityRecord;
using zandrel_test::ExpectSameEntries;
using zandrel_test::RefusingVfs;
using zandrel_test::RunFrames;
using zandrel_test::SmallDisk;
using zandrel_test::TempDir;
namespace fs = std::filesystem;

// A folder whose disk fills up: a small real file system where the machine lets the test
// mount one, and always the store's own writes refused the way a full disk refuses them.
enum class FullDisk { kSmallFileSystem, kRefusedWrites };

class DiskFullTest : public ::testing::TestWithParam<FullDisk> {
 protected:
  void SetUp() override {
    engine::E().Reset();
    if (GetParam() == FullDisk::kSmallFileSystem) {
      disk_ = std::make_unique<SmallDisk>();
      if (!disk_->Available()) GTEST_SKIP() << disk_->Why();
      folder_ = disk_->Path();
    } else {
      RefusingVfs::Register();
      temp_ = std::make_unique<TempDir>();
      folder_ = temp_->Path().string();
      options_.vfs = RefusingVfs::kName;
    }
  }
  void TearDown() override {
    RefusingVfs::SetDiskFull(false);
    engine::E().Reset();
  }

  void Fill() {
    if (disk_) disk_->Fill();
    RefusingVfs::SetDiskFull(!disk_);
  }
  void MakeRoom() {
    if (disk_) disk_->MakeRoom();
    RefusingVfs::SetDiskFull(false);
  }
  std::unique_ptr<SqliteStore> OpenStore() {
    return SqliteStore::Open(folder_ + "/" + platform::kStoreFileName, options_);
  }

  std::unique_ptr<SmallDisk> disk_;
  std::unique_ptr<TempDir> temp_;
  std::string folder_;
  SqliteStore::Options options_;
};

// Every kind of change, in an order where only the order gives the right end state.
void ChangeWhileFull(engine::KeyValueStore& s) {
  s.SetInt("KEY_GOODS_COIN", 310);
  s.SetInt("KEY_GOODS_COIN", 320);
  s.SetString("KEY_LOGIN_DAYS", "738885,738886");
  s.Delete("KEY_VOTED");
  s.SetFloat("KEY_VOLUME", 0.5f);
  s.SetInt("KEY_SCRATCH", 1);
  s.DeleteAll();
  s.SetInt("KEY_GOODS_COIN", 330);
  s.SetString("KEY_LOGIN_DAYS", "738885,738886,738887");
  s.SetInt("KEY_VOTED", 1);
  s.Delete("KEY_VOTED");
  s.SetInt("KEY_OPEN_TIME", 4);
}

TEST_P(DiskFullTest, ChangesMadeWhileTheDiskIsFullAreInTheStoreOnceItHasRoom) {
  struct Recovery {
    const char* name;
    std::function<void(engine::KeyValueStore&)> afterRoom;
  };
  const Recovery recoveries[] = {
      {"the retry timer",
       [](engine::KeyValueStore&) { RunFrames(SqliteStore::kUnsavedRetrySeconds); }},
      {"the next write", [](engine::KeyValueStore& s) { s.SetInt("KEY_PLAY_TIMES", 1); }},
  };
  for (const Recovery& recovery : recoveries) {
    SCOPED_TRACE(recovery.name);
    std::error_code ec;
    fs::remove_all(folder_ + "/" + platform::kStoreFileName, ec);
    engine::MemoryStore expected;
    auto store = OpenStore();
    for (engine::KeyValueStore* s : {static_cast<engine::KeyValueStore*>(store.get()),
                                     static_cast<engine::KeyValueStore*>(&expected)}) {
      s->DeleteAll();
      s->SetInt("KEY_GOODS_COIN", 300);
      s->SetString("KEY_LOGIN_DAYS", "738885");
      s->SetInt("KEY_VOTED", 0);
    }
    DurabilityRecord record;
    record.Listen(*store);
    ASSERT_TRUE(store->IsDurable());
    EXPECT_TRUE(record.heard.empty());

    Fill();
    ChangeWhileFull(*store);
    ChangeWhileFull(expected);
    EXPECT_FALSE(store->IsDurable());
    EXPECT_EQ(record.heard, std::vector<bool>{false});
    ExpectSameEntries(*store, expected);

    // Retries while the disk is still full change nothing and say nothing more.
    RunFrames(3 * SqliteStore::kUnsavedRetrySeconds);
    store->SetInt("KEY_GOODS_COIN", 340);
    expected.SetInt("KEY_GOODS_COIN", 340);
    EXPECT_FALSE(store->IsDurable());
    EXPECT_EQ(record.heard, std::vector<bool>{false});

    MakeRoom();
    recovery.afterRoom(*store);
    recovery.afterRoom(expected);
    EXPECT_TRUE(store->IsDurable());
    EXPECT_EQ(store->UnsavedCount(), 0u);
    EXPECT_EQ(record.heard, (std::vector<bool>{false, true}));

    store.reset();
    auto reopened = OpenStore();
    EXPECT_TRUE(reopened->IsDurable());
    ExpectSameEntries(*reopened, expected);
  }
}

// The commit of a batch is refused: the whole batch joins the unsaved changes, in order, and
// is written once the disk has room, like any refused change.
TEST_P(DiskFullTest, ABatchTheDiskRefusesIsKeptAndWrittenOnceItHasRoom) {
  engine::MemoryStore expected;
  auto store = OpenStore();
  for (engine::KeyValueStore* s : {static_cast<engine::KeyValueStore*>(store.get()),
                                   static_cast<engine::KeyValueStore*>(&expected)}) {
    s->SetInt("KEY_GOODS_COIN", 300);
    s->SetInt("KEY_VOTED", 0);
  }
  DurabilityRecord record;
  record.Listen(*store);

  Fill();
  {
    engine::StoreBatch batch(*store);
    ChangeWhileFull(*store);
    EXPECT_TRUE(store->IsDurable());
  }
  ChangeWhileFull(expected);
  EXPECT_FALSE(store->IsDurable());
  EXPECT_EQ(record.heard, std::vector<bool>{false});
  EXPECT_GT(store->UnsavedCount(), 0u);
  ExpectSameEntries(*store, expected);
  RunFrames(2 * SqliteStore::kUnsavedRetrySeconds);
  EXPECT_FALSE(store->IsDurable());

  MakeRoom();
  RunFrames(SqliteStore::kUnsavedRetrySeconds);
  EXPECT_TRUE(store->IsDurable());
  EXPECT_EQ(store->UnsavedCount(), 0u);
  EXPECT_EQ(record.heard, (std::vector<bool>{false, true}));
  store.reset();
  ExpectSameEntries(*OpenStore(), expected);
}

// Changes the disk refused before a batch began are written with it, first, when it ends; and
// nothing is written while a batch is open, the retry timer's attempts included, so the batch
// stays whole.
TEST_P(DiskFullTest, ABatchOnAStoreWithUnsavedChangesGoesAfterThem) {
  auto store = OpenStore();
  store->SetInt("KEY_GOODS_COIN", 300);
  Fill();
  store->SetInt("KEY_GOODS_COIN", 310);
  store->SetString("KEY_LOGIN_DAYS", "738885");
  ASSERT_FALSE(store->IsDurable());
  MakeRoom();
  {
    engine::StoreBatch batch(*store);
    store->DeleteAll();
    store->SetInt("KEY_OPEN_TIME", 2);
    RunFrames(2 * SqliteStore::kUnsavedRetrySeconds);
    EXPECT_EQ(store->UnsavedCount(), 2u);
    EXPECT_FALSE(store->IsDurable());
  }
  EXPECT_TRUE(store->IsDurable());
  EXPECT_EQ(store->UnsavedCount(), 0u);
  store.reset();
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->Entries().size(), 1u);
  EXPECT_EQ(reopened->TryGetInt("KEY_OPEN_TIME"), 2);
}

INSTANTIATE_TEST_SUITE_P(, DiskFullTest,
                         ::testing::Values(FullDisk::kSmallFileSystem, FullDisk::kRefusedWrites),
                         [](const auto& info) {
                           return info.param == FullDisk::kSmallFileSystem ? "SmallFileSystem"
                                                                           : "RefusedWrites";
                         });

// A store that exists but cannot be opened for writing.
struct Unwritable {
  const char* name;
  // Makes `folder` (holding the store) unwritable, or writable again; false when this machine
  // cannot do it.
  std::function<bool(SmallDisk*, const std::string& folder, bool unwritable)> set;
  bool needsSmallDisk;
};

TEST(UnwritableStore, ShowsTheStoredProgressKeepsChangesAndWritesThemWhenItCan) {
  const Unwritable ways[] = {
      {"read-only mount",
       [](SmallDisk* d, const std::string&, bool on) { return d->SetReadOnly(on); }, true},
      {"full disk at start",
       [](SmallDisk* d, const std::string&, bool on) {
         on ? d->Fill() : d->MakeRoom();
         return true;
       },
       true},
      // Root writes into any folder whatever its mode says.
      {"read-only folder",
       [](SmallDisk*, const std::string& folder, bool on) {
         return geteuid() != 0 && chmod(folder.c_str(), on ? 0555 : 0755) == 0;
       },
       false},
  };
  const std::vector<std::pair<std::string, std::int32_t>> stored = {
      {"KEY_GOODS_COIN", 450}, {"KEY_MAX_COMPLETE_LEVEL", 37}, {"KEY_OPEN_TIME", 12}};
  for (const Unwritable& way : ways) {
    SCOPED_TRACE(way.name);
    engine::E().Reset();
    SmallDisk disk;
    TempDir temp;
    if (way.needsSmallDisk && !disk.Available()) {
      std::printf("skipped \"%s\": %s\n", way.name, disk.Why().c_str());
      continue;
    }
    const std::string folder = way.needsSmallDisk ? disk.Path() : temp.Path().string();
    zandrel_test::LeaveCrashedStore(folder, stored);
    if (!way.set(&disk, folder, true)) {
      std::printf("skipped \"%s\": not possible on this machine\n", way.name);
      continue;
    }
    const auto filesBefore = zandrel_test::StoreFiles(folder);

    auto store = SqliteStore::Open(folder + "/" + platform::kStoreFileName);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_FALSE(store->IsDurable());
    DurabilityRecord record;
    record.Listen(*store);
    EXPECT_EQ(record.heard, std::vector<bool>{false});
    // The progress the player had, the part that only the -wal holds included.
    for (const auto& [key, value] : stored) EXPECT_EQ(store->TryGetInt(key), value) << key;

    store->SetInt("KEY_GOODS_COIN", 460);
    store->SetString("KEY_LOGIN_DAYS", "738885");
    RunFrames(2 * SqliteStore::kUnsavedRetrySeconds);
    EXPECT_EQ(store->TryGetInt("KEY_GOODS_COIN"), 460);
    EXPECT_EQ(store->UnsavedCount(), 2u);
    EXPECT_EQ(record.heard, std::vector<bool>{false});
    EXPECT_EQ(zandrel_test::StoreFiles(folder), filesBefore);

    ASSERT_TRUE(way.set(&disk, folder, false));
    RunFrames(SqliteStore::kUnsavedRetrySeconds);
    EXPECT_TRUE(store->IsDurable());
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(record.heard, (std::vector<bool>{false, true}));

    store.reset();
    auto reopened = SqliteStore::Open(folder + "/" + platform::kStoreFileName);
    EXPECT_EQ(reopened->TryGetInt("KEY_GOODS_COIN"), 460);
    EXPECT_EQ(reopened->TryGetString("KEY_LOGIN_DAYS"), "738885");
    EXPECT_EQ(reopened->TryGetInt("KEY_MAX_COMPLETE_LEVEL"), 37);
    EXPECT_EQ(reopened->TryGetInt("KEY_OPEN_TIME"), 12);
  }
  engine::E().Reset();
}

// The store was read from a read-only disk; when the disk can be written again, its file is
// gone (someone cleaned the folder). The new file gets everything the player has, not only
// what changed since.
TEST(UnwritableStore, AFileGoneMeanwhileGetsEverythingThePlayerHas) {
  engine::E().Reset();
  SmallDisk disk;
  if (!disk.Available()) GTEST_SKIP() << disk.Why();
  const std::string path = disk.File(platform::kStoreFileName);
  zandrel_test::LeaveCrashedStore(disk.Path(), {{"KEY_GOODS_COIN", 450}, {"KEY_OPEN_TIME", 12}});
  ASSERT_TRUE(disk.SetReadOnly(true));
  auto store = SqliteStore::Open(path);
  store->SetInt("KEY_OPEN_TIME", 13);

  ASSERT_TRUE(disk.SetReadOnly(false));
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
  RunFrames(SqliteStore::kUnsavedRetrySeconds);
  EXPECT_TRUE(store->IsDurable());
  store.reset();
  auto reopened = SqliteStore::Open(path);
  EXPECT_EQ(reopened->TryGetInt("KEY_GOODS_COIN"), 450);
  EXPECT_EQ(reopened->TryGetInt("KEY_OPEN_TIME"), 13);
  engine::E().Reset();
}

}  // namespace
