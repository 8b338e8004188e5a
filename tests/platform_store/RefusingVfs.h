#pragma once
// An SQLite VFS over the system's own that refuses every write with SQLITE_FULL while it is
// told the disk is full: the fault a full disk gives, for machines where no small file system
// can be mounted to fill for real.
namespace zandrel_test {

class RefusingVfs {
 public:
  static constexpr const char* kName = "zandrel-test-refusing";
  // Registers the VFS (once; later calls do nothing). Not the default: a store uses it only
  // when its options name it.
  static void Register();
  static void SetDiskFull(bool full);
};

}  // namespace zandrel_test
