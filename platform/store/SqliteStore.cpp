#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/store/StoreFiles.h"
#include "platform/store/WalCheckpointer.h"
#include "platform/store/WalFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Stored type codes of the `type` column. Fixed forever: they are in players' files.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

// A second process on the same folder (a stray copy of the game) holds the write lock for at
// most one short transaction; wait that long rather than fail the write.
constexpr int kBusyTimeoutMs = 2000;

// The log is copied back and restarted at about kCheckpointFrames pages; this bound only acts
// after a writer that never paused let it grow, and gives the disk space back then.
constexpr sqlite3_int64 kWalSizeLimitBytes = 16 * 1024 * 1024;

// SQLite's companion files, moved together with a damaged store so the backup stays whole.
constexpr const char* kJournalSuffix = "-journal";
constexpr const char* kCompanionSuffixes[] = {kWalSuffix, "-shm", kJournalSuffix};

// Bytes 18 and 19 of a database header: the file format versions for writing and reading,
// 2 for a WAL database, 1 for a rollback-journal one. An image read into memory has no log.
constexpr std::size_t kFormatWriteVersionByte = 18;
constexpr std::size_t kFormatReadVersionByte = 19;
constexpr char kRollbackJournalFormat = 1;

constexpr const char* kCreateSql =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ival INTEGER, "
    "fval REAL, sval TEXT) WITHOUT ROWID";
constexpr const char* kUpsertSql =
    "INSERT INTO kv(key, type, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ival = excluded.ival, "
    "fval = excluded.fval, sval = excluded.sval";
constexpr const char* kDeleteSql = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM kv";
constexpr const char* kSelectAllSql = "SELECT key, type, ival, fval, sval FROM kv";

struct ColumnSpec {
  const char* name;
  const char* type;
  int pk;
};
constexpr ColumnSpec kColumns[] = {{"key", "TEXT", 1},
                                   {"type", "INTEGER", 0},
                                   {"ival", "INTEGER", 0},
                                   {"fval", "REAL", 0},
                                   {"sval", "TEXT", 0}};

// Errors that mean the bytes of the file are not a usable store. Anything else (locks, a
// full disk, permissions) says nothing about the data, and such a file is never moved.
bool MeansDamaged(int rc) {
  switch (rc) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ:
      return true;
    default:
      return (rc & 0xff) == SQLITE_CORRUPT;
  }
}

std::string ColumnString(sqlite3_stmt* stmt, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  const int bytes = sqlite3_column_bytes(stmt, col);
  return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // Keys and values are outside input: always parameters, never part of the SQL text.
  // SQLITE_STATIC is safe because every statement is stepped before the text goes away.
  return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

const char* ErrorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "no database"; }

// Certainly not there (a file that cannot be looked at may well be).
bool IsAbsent(const std::string& file) {
  std::error_code ec;
  return fs::symlink_status(file, ec).type() == fs::file_type::not_found;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, const Options& options) {
  std::unique_ptr<SqliteStore> store(new SqliteStore());
  store->path_ = path;
  store->vfs_ = options.vfs;

  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  // Before SQLite sees the files: once it opens them for writing, what it does not replay of
  // the log is gone.
  store->PreserveDamagedWal();

  std::string why = "the damaged -wal cannot be copied aside";
  OpenResult result =
      store->walBackupOwed_ ? OpenResult::kUnavailable : store->OpenReadWrite(path, true, why);
  if (result == OpenResult::kDamaged) {
    store->CloseConnection();
    const std::string backup = DatedBackupName(path, kCorruptBackupMarker);
    fs::rename(path, backup, ec);
    if (ec) {
      engine::Log(engine::LogLevel::Warning,
                  "store: %s is unreadable (%s) and cannot be moved aside: %s", path.c_str(),
                  why.c_str(), ec.message().c_str());
      result = OpenResult::kUnavailable;
      why = "cannot move the damaged file aside";
    } else {
      for (const char* suffix : kCompanionSuffixes) {
        std::error_code ignored;
        if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, backup + suffix, ignored);
      }
      store->backupPath_ = backup;
      engine::Log(engine::LogLevel::Warning,
                  "store: %s is unreadable (%s); moved it to %s and started a new store",
                  path.c_str(), why.c_str(), backup.c_str());
      result = store->OpenReadWrite(path, true, why);
    }
  }
  if (result == OpenResult::kOk) {
    store->writable_ = true;
    store->StartCheckpointer();
  } else {
    store->CloseConnection();
    std::string readWhy;
    if (fs::exists(path, ec) && store->LoadReadOnly(readWhy)) {
      engine::Log(engine::LogLevel::Warning,
                  "store: %s cannot be opened for writing (%s); its progress is read as it is, "
                  "and changes stay in memory until it can be written",
                  path.c_str(), why.c_str());
    } else {
      engine::Log(engine::LogLevel::Warning,
                  "store: cannot use %s (%s%s%s); player data of this run stays in memory until "
                  "it can be written",
                  path.c_str(), why.c_str(), readWhy.empty() ? "" : "; reading: ", readWhy.c_str());
    }
    store->SetDurable(false);
    store->ArmRetry();
  }
  store->DropUnreadableRows();
  return store;
}

