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

// Runs in the child: writes value after value and reports each finished Set on `ackFd`.
[[noreturn]] void WriteUntilKilled(const std::string& path, int ackFd, int writes) {
  auto store = SqliteStore::Open(path);
  for (int i = 0; i < writes; ++i) {
    store->SetInt(Key(i), i);
    store->SetString(Key(i) + "_s", Text(i));
    if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
  }
  if (writes == kSelfKillWrites) raise(SIGKILL);
  _exit(3);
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
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(path, fds[1], c.parentKills ? kMaxWrites : kSelfKillWrites);
    }
    close(fds[1]);

    int acked = -1;
    int value = 0;
    while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
      acked = value;
      if (c.parentKills && acked + 1 == kAcksBeforeParentKills) kill(child, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    ASSERT_GE(acked + 1, c.parentKills ? kAcksBeforeParentKills : kSelfKillWrites);

    auto store = SqliteStore::Open(path);
    EXPECT_TRUE(store->BackupPath().empty());
    for (int i = 0; i <= acked; ++i) {
      ASSERT_EQ(store->TryGetInt(Key(i)), i) << Key(i);
      ASSERT_EQ(store->TryGetString(Key(i) + "_s"), Text(i)) << Key(i);
    }
  }
}

// Runs `body` in a child process that kills itself when it returns.
void RunThenDie(const std::function<void()>& body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    body();
    raise(SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

// A store is made without waiting for the disk; a process that dies before its first write
// leaves a store the next one simply uses.
TEST(SqliteStore, AProcessKilledRightAfterMakingTheStoreLeavesAUsableOne) {
  zandrel_test::TempDir dir;
  const std::string path = dir.File(platform::kStoreFileName);
  RunThenDie([&] {
    auto store = SqliteStore::Open(path);
    if (!store->IsDurable()) _exit(4);
    raise(SIGKILL);
  });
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

}  // namespace
