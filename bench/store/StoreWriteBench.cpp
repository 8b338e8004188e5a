// Latency of a durable store write next to the disk's own: every Set commits to disk before
// it returns (WAL, synchronous=FULL), and the game sets values in the middle of frames, so the
// tail matters.
//
// Each benchmark interleaves, in one run and in one folder, the store's writes with a raw
// reference (4 KiB written in place and fdatasync'd), and reports p50, p99, p99.9 and max of
// both in microseconds. The target: the store's p99.9 within 1.5x the raw p99.9.
//
// The writes come as a game makes them: a few values on a move, then a pause. A game never
// writes without pause, and the pauses are when the store copies its log back.
//
// BM_InWriteCheckpoint measures the same writes with SQLite's automatic checkpoint, which runs
// inside the commit that makes the log 1000 frames long, where the store runs it on a thread
// of its own. It counts those writes and how many of the slowest 0.1% they are: whether the
// tail of such a store is made of checkpoints.
//
// The store file goes into $ZANDREL_BENCH_DIR, or the current folder: a temporary folder may
// be a RAM disk, where a sync costs nothing and the figure would say nothing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "platform/store/WalCheckpointer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A store the size of a player's: the keys of all games and their lists.
constexpr int kResidentKeys = 300;
constexpr std::size_t kBoardListLength = 100;

// The game's pattern: a burst of writes on a move, then nothing for a while.
constexpr int kWrites = 40000;
constexpr int kBurstWrites = 8;
constexpr auto kPauseBetweenBursts = std::chrono::milliseconds(6);

// The raw reference: one page written in place and synced, as a log frame is.
constexpr std::size_t kRawBytes = 4096;

// The percentiles reported.
constexpr double kP50 = 0.50;
constexpr double kP99 = 0.99;
constexpr double kP999 = 0.999;

class BenchDir {
 public:
  BenchDir() {
    const char* env = std::getenv("ZANDREL_BENCH_DIR");
    const fs::path base = env && *env ? fs::path(env) : fs::current_path();
    fs::create_directories(base);
    std::string pattern = (base / "bench-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string Store() const { return (path_ / platform::kStoreFileName).string(); }
  std::string File(const char* name) const { return (path_ / name).string(); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// 4 KiB written at the start of a file of its own, then fdatasync: what one durable write
// costs this disk at the least.
class RawSync {
 public:
  explicit RawSync(const std::string& path)
      : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644)), page_(kRawBytes, 'z') {
    if (fd_ < 0) throw std::runtime_error("cannot create " + path);
    Write(0);
  }
  ~RawSync() { close(fd_); }
  void Write(int i) {
    page_[0] = static_cast<char>(i);
    if (pwrite(fd_, page_.data(), page_.size(), 0) != static_cast<ssize_t>(page_.size()) ||
        fdatasync(fd_) != 0) {
      throw std::runtime_error("raw write failed");
    }
  }

 private:
  int fd_;
  std::string page_;
};

std::string BoardList() {
  std::string list;
  for (std::size_t i = 0; i < kBoardListLength; ++i) {
    if (i) list += ',';
    list += std::to_string(i % 7);
  }
  return list;
}

std::unique_ptr<platform::SqliteStore> PlayerSizedStore(const std::string& path) {
  auto store = platform::SqliteStore::Open(path);
  for (int i = 0; i < kResidentKeys; ++i)
    store->SetString("KEY_RESIDENT_" + std::to_string(i), BoardList());
  return store;
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

struct Latencies {
  std::vector<double> micros;
  void Sort() { std::sort(micros.begin(), micros.end()); }
  double At(double q) const {
    return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * micros.size()))];
  }
  void Report(benchmark::State& state, const std::string& prefix) const {
    state.counters[prefix + "_p50_us"] = At(kP50);
    state.counters[prefix + "_p99_us"] = At(kP99);
    state.counters[prefix + "_p999_us"] = At(kP999);
    state.counters[prefix + "_max_us"] = micros.back();
  }
};

// Runs `write(i)` kWrites times in the game's pattern, each next to one raw write, and reports
// both. `write` returns its own duration. Which of the two goes first alternates from write to
// write and from burst to burst: the first sync after a pause is the slowest of its burst (the
// disk and the CPU have gone idle), and a strict odd/even alternation would hand every one of
// them to the same side, since every burst starts at an even write.
template <typename WriteFn>
void WritesNextToRawSyncs(benchmark::State& state, const BenchDir& dir, WriteFn write) {
  RawSync raw(dir.File("raw-sync.bin"));
  Latencies store;
  Latencies reference;
  store.micros.reserve(kWrites);
  reference.micros.reserve(kWrites);
  int i = 0;
  for (auto _ : state) {
    auto timedRaw = [&] {
      const auto t0 = Clock::now();
      raw.Write(i);
      reference.micros.push_back(Micros(Clock::now() - t0));
    };
    const bool rawFirst = (i + i / kBurstWrites) % 2 != 0;
    if (rawFirst) timedRaw();
    const double micros = write(i);
    store.micros.push_back(micros);
    if (!rawFirst) timedRaw();
    state.SetIterationTime(micros / 1e6);
    if (++i % kBurstWrites == 0) std::this_thread::sleep_for(kPauseBetweenBursts);
  }
  store.Sort();
  reference.Sort();
  store.Report(state, "store");
  reference.Report(state, "raw");
  state.counters["p999_vs_raw"] = store.At(kP999) / reference.At(kP999);
  state.SetLabel(dir.Path().parent_path().string());
}

