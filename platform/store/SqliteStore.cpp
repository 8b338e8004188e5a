#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/Log.h"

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

constexpr const char* kInMemory = ":memory:";
constexpr const char* kBackupMarker = ".corrupt-";
// SQLite's companion files, moved together with a damaged store so the backup stays whole.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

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

// SQLite's own header; an empty file is a database that has no pages yet.
constexpr char kSqliteMagic[] = "SQLite format 3";  // with its NUL: the 16 bytes of the header
constexpr std::size_t kSqliteHeaderBytes = 100;

bool LooksLikeDatabase(const std::string& file) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec) return true;  // not a regular file: SQLite reports what it is
  if (size == 0) return true;
  if (size < kSqliteHeaderBytes) return false;
  std::ifstream in(file, std::ios::binary);
  char magic[sizeof kSqliteMagic] = {};
  if (!in.read(magic, sizeof magic)) return true;  // unreadable: SQLite says why
  return std::memcmp(magic, kSqliteMagic, sizeof magic) == 0;
}

// SQLite's integrity report can list every page; the log gets its start.
constexpr std::size_t kReportLines = 3;
std::string FirstLines(const std::string& text) {
  std::size_t end = std::string::npos;
  std::size_t from = 0;
  for (std::size_t line = 0; line < kReportLines; ++line) {
    end = text.find('\n', from);
    if (end == std::string::npos) return text;
    from = end + 1;
  }
  std::string head = text.substr(0, end);
  for (char& c : head) {
    if (c == '\n') c = ' ';
  }
  return head + " ...";
}

std::string BackupName(const std::string& path) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const std::string base = path + kBackupMarker + stamp;
  std::string name = base;
  std::error_code ec;
  for (int n = 2; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path) {
  std::unique_ptr<SqliteStore> store(new SqliteStore());
  store->path_ = path;

  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  std::string why;
  OpenResult result = store->OpenFile(path, why);
  if (result == OpenResult::kDamaged) {
    store->CloseConnection();
    const std::string backup = BackupName(path);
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
      result = store->OpenFile(path, why);
    }
  }
  if (result == OpenResult::kOk) {
    store->persistent_ = true;
    return store;
  }

  engine::Log(engine::LogLevel::Warning,
              "store: cannot use %s (%s); player data of this run stays in memory", path.c_str(),
              why.c_str());
  store->CloseConnection();
  if (store->OpenFile(kInMemory, why) != OpenResult::kOk) {
    // An in-memory database fails only when memory itself is gone.
    engine::Log(engine::LogLevel::Warning, "store: cannot create an in-memory store either (%s)",
                why.c_str());
    store->CloseConnection();
  }
  return store;
}

SqliteStore::~SqliteStore() { CloseConnection(); }

