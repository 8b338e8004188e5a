// The -wal a crash leaves beside the store: SQLite replays its valid commits when it opens the
// store and silently drops the rest. A log that holds commits SQLite would drop is copied
// aside first, with the database it belongs to; a log that only ends in a torn transaction is
// normal and left alone. And what the store reads from a log itself (when it cannot open the
// store for writing) is exactly what SQLite replays.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "SmallDisk.h"
#include "StoreTestFiles.h"
#include "engine/Log.h"
#include "platform/store/WalFile.h"

namespace {

using platform::SqliteStore;
using zandrel_test::ReadFile;
using zandrel_test::TempDir;
using zandrel_test::WriteFile;
namespace fs = std::filesystem;

constexpr int kCommits = 12;
constexpr std::size_t kWalHeaderBytes = 32;
constexpr std::size_t kFrameBytes = 24 + 4096;

std::vector<std::pair<std::string, std::int32_t>> Values(int n) {
  std::vector<std::pair<std::string, std::int32_t>> values;
  for (int i = 0; i < n; ++i) values.emplace_back("KEY_" + std::to_string(i), 100 + i);
  return values;
}

void Exec(sqlite3* db, const std::string& sql) {
  char* err = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
}

// A log that was restarted after a complete checkpoint: the first frames are the new log's,
// the ones behind them are left from the old one, with the old salts.
void LeaveRestartedLog(const std::string& folder) {
  TempDir scratch;
  const std::string path = scratch.File(platform::kStoreFileName);
  SqliteStore::Open(path)->SetInt("KEY_0", 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  Exec(db, "PRAGMA wal_autocheckpoint=0");
  for (int i = 1; i <= kCommits; ++i) {
    Exec(db, "INSERT INTO kv VALUES('OLD_" + std::to_string(i) + "', 1, " + std::to_string(i) +
                 ", NULL, NULL)");
  }
  int log = 0, copied = 0;
  ASSERT_EQ(sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied),
            SQLITE_OK);
  ASSERT_EQ(log, copied);
  for (int i = 1; i <= 3; ++i) {
    Exec(db, "INSERT INTO kv VALUES('NEW_" + std::to_string(i) + "', 1, " + std::to_string(i) +
                 ", NULL, NULL)");
  }
  for (const char* suffix : {"", "-wal"}) {
    WriteFile(folder + "/" + platform::kStoreFileName + suffix, ReadFile(path + suffix));
  }
  sqlite3_close(db);
}

// What SQLite shows of a database image, read as a file of its own.
std::vector<engine::StoredEntry> EntriesOfImage(std::string image) {
  TempDir dir;
  // The image has no log of its own: mark it a rollback-journal database.
  if (image.size() > 19) image[18] = image[19] = 1;
  WriteFile(dir.File(platform::kStoreFileName), image);
  return SqliteStore::Open(dir.File(platform::kStoreFileName))->Entries();
}

struct WalCase {
  const char* name;
  std::function<void(const std::string& folder)> leave;
  std::function<void(std::string& wal)> damage;
  bool damaged;
};

TEST(WalDamage, ALogWithCommitsSqliteWouldDropIsCopiedAsideBeforeTheStoreOpens) {
  auto crashed = [](const std::string& folder) {
    zandrel_test::LeaveCrashedStore(folder, Values(kCommits));
  };
  auto none = [](std::string&) {};
  const WalCase cases[] = {
      {"an intact log", crashed, none, false},
      {"a torn last frame (the process died writing it)", crashed,
       [](std::string& wal) { wal.resize(wal.size() - kFrameBytes / 2); }, false},
      {"a log never written (zeros)", crashed,
       [](std::string& wal) { wal.assign(wal.size(), '\0'); }, false},
      {"frames of the log before a restart behind the new ones", LeaveRestartedLog, none, false},
      {"a header that is not valid", crashed,
       [](std::string& wal) { wal.replace(0, kWalHeaderBytes, kWalHeaderBytes, '\xAB'); }, true},
      {"a page broken in the middle", crashed,
       [](std::string& wal) { wal[kWalHeaderBytes + 3 * kFrameBytes + 100] ^= 0x5A; }, true},
  };
  for (const WalCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.leave(dir.Path().string());
    const std::string path = dir.File(platform::kStoreFileName);
    const std::string database = ReadFile(path);
    std::string wal = ReadFile(path + "-wal");
    c.damage(wal);
    WriteFile(path + "-wal", wal);
    EXPECT_EQ(platform::ScanWal(wal).damaged, c.damaged);

    std::vector<std::string> warnings;
    engine::SetLogHook([&](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Warning) warnings.push_back(line);
    });
    auto store = SqliteStore::Open(path);
    engine::SetLogHook({});
    EXPECT_TRUE(store->IsPersistent());
    if (c.damaged) {
      const std::string backup = store->WalBackupPath();
      ASSERT_FALSE(backup.empty());
      EXPECT_EQ(fs::path(backup).parent_path(), dir.Path());
      EXPECT_EQ(ReadFile(backup + "-wal"), wal);
      EXPECT_EQ(ReadFile(backup), database);
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find(backup), std::string::npos) << warnings[0];
    } else {
      EXPECT_TRUE(store->WalBackupPath().empty());
      EXPECT_TRUE(warnings.empty());
    }
    // The store's own reading of the log agrees with SQLite's, frame for frame.
    const auto entries = store->Entries();
    const auto replayed = EntriesOfImage(platform::ReplayWal(database, wal));
    ASSERT_EQ(entries.size(), replayed.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].key, replayed[i].key);
      EXPECT_EQ(entries[i].value, replayed[i].value);
    }
  }
}

