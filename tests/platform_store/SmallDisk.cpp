#include "SmallDisk.h"

#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace zandrel_test {
namespace {

constexpr const char* kFillerName = ".filler";
constexpr std::size_t kFillChunk = 4096;

// Once per process: a mount namespace of its own, whose mounts propagate nowhere.
bool PrivateMounts(std::string& why) {
  static int result = -1;
  static std::string reason;
  if (result < 0) {
    result = unshare(CLONE_NEWNS) == 0 &&
             mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    if (!result) reason = std::string("no private mount namespace: ") + std::strerror(errno);
  }
  why = reason;
  return result == 1;
}

}  // namespace

SmallDisk::SmallDisk(std::size_t bytes) : options_("size=" + std::to_string(bytes)) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zandrel-disk-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  if (geteuid() != 0) {
    why_ = "mounting a file system needs root";
    return;
  }
  if (!PrivateMounts(why_)) return;
  if (mount("tmpfs", path_.c_str(), "tmpfs", 0, options_.c_str()) != 0) {
    why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
}

SmallDisk::~SmallDisk() {
  if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void SmallDisk::Fill() {
  const int fd = open(File(kFillerName).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd < 0) throw std::runtime_error("cannot create the filler");
  const std::vector<char> chunk(kFillChunk, 'x');
  while (write(fd, chunk.data(), chunk.size()) > 0) {
  }
  // The last pages take smaller pieces.
  while (write(fd, chunk.data(), 1) > 0) {
  }
  close(fd);
}

void SmallDisk::MakeRoom() { unlink(File(kFillerName).c_str()); }

bool SmallDisk::SetReadOnly(bool readOnly) {
  const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
  return mount(nullptr, path_.c_str(), nullptr, flags, options_.c_str()) == 0;
}

}  // namespace zandrel_test