void SqliteStore::CloseConnection() {
  for (sqlite3_stmt** stmt : {&upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  cache_.DeleteAll();
}

SqliteStore::OpenResult SqliteStore::OpenFile(const std::string& file, std::string& why) {
  std::error_code ec;
  const bool existed = file != kInMemory && fs::exists(file, ec);
  auto fail = [&](int rc) {
    why = db_ ? sqlite3_errmsg(db_) : "";
    if (why.empty() || why == "not an error") why = sqlite3_errstr(rc);
    return existed && MeansDamaged(rc) ? OpenResult::kDamaged : OpenResult::kUnavailable;
  };
  auto damaged = [&](std::string reason) {
    why = std::move(reason);
    return existed ? OpenResult::kDamaged : OpenResult::kUnavailable;
  };

  // A file that does not even start like a database is recognised here, before SQLite opens
  // it: SQLite would treat a -wal beside it as its own and delete it on close, and the backup
  // must keep everything that was there.
  if (existed && !LooksLikeDatabase(file)) return damaged("not an SQLite database");

  int rc =
      sqlite3_open_v2(file.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // The first statement is the first read of the file: a file that is no database fails here.
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  std::string check = rc == SQLITE_ROW ? ColumnString(stmt, 0) : std::string();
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
  if (columns == 0) {
    rc = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    const int objects = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail(rc);
    if (objects != 0) return damaged("a database of another program (no kv table)");
  } else if (!schemaMatches || columns != std::size(kColumns)) {
    return damaged("the kv table has another layout");
  }

  // Only a file that proved to be ours is changed: WAL, and FULL so that every commit
  // reaches the disk before Set returns.
  rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  std::string mode = rc == SQLITE_ROW ? ColumnString(stmt, 0) : std::string();
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return fail(rc);
  if (mode != "wal" && file != kInMemory) {
    engine::Log(engine::LogLevel::Warning,
                "store: %s runs in journal mode %s (no WAL on this file system)", file.c_str(),
                mode.c_str());
  }
  rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  if (columns == 0) {
    rc = sqlite3_exec(db_, kCreateSql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }

  for (auto [sql, target] : {std::pair{kUpsertSql, &upsert_}, std::pair{kDeleteSql, &delete_},
                             std::pair{kDeleteAllSql, &deleteAll_}}) {
    rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }

  rc = LoadCache();
  if (rc != SQLITE_OK) return fail(rc);
  return OpenResult::kOk;
}

int SqliteStore::LoadCache() {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, kSelectAllSql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  std::vector<std::string> dropped;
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
    dropped.push_back(std::move(key));
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return rc;
  // This store never writes such a row; it can only come from outside. Drop it, so the game
  // reads its default and the note appears once.
  for (const std::string& key : dropped) {
    engine::Log(engine::LogLevel::Warning, "store: dropped the unreadable stored value of \"%s\"",
                key.c_str());
    Delete(key);
  }
  return SQLITE_OK;
}

void SqliteStore::Report(const char* what, std::string_view key) const {
  engine::Log(engine::LogLevel::Warning, "store: %s \"%.*s\" failed: %s", what,
              static_cast<int>(key.size()), key.data(), db_ ? sqlite3_errmsg(db_) : "no database");
}

void SqliteStore::Set(std::string_view key, engine::StoredValue value) {
  if (upsert_) {
    int rc = BindText(upsert_, 1, key);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      rc |= sqlite3_bind_int(upsert_, 2, kTypeInt);
      rc |= sqlite3_bind_int(upsert_, 3, *i);
      rc |= sqlite3_bind_null(upsert_, 4);
      rc |= sqlite3_bind_null(upsert_, 5);
    } else if (const auto* f = std::get_if<float>(&value)) {
      rc |= sqlite3_bind_int(upsert_, 2, kTypeFloat);
      rc |= sqlite3_bind_null(upsert_, 3);
      rc |= sqlite3_bind_double(upsert_, 4, static_cast<double>(*f));
      rc |= sqlite3_bind_null(upsert_, 5);
    } else {
      rc |= sqlite3_bind_int(upsert_, 2, kTypeString);
      rc |= sqlite3_bind_null(upsert_, 3);
      rc |= sqlite3_bind_null(upsert_, 4);
      rc |= BindText(upsert_, 5, std::get<std::string>(value));
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) Report("writing", key);
    sqlite3_reset(upsert_);
  }
  // The game goes on with the value it set even when the disk refused it (reported above).
  cache_.Set(key, std::move(value));
}

std::optional<engine::StoredValue> SqliteStore::Get(std::string_view key) const {
  return cache_.Get(key);
}

bool SqliteStore::Has(std::string_view key) const { return cache_.Has(key); }

void SqliteStore::Delete(std::string_view key) {
  if (delete_) {
    int rc = BindText(delete_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(delete_);
    if (rc != SQLITE_DONE) Report("deleting", key);
    sqlite3_reset(delete_);
  }
  cache_.Delete(key);
}

void SqliteStore::DeleteAll() {
  if (deleteAll_) {
    if (sqlite3_step(deleteAll_) != SQLITE_DONE) Report("deleting", "every key");
    sqlite3_reset(deleteAll_);
  }
  cache_.DeleteAll();
}

std::vector<engine::StoredEntry> SqliteStore::Entries() const { return cache_.Entries(); }

}  // namespace platform