SqliteStore::~SqliteStore() {
  // A batch still open when the store closes is written as it is, where it can be.
  if (!batch_.empty() && writable_ && unsaved_.empty()) {
    std::string why;
    WriteChanges(batch_, why);
  }
  CloseConnection();
}

int SqliteStore::CheckpointPasses() const { return checkpointer_ ? checkpointer_->Passes() : 0; }

void SqliteStore::CloseConnection() {
  // The checkpointer first: the last connection to close copies the log back and removes it.
  checkpointer_.reset();
  for (sqlite3_stmt** stmt : {&upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  writable_ = false;
}

void SqliteStore::PreserveDamagedWal() {
  walBackupOwed_ = false;
  const std::string wal = path_ + kWalSuffix;
  std::error_code ec;
  if (!fs::exists(wal, ec)) return;
  const std::optional<std::string> bytes = ReadWholeFile(wal);
  if (!bytes) return;  // SQLite cannot read it either, and will say so
  const WalScan scan = ScanWal(*bytes);
  if (!scan.damaged) return;

  // The log's frames are pages of the database as it was, so the backup keeps both together:
  // SQLite opens the pair as the store was.
  const std::string backup = DatedBackupName(path_, kWalCorruptBackupMarker);
  fs::copy_file(wal, backup + kWalSuffix, ec);
  std::error_code dbEc;
  if (!ec && fs::exists(path_, dbEc)) fs::copy_file(path_, backup, dbEc);
  if (ec || dbEc) {
    walBackupOwed_ = true;
    for (const std::string& f : {backup, backup + kWalSuffix}) {
      std::error_code ignored;
      fs::remove(f, ignored);
    }
    engine::Log(engine::LogLevel::Warning,
                "store: %s has commits the database would drop (%s), and it cannot be copied "
                "aside (%s); the store is not opened for writing until it is",
                wal.c_str(), scan.why.c_str(), (ec ? ec : dbEc).message().c_str());
    return;
  }
  walBackupPath_ = backup;
  engine::Log(engine::LogLevel::Warning,
              "store: %s has commits the database would drop (%s); copied it to %s%s with the "
              "database beside it",
              wal.c_str(), scan.why.c_str(), backup.c_str(), kWalSuffix);
}

SqliteStore::OpenResult SqliteStore::OpenReadWrite(const std::string& file, bool loadCache,
                                                   std::string& why, bool* created) {
  std::error_code ec;
  const bool existed = fs::exists(file, ec);
  // No trace of a store at all: this call creates the file (the data folder is locked by this
  // process, so nobody else can meanwhile).
  const bool fresh =
      IsAbsent(file) && IsAbsent(file + kWalSuffix) && IsAbsent(file + kJournalSuffix);
  auto fail = [&](int rc) {
    why = db_ ? sqlite3_errmsg(db_) : "";
    if (why.empty() || why == "not an error") why = sqlite3_errstr(rc);
    return existed && MeansDamaged(rc) ? OpenResult::kDamaged : OpenResult::kUnavailable;
  };

  // A file that does not even start like a database is recognised here, before SQLite opens
  // it: SQLite would treat a -wal beside it as its own and delete it on close, and the backup
  // must keep everything that was there.
  if (existed && !LooksLikeDatabase(file)) {
    why = "not an SQLite database";
    return OpenResult::kDamaged;
  }

  int rc = sqlite3_open_v2(file.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           vfs_.empty() ? nullptr : vfs_.c_str());
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // A file just created holds nothing to check.
  bool empty = true;
  if (!fresh) {
    const OpenResult checked = CheckAndLoad(loadCache, empty, why);
    // Only a file that was there can be damaged; one this call created just failed to work.
    if (checked == OpenResult::kDamaged && !existed) return OpenResult::kUnavailable;
    if (checked != OpenResult::kOk) return checked;
  }
  // SQLite opens a file the system will not let it write for reading only, without an error.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    why = "the file is read-only";
    return OpenResult::kUnavailable;
  }

  // A new file is made without waiting for the disk: until the first write is acknowledged it
  // holds nothing anyone could lose, and that write's sync covers the log and the table in it.
  // Only the database file must reach the disk first (SyncDatabaseFile): SQLite deletes a log
  // it finds beside an empty database file.
  if (fresh) {
    rc = sqlite3_exec(db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }

  // Only a file that proved to be ours is changed: WAL, and FULL so that every commit
  // reaches the disk before Set returns.
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  std::string mode = rc == SQLITE_ROW ? ColumnString(stmt, 0) : std::string();
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return fail(rc);
  const bool wal = mode == "wal";
  if (!wal) {
    engine::Log(engine::LogLevel::Warning,
                "store: %s runs in journal mode %s (no WAL on this file system)", file.c_str(),
                mode.c_str());
  }
  // Without a log the table goes straight into the database file: made the ordinary way.
  if (fresh && wal) {
    rc = sqlite3_exec(db_, kCreateSql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = SyncDatabaseFile();
    if (rc != SQLITE_OK) return fail(rc);
    empty = false;
  }
  rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    const std::string limit = "PRAGMA journal_size_limit=" + std::to_string(kWalSizeLimitBytes);
    rc = sqlite3_exec(db_, limit.c_str(), nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) return fail(rc);
  if (empty) {
    rc = sqlite3_exec(db_, kCreateSql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }
  if (created) *created = empty || fresh;

  for (auto [sql, target] : {std::pair{kUpsertSql, &upsert_}, std::pair{kDeleteSql, &delete_},
                             std::pair{kDeleteAllSql, &deleteAll_}}) {
    rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }
  return OpenResult::kOk;
}

// Page 1 of a new database file, on the disk: from then on SQLite keeps the log beside it.
int SqliteStore::SyncDatabaseFile() {
  sqlite3_file* file = nullptr;
  int rc = sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file);
  if (rc != SQLITE_OK) return rc;
  if (!file || !file->pMethods) return SQLITE_IOERR_FSYNC;
  return file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
}

// Reads the database on the open connection: its health, its schema (ours, or an empty
// database, which sets `empty`), and with `loadCache` every row into the cache.
SqliteStore::OpenResult SqliteStore::CheckAndLoad(bool loadCache, bool& empty, std::string& why) {
  auto fail = [&](int rc) {
    why = sqlite3_errmsg(db_);
    if (why.empty() || why == "not an error") why = sqlite3_errstr(rc);
    return MeansDamaged(rc) ? OpenResult::kDamaged : OpenResult::kUnavailable;
  };
  auto damaged = [&](std::string reason) {
    why = std::move(reason);
    return OpenResult::kDamaged;
  };

  // The first statement is the first read of the file: a file that is no database fails here.
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  const std::string check = rc == SQLITE_ROW ? ColumnString(stmt, 0) : std::string();
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return fail(rc);
  if (check != "ok") return damaged("integrity check: " + FirstLines(check));

  // Schema: a file with our table exactly, or an empty database.
  rc = sqlite3_prepare_v2(db_, "SELECT name, type, pk FROM pragma_table_info('kv')", -1, &stmt,
                          nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  std::size_t columns = 0;
  bool schemaMatches = true;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (columns >= std::size(kColumns) || ColumnString(stmt, 0) != kColumns[columns].name ||
        ColumnString(stmt, 1) != kColumns[columns].type ||
        sqlite3_column_int(stmt, 2) != kColumns[columns].pk) {
      schemaMatches = false;
    }
    ++columns;
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return fail(rc);
  empty = columns == 0;
  if (empty) {
    rc = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    const int objects = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail(rc);
    if (objects != 0) return damaged("a database of another program (no kv table)");
    return OpenResult::kOk;
  }
  if (!schemaMatches || columns != std::size(kColumns)) {
    return damaged("the kv table has another layout");
  }
  if (loadCache) {
    rc = LoadCache();
    if (rc != SQLITE_OK) return fail(rc);
  }
  return OpenResult::kOk;
}

// The files as they are on disk, read into memory, the -wal replayed as SQLite would: what a
// connection would show, without the write access SQLite needs even to read a WAL store.
bool SqliteStore::LoadReadOnly(std::string& why) {
  const std::optional<std::string> database = ReadWholeFile(path_);
  if (!database) {
    why = "the file cannot be read";
    return false;
  }
  std::string image = ReplayWal(*database, ReadWholeFile(path_ + kWalSuffix).value_or(""));
  if (image.size() > kFormatReadVersionByte) {
    image[kFormatWriteVersionByte] = kRollbackJournalFormat;
    image[kFormatReadVersionByte] = kRollbackJournalFormat;
  }

  int rc = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK && !image.empty()) {
    auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
    if (!buffer) {
      rc = SQLITE_NOMEM;
    } else {
      std::memcpy(buffer, image.data(), image.size());
      rc = sqlite3_deserialize(db_, "main", buffer, static_cast<sqlite3_int64>(image.size()),
                               static_cast<sqlite3_int64>(image.size()),
                               SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    }
  }
  bool empty = false;
  const bool loaded = rc == SQLITE_OK && CheckAndLoad(true, empty, why) == OpenResult::kOk;
  if (rc != SQLITE_OK) why = sqlite3_errstr(rc);
  CloseConnection();
  if (!loaded) cache_.DeleteAll();
  return loaded;
}

int SqliteStore::LoadCache() {
  cache_.DeleteAll();
  unreadableRows_.clear();
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, kSelectAllSql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::string key = ColumnString(stmt, 0);
    const int type = sqlite3_column_int(stmt, 1);
    if (type == kTypeInt && sqlite3_column_type(stmt, 2) == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
      if (v >= std::numeric_limits<std::int32_t>::min() &&
          v <= std::numeric_limits<std::int32_t>::max()) {
        cache_.Set(key, static_cast<std::int32_t>(v));
        continue;
      }
    } else if (type == kTypeFloat) {
      // SQLite keeps a NaN as NULL; no other float reads back as NULL.
      const float v = sqlite3_column_type(stmt, 3) == SQLITE_NULL
                          ? std::numeric_limits<float>::quiet_NaN()
                          : static_cast<float>(sqlite3_column_double(stmt, 3));
      cache_.Set(key, v);
      continue;
    } else if (type == kTypeString && sqlite3_column_type(stmt, 4) != SQLITE_NULL) {
      cache_.Set(key, ColumnString(stmt, 4));
      continue;
    }
    unreadableRows_.push_back(std::move(key));
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return rc;
  return SQLITE_OK;
}

// This store never writes such a row; it can only come from outside. Drop it, so the game
// reads its default and the note appears once.
void SqliteStore::DropUnreadableRows() {
  std::vector<std::string> rows = std::move(unreadableRows_);
  unreadableRows_.clear();
  for (const std::string& key : rows) {
    engine::Log(engine::LogLevel::Warning, "store: dropped the unreadable stored value of \"%s\"",
                key.c_str());
    Delete(key);
  }
}

void SqliteStore::StartCheckpointer() {
  checkpointer_ = WalCheckpointer::Start(path_, vfs_);
  if (checkpointer_) {
    // Replaces SQLite's checkpoint inside the commit.
    sqlite3_wal_hook(db_, &SqliteStore::OnWalCommit, this);
  } else {
    // No second connection: SQLite's own checkpoints keep the log bounded, inside writes.
    sqlite3_wal_autocheckpoint(db_, WalCheckpointer::kCheckpointFrames);
  }
}

int SqliteStore::OnWalCommit(void* store, sqlite3*, const char*, int walFrames) {
  static_cast<SqliteStore*>(store)->checkpointer_->NoteCommit(walFrames);
  return SQLITE_OK;
}

bool SqliteStore::Reconnect() {
  if (walBackupOwed_) {
    PreserveDamagedWal();
    if (walBackupOwed_) return false;
  }
  std::error_code ec;
  const fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  std::string why;
  bool created = false;
  if (OpenReadWrite(path_, false, why, &created) != OpenResult::kOk) {
    engine::Log(engine::LogLevel::Debug, "store: %s still cannot be written (%s)", path_.c_str(),
                why.c_str());
    CloseConnection();
    return false;
  }
  writable_ = true;
  StartCheckpointer();
  engine::Log(engine::LogLevel::Info, "store: %s can be written again", path_.c_str());
  // A file that holds nothing yet (it was missing, or was replaced meanwhile) gets everything
  // the player has, not only the changes since the store opened.
  if (created) {
    unsaved_.clear();
    for (auto& [key, value] : cache_.Entries()) {
      unsaved_.push_back(Change{ChangeKind::kSet, std::move(key), std::move(value)});
    }
  }
  return true;
}

int SqliteStore::Apply(ChangeKind kind, std::string_view key, const engine::StoredValue* value) {
  sqlite3_stmt* stmt = nullptr;
  int rc = SQLITE_OK;
  switch (kind) {
    case ChangeKind::kSet:
      stmt = upsert_;
      rc = BindText(stmt, 1, key);
      if (const auto* i = std::get_if<std::int32_t>(value)) {
        rc |= sqlite3_bind_int(stmt, 2, kTypeInt);
        rc |= sqlite3_bind_int(stmt, 3, *i);
        rc |= sqlite3_bind_null(stmt, 4);
        rc |= sqlite3_bind_null(stmt, 5);
      } else if (const auto* f = std::get_if<float>(value)) {
        rc |= sqlite3_bind_int(stmt, 2, kTypeFloat);
        rc |= sqlite3_bind_null(stmt, 3);
        rc |= sqlite3_bind_double(stmt, 4, static_cast<double>(*f));
        rc |= sqlite3_bind_null(stmt, 5);
      } else {
        rc |= sqlite3_bind_int(stmt, 2, kTypeString);
        rc |= sqlite3_bind_null(stmt, 3);
        rc |= sqlite3_bind_null(stmt, 4);
        rc |= BindText(stmt, 5, std::get<std::string>(*value));
      }
      break;
    case ChangeKind::kDelete:
      stmt = delete_;
      rc = BindText(stmt, 1, key);
      break;
    case ChangeKind::kDeleteAll:
      stmt = deleteAll_;
      break;
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc;
}

void SqliteStore::Record(ChangeKind kind, std::string_view key, const engine::StoredValue* value) {
  auto change = [&] {
    return Change{kind, std::string(key), value ? *value : engine::StoredValue{}};
  };
  if (batchDepth_ > 0) {
    Keep(batch_, change());
    return;
  }
  if (unsaved_.empty() && writable_) {
    if (Apply(kind, key, value) == SQLITE_DONE) return;
    const std::string why = ErrorOf(db_);
    Keep(unsaved_, change());
    NoteRefused(why);
    return;
  }
  Keep(unsaved_, change());
  SaveUnsaved();
}

// Only the last change of a key matters, and a list is written in one transaction, so an
// earlier change of the same key (or everything, before a DeleteAll) is dropped from it.
void SqliteStore::Keep(std::vector<Change>& list, Change change) {
  if (change.kind == ChangeKind::kDeleteAll) {
    list.clear();
  } else {
    std::erase_if(list, [&](const Change& c) {
      return c.kind != ChangeKind::kDeleteAll && c.key == change.key;
    });
  }
  list.push_back(std::move(change));
}

bool SqliteStore::WriteChanges(const std::vector<Change>& changes, std::string& why) {
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (const Change& c : changes) {
    if (rc != SQLITE_OK) break;
    const int step = Apply(c.kind, c.key, &c.value);
    rc = step == SQLITE_DONE ? SQLITE_OK : step;
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  why = ErrorOf(db_);
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

void SqliteStore::BeginBatch() { ++batchDepth_; }

void SqliteStore::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  std::vector<Change> batch = std::move(batch_);
  batch_.clear();
  if (batch.empty()) return;
  std::string why;
  bool refused = false;
  if (unsaved_.empty() && writable_) {
    if (WriteChanges(batch, why)) return;
    refused = true;
  }
  // Refused, or changes from before still wait: the batch goes after them, in order.
  for (Change& c : batch) Keep(unsaved_, std::move(c));
  if (refused) {
    NoteRefused(why);
  } else {
    SaveUnsaved();
  }
}

bool SqliteStore::SaveUnsaved() {
  // A batch is written whole when it ends; the changes before it wait for it.
  if (batchDepth_ > 0) return unsaved_.empty();
  if (!writable_ && !Reconnect()) {
    ArmRetry();
    return false;
  }
  if (!unsaved_.empty()) {
    std::string why;
    if (!WriteChanges(unsaved_, why)) {
      engine::Log(engine::LogLevel::Debug, "store: %zu unsaved changes still refused: %s",
                  unsaved_.size(), why.c_str());
      NoteRefused(why);
      return false;
    }
    engine::Log(engine::LogLevel::Info, "store: wrote the %zu changes kept in memory",
                unsaved_.size());
    unsaved_.clear();
  }
  engine::E().scheduler().Cancel(this, kRetryTimerName);
  if (!IsDurable()) {
    engine::Log(engine::LogLevel::Info, "store: changes reach %s again", path_.c_str());
    SetDurable(true);
  }
  return true;
}

void SqliteStore::NoteRefused(const std::string& why) {
  if (IsDurable()) {
    engine::Log(engine::LogLevel::Warning,
                "store: the disk refused a change (%s); changes are kept in memory and written "
                "again every %g s until it takes them",
                why.c_str(), static_cast<double>(kUnsavedRetrySeconds));
    SetDurable(false);
  }
  ArmRetry();
}

void SqliteStore::ArmRetry() {
  auto& scheduler = engine::E().scheduler();
  if (scheduler.IsScheduled(this, kRetryTimerName)) return;
  scheduler.Schedule(
      this, kRetryTimerName, kUnsavedRetrySeconds, [this] { SaveUnsaved(); }, kUnsavedRetrySeconds,
      /*unscaled=*/true);
}

void SqliteStore::Set(std::string_view key, engine::StoredValue value) {
  Record(ChangeKind::kSet, key, &value);
  cache_.Set(key, std::move(value));
}

std::optional<engine::StoredValue> SqliteStore::Get(std::string_view key) const {
  return cache_.Get(key);
}

bool SqliteStore::Has(std::string_view key) const { return cache_.Has(key); }

void SqliteStore::Delete(std::string_view key) {
  Record(ChangeKind::kDelete, key, nullptr);
  cache_.Delete(key);
}

void SqliteStore::DeleteAll() {
  Record(ChangeKind::kDeleteAll, {}, nullptr);
  cache_.DeleteAll();
}

std::vector<engine::StoredEntry> SqliteStore::Entries() const { return cache_.Entries(); }

}  // namespace platform
