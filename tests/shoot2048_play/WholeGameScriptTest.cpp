// A whole Shoot 2048 game played by a script through the program's headless mode, as anyone
// could play it from outside: the three tutorial launches, then launches by pointer paths
// (press, drag, release) into the columns in turn, a hammer blow and a swap by tool taps on
// named blocks, until the board fills, the revive offer runs out and the game-over dialog
// shows. Every command must answer; only the taps on blocks and on close buttons of dialogs
// that may or may not be up (the day's tasks, a score bonus) may miss (the board the random launches build decides whether they exist).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr int kPitch = 170;   // board units per column
constexpr int kBoardY = 60;   // the board's centre on the screen
constexpr int kAimY = 450;    // a height over the board's upper rows, clear of every dialog button
constexpr int kRounds = 160;  // far more launches than a board of 35 cells takes to fill

struct Line {
  std::string command;
  bool mayMiss = false;
};

int ColumnX(int col) { return (col - 2) * kPitch; }

std::vector<Line> WholeGame() {
  std::vector<Line> s;
  auto add = [&](std::string c, bool mayMiss = false) { s.push_back({std::move(c), mayMiss}); };
  add("wait 3");  // the hub's entrance
  add("tap-node Close", true);  // the day's first visit shows the daily tasks
  add("wait 1");
  add("tap-node Shoot2048");
  add("wait 2");
  // The tutorial: a 2 into column 1, a 4 and a 16 into column 2.
  for (int col : {1, 2, 2}) {
    add("tap " + std::to_string(ColumnX(col)) + " " + std::to_string(kBoardY));
    add("wait 4");
  }
  add("state");
  add("wait 1");
  add("tap-node Play");
  add("wait 2.5");
  for (int round = 0; round < kRounds; ++round) {
    const int col = round % 5;
    const int from = ColumnX((col + 2) % 5);
    // Press over another column, drag to the chosen one, release there.
    add("down " + std::to_string(from) + " " + std::to_string(kAimY));
    add("step 2");
    add("move " + std::to_string(ColumnX(col)) + " " + std::to_string(kAimY));
    add("step 2");
    add("up " + std::to_string(ColumnX(col)) + " " + std::to_string(kAimY));
    add("wait 1.6");
    if (round == 8) {
      add("tap-node GoodsKnock");
      add("tap-node Block_6_2", true);
      add("wait 2.5");
    }
    if (round == 12) {
      add("tap-node GoodsSwap");
      add("tap-node Block_6_0", true);
      add("tap-node Block_6_4", true);
      add("wait 2");
      add("tap-node CancelGoods", true);
    }
    if (round % 10 == 9) add("tap-node Close", true);  // a score bonus, when one opened
  }
  add("wait 12");
  add("state");
  add("log");
  add("quit");
  return s;
}

fs::path FreshDir() {
  const fs::path dir = fs::temp_directory_path() / ("zandrel-shoot-script-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  return dir;
}

// Runs the program on a script; returns its answers, one JSON per line.
std::vector<json> RunScript(const fs::path& dir, const std::vector<std::string>& lines) {
  const fs::path script = dir / "script.txt";
  {
    std::ofstream out(script);
    for (const std::string& l : lines) out << l << "\n";
  }
  const std::string cmd = std::string(ZANDREL_BINARY) + " --headless --seed 11 --clock 1798000000 --data-dir " +
                          (dir / "data").string() + " --script " + script.string() + " 2>/dev/null";
  std::vector<json> answers;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return answers;
  std::string line;
  for (int c; (c = std::fgetc(p)) != EOF;) {
    if (c != '\n') {
      line.push_back(static_cast<char>(c));
      continue;
    }
    answers.push_back(json::parse(line, nullptr, false));
    line.clear();
  }
  pclose(p);
  return answers;
}

TEST(Shoot2048Script, AWholeGameFromTheTutorialToGameOver) {
  const fs::path dir = FreshDir();
  // A player past the Ball Sort tutorial, so that the app opens on the hub.
  ASSERT_EQ(RunScript(dir, {"kv-set KEY_MAX_COMPLETE_LEVEL int 11", "quit"}).size(), 2u);

  const std::vector<Line> game = WholeGame();
  std::vector<std::string> commands;
  for (const Line& l : game) commands.push_back(l.command);
  const std::vector<json> answers = RunScript(dir, commands);
  ASSERT_EQ(answers.size(), game.size());
  json afterTutorial, last, log;
  int stateSeen = 0;
  for (size_t i = 0; i < game.size(); ++i) {
    if (!game[i].mayMiss) EXPECT_EQ(answers[i]["ok"], true) << game[i].command << ": " << answers[i].dump();
    if (game[i].command == "state") (stateSeen++ == 0 ? afterTutorial : last) = answers[i];
    if (game[i].command == "log") log = answers[i];
  }
  // The tutorial ended with its dialog.
  EXPECT_EQ(afterTutorial["guideMode"], false);
  EXPECT_EQ(afterTutorial["dialogs"], json::array({"GuideDoneDialog"}));
  // The game ended: a full board, the game-over dialog, a score and the tools paid for.
  EXPECT_EQ(last["dialogs"], json::array({"DialogOver2048"})) << last.dump();
  EXPECT_EQ(last["board"].size(), 35u);
  EXPECT_GT(last["score"].get<int>(), 0);
  EXPECT_LT(last["coins"].get<int>(), 300);
  const json toasts = log["toasts"];
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), json("Game Over!")), toasts.end()) << toasts.dump();
  fs::remove_all(dir);
}

}  // namespace
