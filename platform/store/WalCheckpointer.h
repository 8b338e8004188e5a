#pragma once
// Copies the store's write-ahead log back into the database file on a thread of its own,
// through a second connection, so that no write on the game's thread ever runs a checkpoint.
//
// SQLite on its own checkpoints inside the commit that makes the log long enough: that write
// then also copies pages and syncs the database file. Here the writing connection only reports
// each commit (a clock read and an atomic store); the thread starts a passive checkpoint once
// the log is long and the writer has paused, which never blocks the writer. When the copy is
// complete, the next write starts the log over from its beginning, so it stays at a bounded
// size. A writer that never pauses gets a checkpoint after every further batch of frames.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace platform {

class WalCheckpointer {
 public:
  // Log length (frames) that asks for a checkpoint: SQLite's own automatic threshold.
  static constexpr int kCheckpointFrames = 1000;
  // A pause this long after a commit is an idle moment: the game writes a few values on a
  // move and then nothing for many frames.
  static constexpr std::chrono::microseconds kIdlePause{3000};

  // Opens the second connection to `path` (through `vfs`, empty for the default) and starts
  // the thread; nullptr when the connection cannot be opened.
  static std::unique_ptr<WalCheckpointer> Start(const std::string& path, const std::string& vfs);
  // Stops the thread (a checkpoint under way is finished) and closes its connection.
  ~WalCheckpointer();

  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Called by the writing connection after each commit with the log's length in frames.
  void NoteCommit(int walFrames);
  // Checkpoints run so far.
  int Passes() const { return passes_.load(std::memory_order_relaxed); }

 private:
  using Clock = std::chrono::steady_clock;
  explicit WalCheckpointer(sqlite3* db) : db_(db) {}
  void Run();

  sqlite3* db_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool wanted_ = false;
  // The thread waits for a commit after a pass that left frames behind.
  bool waitingForCommit_ = false;
  // Log length at which the thread checkpoints without waiting for a pause.
  int forceAtFrames_ = 0;
  int walFrames_ = 0;
  Clock::time_point lastCommit_;
  std::atomic<int> passes_{0};
};

}  // namespace platform
