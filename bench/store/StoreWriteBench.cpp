// Latency of a durable store write: every Set commits to disk before it returns (WAL,
// synchronous=FULL), and the game sets values in the middle of frames, so the tail matters.
// Reports p50/p99/max per Set in microseconds; the target is p99 under 1 ms.
//
// The store file goes into $ZANDREL_BENCH_DIR, or the current folder: a temporary folder may
// be a RAM disk, where a sync costs nothing and the figure would say nothing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

// A store the size of a player's: the keys of all games and their lists.
constexpr int kResidentKeys = 300;
constexpr std::size_t kBoardListLength = 100;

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
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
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

void ReportLatencies(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) {
    return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * micros.size()))];
  };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
  state.counters["writes"] = static_cast<double>(micros.size());
}

template <typename SetFn>
void TimedWrites(benchmark::State& state, SetFn set) {
  BenchDir dir;
  auto store = PlayerSizedStore(dir.Store());
  std::vector<double> micros;
  micros.reserve(100000);
  std::int32_t i = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    set(*store, i++);
    const auto t1 = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  ReportLatencies(state, micros);
  state.SetLabel(dir.Path().parent_path().string());
}

void BM_DurableSetInt(benchmark::State& state) {
  TimedWrites(state,
              [](platform::SqliteStore& s, std::int32_t i) { s.SetInt("KEY_GOODS_COIN", i); });
}

void BM_DurableSetBoardList(benchmark::State& state) {
  const std::string list = BoardList();
  // The value changes every time: SQLite skips writing a row that is set to its own value.
  TimedWrites(state, [&](platform::SqliteStore& s, std::int32_t i) {
    s.SetString("KEY_1010_BOARDBlock_1010", std::to_string(i) + "," + list);
  });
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

BENCHMARK(BM_DurableSetInt)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_DurableSetBoardList)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_OpenPlayerSizedStore)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
