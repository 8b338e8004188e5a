// Wall time from starting `zandrel --headless --draw-every-frame` on a fresh data folder until
// it has drawn its first frame: process start, settings, store creation, fonts, audio, the
// loading scene and one frame rendered in software at 1080 x 1920. Each iteration is a new
// process on a new, empty folder.
//
// The reference is `zandrel --help` run to its exit in the same iterations (the process and
// its libraries, nothing of the game): the first frame's median is reported next to it with
// their ratio and the target ratio. A second benchmark times every frame after the first
// through the loading scene into the scene a fresh install opens (Ball Sort's first level),
// so that work moved off the first frame does not come back as a hitch later; the splash's
// frames are reported apart from the others. A third adds writing the first frame as a PNG.
//
//   bench_startup [--zandrel=PATH] [benchmark flags]
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/ZandrelBenchMain.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string g_binary = ZANDREL_BINARY;

// The first frame may take at most this many times `zandrel --help`.
constexpr double kTargetRatio = 1.5;
// Frames timed after the first: the loading scene and the hub's first seconds.
constexpr int kLaterFrames = 240;
// One frame of the 60 Hz budget, in milliseconds.
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
// The answer to `scene` while the loading scene shows.
constexpr const char* kLoadingSceneAnswer = "\"LoadingScene\"";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A headless process on `dataDir`, talked to over pipes, one command and its answer at a time.
class Headless {
 public:
  explicit Headless(const fs::path& dataDir) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    start_ = Clock::now();
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      close(toChild[1]);
      close(fromChild[0]);
      const std::string dir = dataDir.string();
      execl(g_binary.c_str(), g_binary.c_str(), "--headless", "--draw-every-frame", "--data-dir", dir.c_str(),
            "--seed", "1", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    in_ = fdopen(toChild[1], "w");
    out_ = fdopen(fromChild[0], "r");
  }
  ~Headless() {
    if (in_) {
      std::fprintf(in_, "quit\n");
      std::fclose(in_);
    }
    if (out_) std::fclose(out_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  Clock::time_point started() const { return start_; }

  // Sends one command and waits for its answer line (kept in `answer`); false when none came.
  bool Ask(const char* command, std::string* answer = nullptr) {
    if (!in_ || !out_) return false;
    std::fprintf(in_, "%s\n", command);
    std::fflush(in_);
    if (answer) answer->clear();
    for (int c; (c = std::fgetc(out_)) != EOF;) {
      if (c == '\n') return true;
      if (answer) answer->push_back(static_cast<char>(c));
    }
    return false;
  }

 private:
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  Clock::time_point start_;
};

// `zandrel --help` from start to exit, its output discarded.
double HelpOnce() {
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (FILE* null = std::freopen("/dev/null", "w", stdout)) (void)null;
    execl(g_binary.c_str(), g_binary.c_str(), "--help", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return Ms(Clock::now() - start);
}

class Folders {
 public:
  Folders() : root_(fs::temp_directory_path() / ("zandrel-startup-" + std::to_string(getpid()))) {}
  ~Folders() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path Fresh() {
    const fs::path dir = root_ / std::to_string(next_++);
    fs::create_directories(dir);
    return dir;
  }

 private:
  fs::path root_;
  int next_ = 0;
};

void BM_ColdStartToFirstFrame(benchmark::State& state) {
  Folders folders;
  std::vector<double> first, help;
  for (auto _ : state) {
    const double h = HelpOnce();
    Headless app(folders.Fresh());
    const bool answered = app.Ask("step 1");
    const double f = Ms(Clock::now() - app.started());
    if (!answered || h < 0) {
      state.SkipWithError("the program did not answer");
      return;
    }
    first.push_back(f);
    help.push_back(h);
    state.SetIterationTime(f / 1000.0);
  }
  const double firstMs = Median(first), helpMs = Median(help);
  state.counters["first_frame_ms"] = firstMs;
  state.counters["help_ms"] = helpMs;
  state.counters["ratio"] = firstMs / helpMs;
  state.counters["target_ratio"] = kTargetRatio;
}

// Every frame after the first, through the loading scene into the hub: the slowest, the
// median and how many overran a 60 Hz frame, next to that budget.
void BM_FramesAfterFirst(benchmark::State& state) {
  Folders folders;
  // The splash's frames (the loading scene, which stands still, draws the next scene unseen
  // once to make its pictures) are reported apart from the frames of the scenes that move.
  std::vector<double> frames;
  double slowest = 0.0;
  double slowestSplash = 0.0;
  int splashFrames = 0;
  for (auto _ : state) {
    Headless app(folders.Fresh());
    if (!app.Ask("step 1")) {
      state.SkipWithError("the program did not answer");
      return;
    }
    Clock::duration stepping{};
    std::string scene;
    for (int i = 0; i < kLaterFrames; ++i) {
      const auto before = Clock::now();
      if (!app.Ask("step 1")) {
        state.SkipWithError("the program did not answer");
        return;
      }
      const auto took = Clock::now() - before;
      stepping += took;
      const double ms = Ms(took);
      // Asked after the frame, untimed: the scene the frame showed.
      if (!app.Ask("scene", &scene)) {
        state.SkipWithError("the program did not answer");
        return;
      }
      if (scene.find(kLoadingSceneAnswer) != std::string::npos) {
        ++splashFrames;
        slowestSplash = std::max(slowestSplash, ms);
        continue;
      }
      frames.push_back(ms);
      slowest = std::max(slowest, ms);
    }
    state.SetIterationTime(std::chrono::duration<double>(stepping).count());
  }
  state.counters["slowest_frame_ms"] = slowest;
  state.counters["median_frame_ms"] = Median(frames);
  state.counters["over_budget_frames"] =
      static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > kFrameBudgetMs; }));
  state.counters["budget_ms"] = kFrameBudgetMs;
  state.counters["splash_frames"] = splashFrames / static_cast<double>(state.iterations());
  state.counters["slowest_splash_frame_ms"] = slowestSplash;
}

void BM_ColdStartToFirstScreenshotPng(benchmark::State& state) {
  Folders folders;
  for (auto _ : state) {
    const fs::path dir = folders.Fresh();
    Headless app(dir);
    const std::string shot = "screenshot " + (dir / "frame.png").string();
    if (!app.Ask("step 1") || !app.Ask(shot.c_str())) {
      state.SkipWithError("the program did not answer");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - app.started()).count());
  }
}

BENCHMARK(BM_ColdStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_FramesAfterFirst)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ColdStartToFirstScreenshotPng)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return bench::RunZandrelBenchmarks(argc, argv, g_binary); }
