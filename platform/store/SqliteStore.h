#pragma once
// The durable key-value store of the desktop: one SQLite database file, one row per key with
// its type. Every Set is committed before it returns (WAL journal, synchronous=FULL), so a
// process that is killed, or a machine that loses power, keeps every value already set; inside
// a batch, every value of a batch that has ended.
// Reads come from a cache loaded when the store opens.
//
// The log is copied back into the database by a checkpointer thread (WalCheckpointer), never
// inside a write.
//
// A write the disk refuses (full, read-only, failing) is not lost: the change stays in the
// cache and in a list of unsaved changes, and the store writes that list, in order and in one
// transaction, at the next write and every kUnsavedRetrySeconds until the disk takes it.
// Meanwhile IsDurable() is false.
//
// A batch (BeginBatch/EndBatch, engine::StoreBatch) keeps its changes in the cache and in a
// list of its own, and writes the list in one transaction when the outermost batch ends; a
// refused batch joins the unsaved changes. Nothing is written while a batch is open.
#include <memory>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/MemoryStore.h"
#include "engine/Trackable.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class WalCheckpointer;

// The file name of the store inside the data folder.
inline constexpr const char* kStoreFileName = "zandrel.db";

class SqliteStore final : public engine::KeyValueStore, public engine::Trackable {
 public:
  // Retry period of unsaved changes (unscaled game time, so it runs on the virtual clock of a
  // headless run and over a paused game).
  static constexpr float kUnsavedRetrySeconds = 5.f;
  static constexpr const char* kRetryTimerName = "SqliteStoreRetry";

  struct Options {
    // The SQLite VFS to open files through; empty for the default.
    std::string vfs;
  };

  // Opens the store file at `path`, creating it (and its folder) when missing; a new file
  // waits for the disk only once, for the database file itself. Never fails:
  // - a -wal beside it that holds commits SQLite would not replay is copied aside first, with
  //   the database, as "<path>.wal-corrupt-YYYYMMDD-HHMMSS" (and its "-wal"; UTC);
  // - a file that is not a healthy store (not a database, damaged, another schema) is moved
  //   aside as "<path>.corrupt-YYYYMMDD-HHMMSS" (with its -wal and -shm) and a fresh store
  //   takes its place;
  // - a store that cannot be opened for writing (read-only folder or mount, full disk) is
  //   read as it is on disk, its -wal included, and the store is not durable;
  // - when no file can be used at all, the store starts empty and is not durable.
  // Each of these is reported on standard error.
  static std::unique_ptr<SqliteStore> Open(const std::string& path, const Options& options);
  static std::unique_ptr<SqliteStore> Open(const std::string& path) { return Open(path, {}); }
  ~SqliteStore() override;

  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void Set(std::string_view key, engine::StoredValue value) override;
  std::optional<engine::StoredValue> Get(std::string_view key) const override;
  bool Has(std::string_view key) const override;
  void Delete(std::string_view key) override;
  void DeleteAll() override;
  std::vector<engine::StoredEntry> Entries() const override;
  void BeginBatch() override;
  void EndBatch() override;

  // Writes the unsaved changes now (the retry timer and every write do this); when the store
  // could not write its file, it first tries to open it for writing again. True when nothing
  // is left unsaved.
  bool SaveUnsaved();
  // Changes the disk has not taken yet.
  std::size_t UnsavedCount() const { return unsaved_.size(); }

  const std::string& Path() const { return path_; }
  // True while the store writes to its file (false when it was opened read-only or could not
  // open a file at all).
  bool IsPersistent() const { return writable_; }
  // Where a damaged store file was moved by this Open, or empty.
  const std::string& BackupPath() const { return backupPath_; }
  // Where a damaged -wal was copied by this store (with the database beside it), or empty.
  const std::string& WalBackupPath() const { return walBackupPath_; }
  // Checkpoints the background thread has run on this store's current connection.
  int CheckpointPasses() const;

 private:
  enum class OpenResult { kOk, kDamaged, kUnavailable };
  enum class ChangeKind { kSet, kDelete, kDeleteAll };
  struct Change {
    ChangeKind kind;
    std::string key;
    engine::StoredValue value;
  };

  SqliteStore() = default;
  // `created` (when given) tells whether the file held no store yet and got the empty table.
  OpenResult OpenReadWrite(const std::string& file, bool loadCache, std::string& why,
                           bool* created = nullptr);
  bool LoadReadOnly(std::string& why);
  OpenResult CheckAndLoad(bool loadCache, bool& empty, std::string& why);
  int SyncDatabaseFile();  // an SQLite result code
  int LoadCache();  // an SQLite result code
  bool Reconnect();
  void StartCheckpointer();
  void CloseConnection();
  void PreserveDamagedWal();
  void DropUnreadableRows();

  // The write path: straight to the file while nothing waits, else through the unsaved list.
  void Record(ChangeKind kind, std::string_view key, const engine::StoredValue* value);
  int Apply(ChangeKind kind, std::string_view key, const engine::StoredValue* value);
  static void Keep(std::vector<Change>& list, Change change);
  // Writes `changes` in one transaction; on a refusal nothing of them is written.
  bool WriteChanges(const std::vector<Change>& changes, std::string& why);
  void NoteRefused(const std::string& why);
  void ArmRetry();
  static int OnWalCommit(void* store, sqlite3* db, const char* name, int walFrames);

  std::string path_;
  std::string vfs_;
  std::string backupPath_;
  std::string walBackupPath_;
  // A damaged -wal could not be copied aside yet; nothing may open the store for writing
  // before it is, or SQLite would drop what it holds.
  bool walBackupOwed_ = false;
  bool writable_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::unique_ptr<WalCheckpointer> checkpointer_;
  engine::MemoryStore cache_;
  std::vector<Change> unsaved_;
  // The open batch: its depth (nested batches count) and its changes, in order.
  int batchDepth_ = 0;
  std::vector<Change> batch_;
  std::vector<std::string> unreadableRows_;
};

}  // namespace platform