// On a read-only disk the damaged log cannot be copied aside yet: the store reads it as SQLite
// would, and copies it before anything opens the store for writing.
TEST(WalDamage, ALogThatCannotBeCopiedAsideYetIsCopiedBeforeTheStoreIsWritten) {
  engine::E().Reset();
  zandrel_test::SmallDisk disk;
  if (!disk.Available()) GTEST_SKIP() << disk.Why();
  zandrel_test::LeaveCrashedStore(disk.Path(), Values(kCommits));
  const std::string path = disk.File(platform::kStoreFileName);
  const std::string database = ReadFile(path);
  std::string wal = ReadFile(path + "-wal");
  wal[kWalHeaderBytes + 3 * kFrameBytes + 100] ^= 0x5A;
  WriteFile(path + "-wal", wal);
  ASSERT_TRUE(disk.SetReadOnly(true));

  auto store = SqliteStore::Open(path);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_TRUE(store->WalBackupPath().empty());
  EXPECT_EQ(store->Entries().size(), EntriesOfImage(platform::ReplayWal(database, wal)).size());
  store->SetInt("KEY_GOODS_COIN", 1);

  ASSERT_TRUE(disk.SetReadOnly(false));
  zandrel_test::RunFrames(SqliteStore::kUnsavedRetrySeconds);
  EXPECT_TRUE(store->IsDurable());
  ASSERT_FALSE(store->WalBackupPath().empty());
  EXPECT_EQ(ReadFile(store->WalBackupPath() + "-wal"), wal);
  EXPECT_EQ(ReadFile(store->WalBackupPath()), database);
  engine::E().Reset();
}

// A writer killed at any point of its log leaves no "damage": every cut of a real log is a
// torn end, so no backup is made after an ordinary crash.
TEST(WalDamage, EveryCutOfARealLogIsATornEndNotDamage) {
  TempDir dir;
  zandrel_test::LeaveCrashedStore(dir.Path().string(), Values(kCommits));
  const std::string wal = ReadFile(dir.File(platform::kStoreFileName) + "-wal");
  const platform::WalScan whole = platform::ScanWal(wal);
  ASSERT_FALSE(whole.damaged);
  ASSERT_GT(whole.replayedFrames, static_cast<std::size_t>(kCommits));
  std::size_t lastReplayed = 0;
  for (std::size_t cut = 0; cut <= wal.size(); cut += 512) {
    const platform::WalScan scan = platform::ScanWal(std::string_view(wal).substr(0, cut));
    EXPECT_FALSE(scan.damaged) << "cut at " << cut << ": " << scan.why;
    EXPECT_GE(scan.replayedFrames, lastReplayed);
    lastReplayed = scan.replayedFrames;
  }
}

}  // namespace
