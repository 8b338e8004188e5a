#include "app/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace app {

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) close(fd_);  // closing drops the lock
}

bool DataDirLock::Acquire(const std::string& dataDir, std::string& error) {
  const std::string path = (std::filesystem::path(dataDir) / DATA_LOCK_FILE_NAME).string();
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM)) {
    // A folder this process cannot write: it can only show the progress, never interleave
    // it. An existing lock file is still honoured (a lock needs no write access).
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
  }
  if (fd < 0) {
    error = "cannot lock the data folder " + dataDir + ": " + std::strerror(errno);
    return false;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    close(fd);
    if (err == EWOULDBLOCK) {
      error = "another Zandrel is already running on the data folder " + dataDir +
              " (close it, or start this one with --data-dir)";
    } else {
      error = "cannot lock the data folder " + dataDir + ": " + std::strerror(err);
    }
    return false;
  }
  fd_ = fd;
  return true;
}

}  // namespace app
