// The store's log is copied back into the database by the checkpointer's thread while the store
// stays open, and then starts over, so a long session does not grow it without end. The thread
// works on its own time: the test waits for it, with a deadline, and times nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "StoreTestFiles.h"
#include "platform/store/WalCheckpointer.h"
#include "platform/store/WalFile.h"

namespace {

using platform::SqliteStore;
using platform::WalCheckpointer;
using zandrel_test::ReadFile;
using zandrel_test::TempDir;

constexpr auto kDeadline = std::chrono::seconds(30);
constexpr auto kPoll = std::chrono::milliseconds(10);

TEST(WalCheckpointer, TheLogIsCopiedBackAndStartsOverWhileTheStoreStaysOpen) {
  TempDir dir;
  const std::string path = dir.File(platform::kStoreFileName);
  auto store = SqliteStore::Open(path);
  const int writes = 2 * WalCheckpointer::kCheckpointFrames;
  for (int i = 0; i < writes; ++i) store->SetInt("KEY_GOODS_COIN", i);

  // Once the thread has copied the log during the pause, the next write starts it over: the
  // log then replays only what came after.
  bool startedOver = false;
  int marks = 0;
  for (auto end = std::chrono::steady_clock::now() + kDeadline;
       !startedOver && std::chrono::steady_clock::now() < end;) {
    std::this_thread::sleep_for(kPoll);
    if (store->CheckpointPasses() == 0) continue;
    store->SetInt("KEY_MARK", ++marks);
    startedOver = platform::ScanWal(ReadFile(path + "-wal")).replayedFrames <=
                  static_cast<std::size_t>(marks);
  }
  ASSERT_TRUE(startedOver) << store->CheckpointPasses() << " passes";

  // The database file alone holds what was copied back.
  TempDir copy;
  zandrel_test::WriteFile(copy.File(platform::kStoreFileName), ReadFile(path));
  EXPECT_EQ(SqliteStore::Open(copy.File(platform::kStoreFileName))->TryGetInt("KEY_GOODS_COIN"),
            writes - 1);

  store.reset();
  EXPECT_EQ(SqliteStore::Open(path)->TryGetInt("KEY_MARK"), marks);
}

}  // namespace
