#pragma once
// File-level care for the store's files before SQLite opens them: recognising what is not a
// database, reading a file whole, and dated backups of damaged files.
#include <optional>
#include <string>

namespace platform {

// Marks a file moved or copied aside because it could not be used: "<name><marker><stamp>".
inline constexpr const char* kCorruptBackupMarker = ".corrupt-";
inline constexpr const char* kWalCorruptBackupMarker = ".wal-corrupt-";
inline constexpr const char* kWalSuffix = "-wal";

// `base` + `marker` + the UTC time as YYYYMMDD-HHMMSS, with "-2", "-3", ... added when a file
// of that name exists already (two backups in one second).
std::string DatedBackupName(const std::string& base, const char* marker);

// False only for a file that is certainly not an SQLite database: one that holds bytes but not
// SQLite's header. A file that cannot be read, or an empty one, is left to SQLite to judge.
bool LooksLikeDatabase(const std::string& file);

// The whole content, or nullopt when the file cannot be read (missing included).
std::optional<std::string> ReadWholeFile(const std::string& file);

// The first lines of a long report, joined into one log line.
std::string FirstLines(const std::string& text);

}  // namespace platform
