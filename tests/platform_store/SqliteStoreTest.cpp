#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <regex>

#include "RefusingVfs.h"
#include "StoreTestFiles.h"
#include "engine/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "tests/support/TempDir.h"

namespace {

using engine::StoredValue;
using platform::SqliteStore;
using zandrel_test::ReadFile;
using zandrel_test::RefusingVfs;
using zandrel_test::TempDir;
using zandrel_test::WriteFile;
namespace fs = std::filesystem;

// Keys and values are outside input (automation, future sync): quotes, SQL, wildcards, bytes
// that C strings stop at, and text in other scripts must all come back unchanged.
const std::vector<std::string>& HostileTexts() {
  static const std::vector<std::string> texts = {
      "",
      "'",
      "\"",
      "Robert'); DROP TABLE kv;--",
      "\" OR 1=1 --",
      "key' || (SELECT sval FROM kv) || '",
      "%_*?[]",
      std::string("nul\0inside", 10),
      "\xF0\x9F\x8E\xB1 b\xC3\xA4lle \xE7\x90\x83",
      std::string(5000, 'x'),
  };
  return texts;
}

TEST(SqliteStore, KeepsEveryTypedValueAcrossReopen) {
  TempDir dir;
  const std::string path = dir.File(platform::kStoreFileName);
  {
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("KEY_GOODS_COIN", 300);
    store->SetInt("min", std::numeric_limits<std::int32_t>::min());
    store->SetInt("max", std::numeric_limits<std::int32_t>::max());
    store->SetFloat("volume", 0.1f);
    store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->SetString("KEY_LOGIN_DAYS", "738885,738886");
    store->SetString("empty", "");
    store->SetInt("changes type", 1);
    store->SetString("changes type", "now a string");
    store->SetInt("deleted", 7);
    store->Delete("deleted");
  }
  auto store = SqliteStore::Open(path);
  EXPECT_TRUE(store->BackupPath().empty());
  EXPECT_EQ(store->TryGetInt("KEY_GOODS_COIN"), 300);
  EXPECT_EQ(store->TryGetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store->TryGetInt("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store->TryGetFloat("volume"), 0.1f);
  EXPECT_EQ(store->TryGetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  ASSERT_TRUE(store->TryGetFloat("nan").has_value());
  EXPECT_TRUE(std::isnan(*store->TryGetFloat("nan")));
  EXPECT_EQ(store->TryGetString("KEY_LOGIN_DAYS"), "738885,738886");
  EXPECT_EQ(store->TryGetString("empty"), "");
  EXPECT_EQ(store->TryGetString("changes type"), "now a string");
  EXPECT_FALSE(store->TryGetInt("changes type").has_value());
  EXPECT_FALSE(store->Has("deleted"));
  EXPECT_EQ(store->Entries().size(), 9u);

  store->DeleteAll();
  store.reset();
  EXPECT_TRUE(SqliteStore::Open(path)->Entries().empty());
}

TEST(SqliteStore, HostileKeysAndValuesRoundTrip) {
  TempDir dir;
  const std::string path = dir.File(platform::kStoreFileName);
  {
    auto store = SqliteStore::Open(path);
    for (const std::string& text : HostileTexts()) store->SetString(text, text);
    store->SetInt("after", 1);
  }
  auto store = SqliteStore::Open(path);
  for (const std::string& text : HostileTexts()) {
    SCOPED_TRACE(text.substr(0, 40));
    EXPECT_EQ(store->TryGetString(text), text);
  }
  const auto entries = store->Entries();
  ASSERT_EQ(entries.size(), HostileTexts().size() + 1);
  store->Delete(HostileTexts()[3]);  // the DROP TABLE text deletes exactly its own row
  store.reset();
  EXPECT_EQ(SqliteStore::Open(path)->Entries().size(), HostileTexts().size());
}

// Both stores promise the same typed semantics to game code.
TEST(KeyValueStores, TypedGetOfAnotherTypeIsNullopt) {
  TempDir dir;
  engine::MemoryStore memory;
  auto sqlite = SqliteStore::Open(dir.File(platform::kStoreFileName));
  for (engine::KeyValueStore* store : {static_cast<engine::KeyValueStore*>(&memory),
                                       static_cast<engine::KeyValueStore*>(sqlite.get())}) {
    store->SetInt("i", 5);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "5");
    EXPECT_EQ(store->TryGetInt("i"), 5);
    EXPECT_FALSE(store->TryGetFloat("i").has_value());
    EXPECT_FALSE(store->TryGetString("i").has_value());
    EXPECT_FALSE(store->TryGetInt("f").has_value());
    EXPECT_FALSE(store->TryGetInt("s").has_value());
    EXPECT_FALSE(store->TryGetInt("missing").has_value());
    EXPECT_EQ(store->GetInt("s", 300), 300);
    EXPECT_EQ(store->GetFloat("f", 1.0f), 2.5f);
    EXPECT_EQ(store->GetString("missing", "dflt"), "dflt");
    EXPECT_TRUE(store->Has("s"));
    EXPECT_FALSE(store->Has("missing"));
    const auto entries = store->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "f");
    EXPECT_EQ(std::get<float>(entries[0].value), 2.5f);
    EXPECT_EQ(entries[2].key, "s");
    EXPECT_EQ(std::get<std::string>(entries[2].value), "5");
  }
}

// The rows of `sql` on a plain connection to `path`, the columns of a row joined with "|".
std::vector<std::string> QuerySql(const std::string& path, const std::string& sql) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
  while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
    std::string row;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
      row += (c ? "|" : "") + std::string(text ? text : "");
    }
    rows.push_back(row);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

// A store made in an empty folder waits for the disk once, for its database file: SQLite
// deletes a log it finds beside an empty database file, so that file must be on the disk
// before a write can be acknowledged; the first commit's sync of the log covers the rest.
TEST(SqliteStore, AFreshStoreSyncsOnlyItsDatabaseFileAndIsAWholeStore) {
  RefusingVfs::Register();
  SqliteStore::Options options;
  options.vfs = RefusingVfs::kName;
  for (const bool writeFirst : {false, true}) {
    SCOPED_TRACE(writeFirst ? "written before closing" : "closed without a write");
    TempDir dir;
    const std::string path = dir.File(platform::kStoreFileName);
    {
      RefusingVfs::ResetSyncs();
      auto store = SqliteStore::Open(path, options);
      EXPECT_TRUE(store->IsDurable());
      EXPECT_EQ(RefusingVfs::SyncsSoFar().database, 1);
      EXPECT_EQ(RefusingVfs::SyncsSoFar().wal, 0);
      if (writeFirst) {
        store->SetInt("KEY_GOODS_COIN", 300);
        EXPECT_EQ(RefusingVfs::SyncsSoFar().wal, 1);
      }
    }
    // What SQLite itself finds in the file: a WAL database holding our table.
    EXPECT_EQ(QuerySql(path, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(QuerySql(path, "SELECT name, type, pk FROM pragma_table_info('kv')"),
              (std::vector<std::string>{"key|TEXT|1", "type|INTEGER|0", "ival|INTEGER|0",
                                        "fval|REAL|0", "sval|TEXT|0"}));
    EXPECT_EQ(QuerySql(path, "PRAGMA quick_check"), std::vector<std::string>{"ok"});

    auto reopened = SqliteStore::Open(path);
    EXPECT_TRUE(reopened->BackupPath().empty());
    EXPECT_EQ(reopened->Entries().size(), writeFirst ? 1u : 0u);
    reopened->SetInt("KEY_OPEN_TIME", 2);
    reopened.reset();
    EXPECT_EQ(SqliteStore::Open(path)->TryGetInt("KEY_OPEN_TIME"), 2);
  }
}

void ExecSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

// A healthy store with enough rows to span many pages.
void WriteBigStore(const std::string& path) {
  auto store = SqliteStore::Open(path);
  for (int i = 0; i < 1000; ++i) {
    store->SetString("KEY_" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
  }
}

std::string RandomBytes(std::size_t n) {
  std::mt19937 rng(12345);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
  return bytes;
}

struct DamageCase {
  const char* name;
  std::function<void(const std::string& path)> damage;
};

TEST(SqliteStore, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
  const std::vector<DamageCase> cases = {
      {"random bytes with a -wal beside",
       [](const std::string& p) {
         WriteFile(p, RandomBytes(8192));
         WriteFile(p + "-wal", RandomBytes(4096));
       }},
      {"a text file", [](const std::string& p) { WriteFile(p, "this is not a database\n"); }},
      {"truncated database",
       [](const std::string& p) {
         WriteBigStore(p);
         fs::resize_file(p, fs::file_size(p) * 45 / 100);
       }},
      {"overwritten pages",
       [](const std::string& p) {
         WriteBigStore(p);
         std::string bytes = ReadFile(p);
         const std::string junk = RandomBytes(3 * 4096);
         bytes.replace(4096, junk.size(), junk);
         WriteFile(p, bytes);
       }},
      {"another program's database",
       [](const std::string& p) { ExecSql(p, "CREATE TABLE players(id INTEGER, name TEXT)"); }},
      {"kv table of another layout",
       [](const std::string& p) {
         ExecSql(p,
                 "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT);"
                 "INSERT INTO kv VALUES('KEY_GOODS_COIN', '300')");
       }},
  };
  const std::regex backupName(R"(zandrel\.db\.corrupt-\d{8}-\d{6})");
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File(platform::kStoreFileName);
    c.damage(path);
    const std::string original = ReadFile(path);
    const bool hadWal = fs::exists(path + "-wal");
    const std::string originalWal = hadWal ? ReadFile(path + "-wal") : "";

    auto store = SqliteStore::Open(path);
    ASSERT_FALSE(store->BackupPath().empty());
    EXPECT_TRUE(std::regex_match(fs::path(store->BackupPath()).filename().string(), backupName))
        << store->BackupPath();
    EXPECT_EQ(ReadFile(store->BackupPath()), original);
    if (hadWal) {
      EXPECT_EQ(ReadFile(store->BackupPath() + "-wal"), originalWal);
    }
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->Entries().empty());

    store->SetInt("KEY_GOODS_COIN", 310);
    store.reset();
    auto reopened = SqliteStore::Open(path);
    EXPECT_TRUE(reopened->BackupPath().empty());
    EXPECT_EQ(reopened->TryGetInt("KEY_GOODS_COIN"), 310);
  }
}

TEST(SqliteStore, TwoDamagedOpensInOneSecondKeepBothBackups) {
  TempDir dir;
  const std::string path = dir.File(platform::kStoreFileName);
  WriteFile(path, "first");
  const std::string first = SqliteStore::Open(path)->BackupPath();
  WriteFile(path, "second");
  const std::string second = SqliteStore::Open(path)->BackupPath();
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadFile(first), "first");
  EXPECT_EQ(ReadFile(second), "second");
}

// Rows this store never writes (another type code, an integer beyond 32 bits) read as missing;
// the rest of the store is kept.
TEST(SqliteStore, UnreadableRowsAreDroppedAndTheRestKept) {
  TempDir dir;
  const std::string path = dir.File(platform::kStoreFileName);
  SqliteStore::Open(path)->SetInt("KEY_GOODS_COIN", 450);
  ExecSql(path,
          "INSERT INTO kv VALUES('bad type', 9, 1, NULL, NULL);"
          "INSERT INTO kv VALUES('too big', 1, 4294967296, NULL, NULL);"
          "INSERT INTO kv VALUES('no text', 3, NULL, NULL, NULL);");
  auto store = SqliteStore::Open(path);
  EXPECT_TRUE(store->BackupPath().empty());
  EXPECT_EQ(store->Entries().size(), 1u);
  EXPECT_EQ(store->TryGetInt("KEY_GOODS_COIN"), 450);
  EXPECT_FALSE(store->Has("too big"));
}

TEST(SqliteStore, WithNoUsableFolderTheGameStillRunsInMemoryAndSavesOnceItCan) {
  engine::E().Reset();
  TempDir dir;
  WriteFile(dir.File("blocker"), "a file where the data folder should be");
  const std::string path = dir.File("blocker") + "/" + platform::kStoreFileName;
  auto store = SqliteStore::Open(path);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_FALSE(store->IsDurable());
  EXPECT_TRUE(store->BackupPath().empty());
  store->SetInt("KEY_GOODS_COIN", 300);
  EXPECT_EQ(store->TryGetInt("KEY_GOODS_COIN"), 300);
  zandrel_test::RunFrames(SqliteStore::kUnsavedRetrySeconds);
  EXPECT_EQ(ReadFile(dir.File("blocker")), "a file where the data folder should be");

  fs::remove(dir.File("blocker"));
  zandrel_test::RunFrames(SqliteStore::kUnsavedRetrySeconds);
  EXPECT_TRUE(store->IsDurable());
  store.reset();
  EXPECT_EQ(SqliteStore::Open(path)->TryGetInt("KEY_GOODS_COIN"), 300);
  engine::E().Reset();
}

TEST(Prefs, AnswersFromTheInstalledStore) {
  engine::MemoryStore a;
  engine::SetPrefs(&a);
  engine::Prefs().SetInt("k", 1);
  EXPECT_EQ(a.TryGetInt("k"), 1);
  engine::SetPrefs(nullptr);
  EXPECT_FALSE(engine::Prefs().Has("k"));
}

}  // namespace
