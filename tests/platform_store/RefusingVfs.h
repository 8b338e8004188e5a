#pragma once
// An SQLite VFS over the system's own that refuses every write with SQLITE_FULL while it is
// told the disk is full: the fault a full disk gives, for machines where no small file system
// can be mounted to fill for real. It also counts the syncs of database files and of their
// logs: with synchronous=FULL every commit syncs the log once.
namespace zandrel_test {

class RefusingVfs {
 public:
  static constexpr const char* kName = "zandrel-test-refusing";
  // Registers the VFS (once; later calls do nothing). Not the default: a store uses it only
  // when its options name it.
  static void Register();
  static void SetDiskFull(bool full);

  struct Syncs {
    int database = 0;
    int wal = 0;
  };
  // The syncs through this VFS since the last ResetSyncs().
  static Syncs SyncsSoFar();
  static void ResetSyncs();
};

}  // namespace zandrel_test
