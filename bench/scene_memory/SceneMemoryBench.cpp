// Peak resident memory per scene: each scene runs the real program headless with
// --draw-every-frame at 1080 x 1920 (every frame rendered, as on a phone) from a script, in a
// process of its own on a fresh data folder, and reports the child's peak RSS next to the
// budget. The desktop build runs too, under a virtual X server when `xvfb-run` is there.
//
// A scene is one row of kScenes: the stored state it starts from and the commands that
// bring it on screen. A new game's scene is one more row.
//
//   bench_scene_memory [--zandrel=PATH] [benchmark flags]
//
// --zandrel runs another build of the program (say, an older one next to this one's).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ballsort/SortLevelConfig.h"
#include "bench/common/ZandrelBenchMain.h"
#include "engine/TextResources.h"

namespace {

namespace fs = std::filesystem;
using Commands = std::vector<std::string>;

std::string g_binary = ZANDREL_BINARY;

constexpr double kHeadlessBudgetMiB = 64.0;
constexpr double kDesktopBudgetMiB = 96.0;
constexpr int kDesktopFrames = 120;
// Ball Sort's largest board: 15 bottles of seven.
constexpr int kLargestBoardLevel = 2490;

// A returning player: the tutorial done and level kLargestBoardLevel next.
const Commands kReturningPlayer = {"kv-set KEY_MAX_COMPLETE_LEVEL int " + std::to_string(kLargestBoardLevel - 1)};

// From the start of a returning player's process to the hub with the day's tasks closed.
const Commands kToHub = {"wait 2", "tap-node Close", "wait 1"};

Commands Join(std::initializer_list<Commands> parts) {
  Commands all;
  for (const Commands& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The hub's tile of a game (its node name) tapped and the game given time to open.
Commands OpenGame(const std::string& tile) { return Join({kToHub, {"tap-node " + tile, "wait 3"}}); }

// A press at `from` dragged in kDragSteps frames to `to`, held while the lift settles, let go.
constexpr int kDragSteps = 12;
constexpr int kDragSettleFrames = 8;
Commands Drag(int fromX, int fromY, int toX, int toY) {
  Commands c = {"down " + std::to_string(fromX) + " " + std::to_string(fromY)};
  for (int i = 1; i <= kDragSteps; ++i) {
    c.push_back("move " + std::to_string(fromX + (toX - fromX) * i / kDragSteps) + " " +
                std::to_string(fromY + (toY - fromY) * i / kDragSteps));
    c.push_back("step 1");
  }
  c.push_back("step " + std::to_string(kDragSettleFrames));
  c.push_back("up " + std::to_string(toX) + " " + std::to_string(toY));
  return c;
}

// 1010's first-play tutorial on a 1080 x 1920 screen: the bar from the tray's first slot onto
// the lit column, the corner from the second slot, each line crushed, then the first shape
// collected.
Commands Play1010Tutorial() {
  return Join({Drag(-332, -655, 367, -522), {"wait 3"}, Drag(47, -655, 367, -417), {"wait 4"}});
}

// A 2048 game on a 1080 x 1920 screen: a block tapped into each of its columns (x of their
// centres) in turn, through the tutorial, its closing dialog (the shared "Play" button) and
// two rounds on the open board.
constexpr int kTutorialRounds = 2;
constexpr int kOpenBoardRounds = 2;
constexpr int kPlayButtonY = -138;
struct ColumnGame {
  int columnsX[5];
  int tapY;
};
constexpr ColumnGame kDrop2048 = {{-373, -187, 0, 185, 371}, -200};
constexpr ColumnGame kShoot2048 = {{-341, -171, 0, 169, 339}, 0};
Commands TapEveryColumn(const ColumnGame& game, int rounds) {
  Commands c;
  for (int r = 0; r < rounds; ++r)
    for (int x : game.columnsX) c.insert(c.end(), {"tap " + std::to_string(x) + " " + std::to_string(game.tapY), "wait 1.5"});
  return c;
}
Commands Play2048(const ColumnGame& game) {
  return Join({TapEveryColumn(game, kTutorialRounds), {"tap 0 " + std::to_string(kPlayButtonY), "wait 1"},
               TapEveryColumn(game, kOpenBoardRounds)});
}

// A slow drag up the middle of the screen, as when scrolling a list.
const Commands kDragListUp = {"down 0 -300", "step 2", "move 0 -100", "step 2", "move 0 100", "step 2", "move 0 300", "up 0 300", "wait 1"};

// The stored solution of a level, played tap by tap with the balls given time to land.
Commands PlayStoredSolution(int level) {
  Commands c;
  ContentResult<std::vector<MoveDef>> moves = SortLevelConfig::GetLevelSolution(level);
  if (!moves) return c;
  for (const MoveDef& m : *moves) {
    c.push_back("tap-node Bottle" + std::to_string(m.sourceIndex));
    c.push_back("step 6");
    c.push_back("tap-node Bottle" + std::to_string(m.destIndex));
    c.push_back("wait 0.4");
  }
  c.push_back("wait 3");  // the level-end screen
  return c;
}

struct Scene {
  const char* name;
  Commands prepare;                 // run by a first process on the fresh folder
  std::function<Commands()> script;  // the measured run
};

const std::vector<Scene> kScenes = {
    {"hub", kReturningPlayer, [] { return Join({kToHub, {"wait 2"}}); }},
    {"ballsort_largest_board", kReturningPlayer, [] { return Join({OpenGame("BallSort"), PlayStoredSolution(kLargestBoardLevel)}); }},
    {"ballsort_level_list", kReturningPlayer,
     [] { return Join({OpenGame("BallSort"), {"tap-node Levels", "wait 2"}, kDragListUp, {"tap-node btnNext", "wait 1", "tap-node btnPrev", "wait 1"}}); }},
    {"ballsort_themes", kReturningPlayer,
     [] { return Join({OpenGame("BallSort"), {"tap-node Themes", "wait 2"}, kDragListUp, {"tap-node btnBg", "wait 1", "tap-node btnBall", "wait 1"}}); }},
    {"block1010", kReturningPlayer, [] { return Join({OpenGame("Block1010"), Play1010Tutorial()}); }},
    {"drop2048", kReturningPlayer, [] { return Join({OpenGame("Drop2048"), Play2048(kDrop2048)}); }},
    {"shoot2048", kReturningPlayer, [] { return Join({OpenGame("Shoot2048"), Play2048(kShoot2048)}); }},
};

struct Run {
  bool ok = false;
  double peakMiB = 0.0;
  double seconds = 0.0;
  std::string error;
};

// Runs the program with `args` (standard input and error to /dev/null, its answers to
// `answers`) and waits for it. A script answer that is not ok fails the run.
Run RunProgram(const std::vector<std::string>& args, const fs::path& answers) {
  Run run;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    const int out = ::open(answers.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(null, 0);
    dup2(out < 0 ? null : out, 1);
    dup2(null, 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) {
    run.error = "cannot run " + args[0];
    return run;
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!run.ok) {
    run.error = args[0] + " did not finish cleanly";
    return run;
  }
  std::ifstream in(answers);
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"ok\":false") != std::string::npos) {
      run.ok = false;
      run.error = "the script failed: " + line;
      break;
    }
  }
  return run;
}

fs::path WriteScript(const fs::path& dir, const char* name, const Commands& commands) {
  const fs::path file = dir / (std::string(name) + ".txt");
  std::ofstream out(file);
  for (const std::string& c : commands) out << c << '\n';
  out << "quit\n";
  return file;
}

fs::path FreshFolder(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("zandrel-memory-" + std::to_string(getpid())) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void Report(benchmark::State& state, const Run& run, double budget) {
  if (!run.ok) {
    state.SkipWithError(run.error.c_str());
    return;
  }
  state.SetIterationTime(run.seconds);
  state.counters["peak_MiB"] = run.peakMiB;
  state.counters["budget_MiB"] = budget;
}

void BM_SceneHeadless(benchmark::State& state, const Scene* scene) {
  for (auto _ : state) {
    const fs::path dir = FreshFolder(scene->name);
    const fs::path data = dir / "data";
    const std::vector<std::string> base = {g_binary, "--headless", "--data-dir", data.string(), "--seed", "1"};
    if (!scene->prepare.empty()) {
      std::vector<std::string> args = base;
      args.insert(args.end(), {"--script", WriteScript(dir, "prepare", scene->prepare).string()});
      const Run prepared = RunProgram(args, dir / "prepare.out");
      if (!prepared.ok) {
        state.SkipWithError(("preparing: " + prepared.error).c_str());
        return;
      }
    }
    std::vector<std::string> args = base;
    args.insert(args.end(), {"--draw-every-frame", "--script", WriteScript(dir, scene->name, scene->script()).string()});
    Report(state, RunProgram(args, dir / "answers.out"), kHeadlessBudgetMiB);
  }
}

// The window build on a fresh install (the first tutorial level) for kDesktopFrames frames.
void BM_DesktopUnderVirtualX(benchmark::State& state) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
    state.SkipWithError("xvfb-run is not installed");
    return;
  }
  for (auto _ : state) {
    const fs::path dir = FreshFolder("desktop");
    Report(state,
           RunProgram({"xvfb-run", "-a", g_binary, "--data-dir", (dir / "data").string(), "--quit-after-frames",
                       std::to_string(kDesktopFrames)},
                      dir / "answers.out"),
           kDesktopBudgetMiB);
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const Scene& scene : kScenes) {
    benchmark::RegisterBenchmark((std::string("BM_SceneHeadless/") + scene.name).c_str(), BM_SceneHeadless, &scene)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
  }
  benchmark::RegisterBenchmark("BM_DesktopUnderVirtualX", BM_DesktopUnderVirtualX)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kSecond);
  const int code = bench::RunZandrelBenchmarks(argc, argv, g_binary);
  std::error_code ec;
  fs::remove_all(fs::temp_directory_path() / ("zandrel-memory-" + std::to_string(getpid())), ec);
  return code;
}
