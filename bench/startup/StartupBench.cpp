// Wall time from starting `zandrel --headless --draw-every-frame` on a fresh data folder until
// it has drawn its first frame: process start, settings, store creation, fonts, audio, the
// loading scene and one frame rendered in software at 1080 x 1920. Each iteration is a new
// process on a new, empty folder. A second benchmark adds writing that frame as a PNG.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs one process through "step 1" (and a screenshot when `png` is set); returns the seconds
// until the last answer arrived.
double ColdStartOnce(const fs::path& dataDir, const fs::path& png) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) return -1;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    close(toChild[1]);
    close(fromChild[0]);
    const std::string dir = dataDir.string();
    execl(ZANDREL_BINARY, ZANDREL_BINARY, "--headless", "--draw-every-frame", "--data-dir", dir.c_str(),
          "--seed", "1", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  FILE* in = fdopen(toChild[1], "w");
  FILE* out = fdopen(fromChild[0], "r");
  const int answers = png.empty() ? 1 : 2;
  std::fprintf(in, "step 1\n");
  if (!png.empty()) std::fprintf(in, "screenshot %s\n", png.string().c_str());
  std::fflush(in);
  int lines = 0;
  for (int c; lines < answers && (c = std::fgetc(out)) != EOF;) lines += c == '\n';
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(in, "quit\n");
  std::fclose(in);
  std::fclose(out);
  waitpid(pid, nullptr, 0);
  return lines == answers ? seconds : -1;
}

void ColdStart(benchmark::State& state, bool withPng) {
  const fs::path root = fs::temp_directory_path() / ("zandrel-startup-" + std::to_string(getpid()));
  int run = 0;
  for (auto _ : state) {
    const fs::path dir = root / std::to_string(run++);
    fs::create_directories(dir);
    const double s = ColdStartOnce(dir, withPng ? dir / "frame.png" : fs::path());
    if (s < 0) {
      state.SkipWithError("the program did not answer");
      break;
    }
    state.SetIterationTime(s);
  }
  fs::remove_all(root);
}
void BM_ColdStartToFirstFrame(benchmark::State& state) { ColdStart(state, false); }
void BM_ColdStartToFirstScreenshotPng(benchmark::State& state) { ColdStart(state, true); }
BENCHMARK(BM_ColdStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ColdStartToFirstScreenshotPng)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