std::uintmax_t WalBytes(const BenchDir& dir) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(dir.Store() + "-wal", ec);
  return ec ? 0 : size;
}

template <typename SetFn>
void StoreNextToRawSyncs(benchmark::State& state, SetFn set) {
  BenchDir dir;
  auto store = PlayerSizedStore(dir.Store());
  WritesNextToRawSyncs(state, dir, [&](int i) {
    const auto t0 = Clock::now();
    set(*store, i);
    return Micros(Clock::now() - t0);
  });
  // The log is copied back at the pauses and starts over: it stays about the size the
  // checkpoint threshold gives.
  state.counters["checkpoints"] = store->CheckpointPasses();
  state.counters["wal_MiB"] = static_cast<double>(WalBytes(dir)) / (1024.0 * 1024.0);
  if (!store->IsDurable()) state.SkipWithError("the store could not write to the bench folder");
}

void BM_DurableSetInt(benchmark::State& state) {
  StoreNextToRawSyncs(state,
                      [](platform::SqliteStore& s, int i) { s.SetInt("KEY_GOODS_COIN", i); });
}

void BM_DurableSetBoardList(benchmark::State& state) {
  const std::string list = BoardList();
  // The value changes every time: SQLite skips writing a row that is set to its own value.
  StoreNextToRawSyncs(state, [&](platform::SqliteStore& s, int i) {
    s.SetString("KEY_1010_BOARDBlock_1010", std::to_string(i) + "," + list);
  });
}

// The store's write path with SQLite's automatic checkpoint: the same table, pragmas and
// statement on a connection of its own. The WAL hook replaces SQLite's default one with the
// same action (a passive checkpoint once the log holds the threshold) and times it.
class InWriteCheckpointStore {
 public:
  explicit InWriteCheckpointStore(const std::string& path) {
    // The store creates the file with its schema and the player-sized content.
    PlayerSizedStore(path);
    Check(
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr));
    Check(sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr,
                       nullptr));
    sqlite3_wal_hook(db_, &InWriteCheckpointStore::Hook, this);
    Check(sqlite3_prepare_v2(db_,
                             "INSERT INTO kv(key, type, ival, fval, sval) VALUES(?1, 1, ?2, NULL, "
                             "NULL) ON CONFLICT(key) DO UPDATE SET type = excluded.type, ival = "
                             "excluded.ival, fval = excluded.fval, sval = excluded.sval",
                             -1, &upsert_, nullptr));
  }
  ~InWriteCheckpointStore() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
  }
  // One write; `checkpointed` tells whether it ran a checkpoint.
  double SetInt(int value, bool& checkpointed) {
    checkpointed = false;
    checkpointed_ = &checkpointed;
    const auto t0 = Clock::now();
    sqlite3_bind_text(upsert_, 1, "KEY_GOODS_COIN", -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    if (sqlite3_step(upsert_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
    return Micros(Clock::now() - t0);
  }

 private:
  static void Check(int rc) {
    if (rc != SQLITE_OK) throw std::runtime_error(sqlite3_errstr(rc));
  }
  static int Hook(void* self, sqlite3* db, const char* name, int frames) {
    if (frames >= platform::WalCheckpointer::kCheckpointFrames) {
      sqlite3_wal_checkpoint(db, name);
      *static_cast<InWriteCheckpointStore*>(self)->checkpointed_ = true;
    }
    return SQLITE_OK;
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  bool* checkpointed_ = nullptr;
};

void BM_InWriteCheckpoint(benchmark::State& state) {
  BenchDir dir;
  InWriteCheckpointStore store(dir.Store());
  std::vector<std::pair<double, bool>> writes;
  writes.reserve(kWrites);
  WritesNextToRawSyncs(state, dir, [&](int i) {
    bool checkpointed = false;
    const double micros = store.SetInt(i, checkpointed);
    writes.emplace_back(micros, checkpointed);
    return micros;
  });
  std::sort(writes.begin(), writes.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  Latencies withCheckpoint;
  Latencies without;
  for (const auto& [micros, checkpointed] : writes)
    (checkpointed ? withCheckpoint : without).micros.push_back(micros);
  const std::size_t tail = writes.size() - static_cast<std::size_t>(kP999 * writes.size());
  const auto tailCheckpoints =
      std::count_if(writes.begin(), writes.begin() + tail, [](const auto& w) { return w.second; });
  state.counters["ckpt_writes"] = static_cast<double>(withCheckpoint.micros.size());
  state.counters["tail_writes"] = static_cast<double>(tail);
  state.counters["tail_with_ckpt"] = static_cast<double>(tailCheckpoints);
  if (!withCheckpoint.micros.empty()) {
    withCheckpoint.Sort();
    state.counters["ckpt_write_p50_us"] = withCheckpoint.At(kP50);
    state.counters["ckpt_write_max_us"] = withCheckpoint.micros.back();
  }
  without.Sort();
  state.counters["other_write_p999_us"] = without.At(kP999);
}

void BM_OpenPlayerSizedStore(benchmark::State& state) {
  BenchDir dir;
  PlayerSizedStore(dir.Store());
  for (auto _ : state) {
    auto store = platform::SqliteStore::Open(dir.Store());
    benchmark::DoNotOptimize(store->Entries().size());
  }
}

}  // namespace

BENCHMARK(BM_DurableSetInt)->Iterations(kWrites)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DurableSetBoardList)
    ->Iterations(kWrites)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InWriteCheckpoint)
    ->Iterations(kWrites)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenPlayerSizedStore)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
