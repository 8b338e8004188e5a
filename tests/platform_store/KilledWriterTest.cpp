// A game process can die at any instant (the player swipes it away, the system kills it).
// Whatever a Set had returned for before the kill must be in the store afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/KeyValueStore.h"
#include "platform/store/SqliteStore.h"
#include "tests/support/TempDir.h"

namespace {

using platform::SqliteStore;
namespace fs = std::filesystem;

constexpr int kAcksBeforeParentKills = 150;
constexpr int kMaxWrites = 1000000;  // a bound in case the kill never comes
constexpr int kSelfKillWrites = 100;

std::string Key(int i) { return "KEY_" + std::to_string(i); }
std::string Text(int i) { return std::to_string(i) + ",'" + std::to_string(i * 7) + "'"; }

void Ack(int fd, int step) {
  if (write(fd, &step, sizeof step) != static_cast<ssize_t>(sizeof step)) _exit(2);
}

// Runs in the child: writes value after value and reports each finished Set on `ackFd`.
[[noreturn]] void WriteUntilKilled(const std::string& path, int ackFd, int writes) {
  auto store = SqliteStore::Open(path);
  for (int i = 0; i < writes; ++i) {
    store->SetInt(Key(i), i);
    store->SetString(Key(i) + "_s", Text(i));
    Ack(ackFd, i);
  }
  if (writes == kSelfKillWrites) raise(SIGKILL);
  _exit(3);
}

// Runs `writer` in a child process, which reports each finished step on the descriptor it is
// given and must die by SIGKILL: the parent sends it once `killAfter` steps are reported (0:
// the child kills itself). `lastStep` gets the last step reported, -1 for none.
void RunWriterUntilKilled(const std::function<void(int ackFd)>& writer, int killAfter,
                          int* lastStep) {
  *lastStep = -1;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    writer(fds[1]);
    raise(SIGKILL);
    _exit(3);
  }
  close(fds[1]);
  int value = 0;
  while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
    *lastStep = value;
    if (killAfter > 0 && value + 1 == killAfter) kill(child, SIGKILL);
  }
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

struct KillCase {
  const char* name;
  bool parentKills;
};

TEST(SqliteStore, KilledWriterLosesNothingAlreadySet) {
  for (const KillCase c : {KillCase{"the writer kills itself", false},
                           KillCase{"the parent kills the writer mid-stream", true}}) {
    SCOPED_TRACE(c.name);
    zandrel_test::TempDir dir;
    const std::string path = dir.File(platform::kStoreFileName);
    int acked = -1;
    RunWriterUntilKilled(
        [&](int ackFd) {
          WriteUntilKilled(path, ackFd, c.parentKills ? kMaxWrites : kSelfKillWrites);
        },
        c.parentKills ? kAcksBeforeParentKills : 0, &acked);
    ASSERT_GE(acked + 1, c.parentKills ? kAcksBeforeParentKills : kSelfKillWrites);

    auto store = SqliteStore::Open(path);
    EXPECT_TRUE(store->BackupPath().empty());
    for (int i = 0; i <= acked; ++i) {
      ASSERT_EQ(store->TryGetInt(Key(i)), i) << Key(i);
      ASSERT_EQ(store->TryGetString(Key(i) + "_s"), Text(i)) << Key(i);
    }
  }
}

