#pragma once
// A folder on a small file system of its own (tmpfs), so that a test can fill the disk for
// real or make it read-only. Mounting needs root; the mount lives in a mount namespace private
// to the test process, so nothing outlives the process even when a test crashes. Available()
// is false where the machine does not allow it.
#include <cstddef>
#include <string>

namespace zandrel_test {

class SmallDisk {
 public:
  static constexpr std::size_t kDefaultBytes = 1024 * 1024;

  explicit SmallDisk(std::size_t bytes = kDefaultBytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Available() const { return mounted_; }
  // Why it is not available.
  const std::string& Why() const { return why_; }
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  // Takes every free byte (a filler file written until the file system says it is full).
  void Fill();
  // Gives the filler's space back.
  void MakeRoom();
  // Remounts the file system read-only, or writable again. Nothing may be open for writing.
  bool SetReadOnly(bool readOnly);

 private:
  std::string path_;
  std::string options_;
  std::string why_;
  bool mounted_ = false;
};

}  // namespace zandrel_test
