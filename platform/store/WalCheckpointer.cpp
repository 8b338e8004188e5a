#include "platform/store/WalCheckpointer.h"

#include <sqlite3.h>

#include "engine/Log.h"

namespace platform {

std::unique_ptr<WalCheckpointer> WalCheckpointer::Start(const std::string& path,
                                                        const std::string& vfs) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                           vfs.empty() ? nullptr : vfs.c_str());
  // A connection checkpoints the log only once it has read the database: until then it has
  // not joined the log, and its checkpoint would leave the writer unable to restart it.
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  // The copy reaches the disk before the log is reused.
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    engine::Log(engine::LogLevel::Warning, "store: no checkpoint connection to %s (%s)",
                path.c_str(), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<WalCheckpointer> checkpointer(new WalCheckpointer(db));
  checkpointer->thread_ = std::thread([c = checkpointer.get()] { c->Run(); });
  return checkpointer;
}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  sqlite3_close(db_);
}

void WalCheckpointer::NoteCommit(int walFrames) {
  bool wake = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    lastCommit_ = Clock::now();
    walFrames_ = walFrames;
    if (!wanted_ && walFrames >= kCheckpointFrames) {
      wanted_ = true;
      forceAtFrames_ = walFrames + kCheckpointFrames;
      wake = true;
    } else if (wanted_ && (waitingForCommit_ || walFrames >= forceAtFrames_)) {
      wake = true;
    }
  }
  if (wake) wake_.notify_one();
}

void WalCheckpointer::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  // A pass that left frames behind is repeated only after a later commit: the frames it could
  // not copy are then either copied by the next pass, or someone else holds them (another
  // process reading, a failing disk) and trying again at once would only spin.
  Clock::time_point lastPass = Clock::time_point::min();
  while (!stop_) {
    if (!wanted_ || lastCommit_ < lastPass) {
      waitingForCommit_ = wanted_;
      wake_.wait(lock);
      waitingForCommit_ = false;
      continue;
    }
    const Clock::time_point idleAt = lastCommit_ + kIdlePause;
    if (Clock::now() < idleAt && walFrames_ < forceAtFrames_) {
      wake_.wait_until(lock, idleAt);
      continue;
    }
    lastPass = Clock::now();
    lock.unlock();
    int logFrames = 0;
    int copiedFrames = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                             &copiedFrames);
    passes_.fetch_add(1, std::memory_order_relaxed);
    // A pass that fails (a full disk, a failing file) loses nothing: the log still holds every
    // commit. It is not logged from here: the log's hook belongs to the game's thread.
    lock.lock();
    if (rc == SQLITE_OK && copiedFrames >= logFrames) {
      wanted_ = false;
    } else {
      // Copy the rest at the next pause, or once the log has grown by another batch.
      forceAtFrames_ = logFrames + kCheckpointFrames;
    }
  }
}

}  // namespace platform