// A store is made without waiting for the disk; a process that dies before its first write
// leaves a store the next one simply uses.
TEST(SqliteStore, AProcessKilledRightAfterMakingTheStoreLeavesAUsableOne) {
  zandrel_test::TempDir dir;
  const std::string path = dir.File(platform::kStoreFileName);
  int steps = -1;
  RunWriterUntilKilled(
      [&](int) {
        auto store = SqliteStore::Open(path);
        if (!store->IsDurable()) _exit(4);
        raise(SIGKILL);
      },
      0, &steps);
  auto store = SqliteStore::Open(path);
  EXPECT_TRUE(store->BackupPath().empty());
  EXPECT_TRUE(store->WalBackupPath().empty());
  EXPECT_TRUE(store->IsDurable());
  EXPECT_TRUE(store->Entries().empty());
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    EXPECT_EQ(entry.path().filename().string().rfind(platform::kStoreFileName, 0), 0u)
        << entry.path();
    EXPECT_EQ(entry.path().string().find("corrupt"), std::string::npos) << entry.path();
  }
  store->SetInt("KEY_GOODS_COIN", 300);
  store.reset();
  EXPECT_EQ(SqliteStore::Open(path)->TryGetInt("KEY_GOODS_COIN"), 300);
}

// A batch reaches the disk whole or not at all: killed inside it, the process loses the batch
// and nothing set before it; killed after it ended, it loses nothing.
TEST(SqliteStore, AProcessKilledInsideABatchLosesThatBatchOnly) {
  constexpr int kBatchKeys = 50;
  for (const bool killInside : {true, false}) {
    SCOPED_TRACE(killInside ? "killed inside the batch" : "killed after the batch ended");
    zandrel_test::TempDir dir;
    const std::string path = dir.File(platform::kStoreFileName);
    int steps = -1;
    RunWriterUntilKilled(
        [&](int) {
          auto store = SqliteStore::Open(path);
          store->SetInt("KEY_GOODS_COIN", 300);
          store->SetString("KEY_LOGIN_DAYS", "738885");
          {
            engine::StoreBatch batch(*store);
            store->Delete("KEY_LOGIN_DAYS");
            for (int i = 0; i < kBatchKeys; ++i) store->SetInt(Key(i), i);
            store->SetInt("KEY_GOODS_COIN", 310);
            if (killInside) raise(SIGKILL);
          }
          raise(SIGKILL);
        },
        0, &steps);
    auto store = SqliteStore::Open(path);
    EXPECT_TRUE(store->BackupPath().empty());
    EXPECT_EQ(store->TryGetInt("KEY_GOODS_COIN"), killInside ? 300 : 310);
    EXPECT_EQ(store->Has("KEY_LOGIN_DAYS"), killInside);
    for (int i = 0; i < kBatchKeys; ++i) ASSERT_EQ(store->Has(Key(i)), !killInside) << Key(i);
  }
}

// Killed at any instant, the commit of the batch under way included: every key of a batch is
// written by each batch, so the store must show all of them from one and the same batch, at
// least the last one that had ended.
TEST(SqliteStore, BatchesStayWholeWhateverInstantTheWriterIsKilledAt) {
  constexpr int kKeysPerBatch = 20;
  constexpr int kBatchesBeforeKill = 60;
  zandrel_test::TempDir dir;
  const std::string path = dir.File(platform::kStoreFileName);
  int acked = -1;
  RunWriterUntilKilled(
      [&](int ackFd) {
        auto store = SqliteStore::Open(path);
        for (int n = 0; n < kMaxWrites; ++n) {
          {
            engine::StoreBatch batch(*store);
            for (int i = 0; i < kKeysPerBatch; ++i) store->SetString(Key(i), Text(n));
          }
          Ack(ackFd, n);
        }
      },
      kBatchesBeforeKill, &acked);
  ASSERT_GE(acked + 1, kBatchesBeforeKill);

  auto store = SqliteStore::Open(path);
  EXPECT_TRUE(store->BackupPath().empty());
  const std::optional<std::string> first = store->TryGetString(Key(0));
  ASSERT_TRUE(first.has_value());
  int batch = -1;
  ASSERT_EQ(std::sscanf(first->c_str(), "%d", &batch), 1);
  EXPECT_GE(batch, acked);
  for (int i = 0; i < kKeysPerBatch; ++i) EXPECT_EQ(store->TryGetString(Key(i)), first) << Key(i);
}

}  // namespace
