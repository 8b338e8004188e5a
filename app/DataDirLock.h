#pragma once
// One process per data folder: two writers would interleave the player's progress, so the
// second one is refused. The lock is an advisory lock on a file in the folder, released by the
// system when the process ends, however it ends.
#include <string>

namespace app {

inline constexpr const char* DATA_LOCK_FILE_NAME = "zandrel.lock";

class DataDirLock {
 public:
  DataDirLock() = default;
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;
  ~DataDirLock();

  // False when another process holds the folder, or the lock file cannot be made in a folder
  // that takes writes; `error` says which. A read-only folder without a lock file is used
  // unlocked: nothing can be written to it.
  bool Acquire(const std::string& dataDir, std::string& error);

 private:
  int fd_ = -1;
};

}  // namespace app
