#pragma once
// The durable key-value store of the desktop: one SQLite database file, one row per key with
// its type. Every Set is committed before it returns (WAL journal, synchronous=FULL), so a
// process that is killed, or a machine that loses power, keeps every value already set.
// Reads come from a cache loaded when the store opens.
#include <memory>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The file name of the store inside the data folder.
inline constexpr const char* kStoreFileName = "zandrel.db";

class SqliteStore final : public engine::KeyValueStore {
 public:
  // Opens the store file at `path`, creating it (and its folder) when missing. Never fails:
  // a file that is not a healthy store (not a database, damaged, another schema) is moved
  // aside as "<path>.corrupt-YYYYMMDD-HHMMSS" (UTC, with its -wal and -shm) and a fresh
  // store takes its place; when no file can be used at all the store lives in memory for
  // this run. Each of these is reported on standard error.
  static std::unique_ptr<SqliteStore> Open(const std::string& path);
  ~SqliteStore() override;

  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void Set(std::string_view key, engine::StoredValue value) override;
  std::optional<engine::StoredValue> Get(std::string_view key) const override;
  bool Has(std::string_view key) const override;
  void Delete(std::string_view key) override;
  void DeleteAll() override;
  std::vector<engine::StoredEntry> Entries() const override;

  const std::string& Path() const { return path_; }
  // False when this run keeps its data in memory because no file could be opened.
  bool IsPersistent() const { return persistent_; }
  // Where a damaged store file was moved by this Open, or empty.
  const std::string& BackupPath() const { return backupPath_; }

 private:
  SqliteStore() = default;
  enum class OpenResult { kOk, kDamaged, kUnavailable };
  OpenResult OpenFile(const std::string& file, std::string& why);
  void CloseConnection();
  int LoadCache();  // an SQLite result code
  void Report(const char* what, std::string_view key) const;

  std::string path_;
  std::string backupPath_;
  bool persistent_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  engine::MemoryStore cache_;
};

}  // namespace platform
