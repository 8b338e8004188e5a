// Drives the zandrel program headless through its standard input and output, as an outside
// script would.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// One zandrel --headless process with a pipe each way.
class Session {
 public:
  explicit Session(const std::vector<std::string>& extraArgs) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      close(toChild[1]);
      close(fromChild[0]);
      std::vector<std::string> args = {ZANDREL_BINARY, "--headless"};
      args.insert(args.end(), extraArgs.begin(), extraArgs.end());
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    in_ = fdopen(toChild[1], "w");
    out_ = fdopen(fromChild[0], "r");
  }
  ~Session() {
    if (in_) fclose(in_);
    if (out_) fclose(out_);
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // Sends one command and returns its one-line answer.
  json Send(const std::string& command) {
    std::fprintf(in_, "%s\n", command.c_str());
    std::fflush(in_);
    std::string line;
    int c;
    while ((c = std::fgetc(out_)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    // A process that has ended answers nothing.
    return line.empty() ? json() : json::parse(line);
  }

  // The end of the script: the program must finish by itself.
  void CloseInput() {
    fclose(in_);
    in_ = nullptr;
  }

  int WaitExit() {
    int status = 0;
    waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  bool exited_ = false;
};

fs::path FreshDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("zandrel-automation-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(AutomationPipe, SessionAnswersEveryCommandAndQuits) {
  const fs::path dir = FreshDir("session");
  Session s({"--data-dir", dir.string(), "--seed", "7", "--clock", "1798000000", "--size", "540x960"});

  EXPECT_EQ(s.Send("step 30"), (json{{"ok", true}, {"frames", 30}}));
  const json scene = s.Send("scene");
  EXPECT_EQ(scene["ok"], true);
  EXPECT_FALSE(scene["scene"].get<std::string>().empty());

  // Errors are answers too, and the session goes on.
  for (const char* bad : {"frobnicate", "step x", "tap 1", "tap-node NoSuchNode", "key home", "clock 5",
                          "kv-set K bool 1"}) {
    const json answer = s.Send(bad);
    EXPECT_EQ(answer["ok"], false) << bad;
    EXPECT_TRUE(answer["error"].is_string()) << bad;
  }

  EXPECT_EQ(s.Send("kv-set TEST_KEY int 42")["ok"], true);
  EXPECT_EQ(s.Send("kv-set TEST_TEXT string two words")["ok"], true);
  const json kv = s.Send("kv");
  EXPECT_EQ(kv["TEST_KEY"], 42);
  EXPECT_EQ(kv["TEST_TEXT"], "two words");

  const json clock = s.Send("clock +3600");
  EXPECT_EQ(clock["ok"], true);
  EXPECT_GE(clock["now"].get<double>(), 1798003600.0);

  const json log = s.Send("log");
  for (const char* channel : {"sounds", "toasts", "vibrations", "analytics", "notifications", "ads", "opened"}) {
    EXPECT_TRUE(log[channel].is_array()) << channel;
  }
  EXPECT_TRUE(s.Send("tree")["children"].is_array());
  EXPECT_TRUE(s.Send("state")["ok"].get<bool>());

  // The screenshot is a real PNG of the screen size.
  const fs::path png = dir / "shot.png";
  EXPECT_EQ(s.Send("screenshot " + png.string())["ok"], true);
  SDL_Surface* image = IMG_Load(png.string().c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, 540);
  EXPECT_EQ(image->h, 960);
  SDL_FreeSurface(image);

  EXPECT_EQ(s.Send("quit")["ok"], true);
  EXPECT_EQ(s.WaitExit(), 0);
  fs::remove_all(dir);
}

TEST(AutomationPipe, ABackPressUnderASecondAfterTheFirstQuits) {
  // A write to a process that has quit must fail, not end this test.
  signal(SIGPIPE, SIG_IGN);
  const fs::path dir = FreshDir("back");
  {
    // 1000 ms apart: the second press only shows the message again.
    Session s({"--data-dir", dir.string()});
    s.Send("wait 2");
    s.Send("log");
    EXPECT_EQ(s.Send("key back")["ok"], true);
    s.Send("wait 1");
    EXPECT_EQ(s.Send("key back")["ok"], true);
    EXPECT_EQ(s.Send("log")["toasts"].size(), 2u);
    EXPECT_EQ(s.Send("quit")["ok"], true);
    EXPECT_EQ(s.WaitExit(), 0);
  }
  {
    // 983 ms apart: the second press quits, with no second message.
    Session s({"--data-dir", dir.string()});
    s.Send("wait 2");
    s.Send("log");
    EXPECT_EQ(s.Send("key back")["ok"], true);
    EXPECT_EQ(s.Send("log")["toasts"], json::array({"Press again to exit game."}));
    s.Send("wait 0.983");
    EXPECT_EQ(s.Send("key back")["ok"], true);
    // The process may already be gone (no answer); if it still answers, nothing was shown.
    const json after = s.Send("log");
    EXPECT_TRUE(after.is_null() || after["toasts"].empty()) << after.dump();
    s.CloseInput();
    EXPECT_EQ(s.WaitExit(), 0);
  }
  fs::remove_all(dir);
}

TEST(AutomationPipe, StoredProgressSurvivesARestart) {
  const fs::path dir = FreshDir("restart");
  {
    Session s({"--data-dir", dir.string()});
    EXPECT_EQ(s.Send("kv-set KEY_GOODS_COIN int 777")["ok"], true);
    s.Send("quit");
    EXPECT_EQ(s.WaitExit(), 0);
  }
  {
    Session s({"--data-dir", dir.string()});
    EXPECT_EQ(s.Send("kv")["KEY_GOODS_COIN"], 777);
    s.Send("quit");
    EXPECT_EQ(s.WaitExit(), 0);
  }
  fs::remove_all(dir);
}

TEST(AutomationPipe, EndOfInputEndsTheRun) {
  const fs::path dir = FreshDir("eof");
  Session s({"--data-dir", dir.string()});
  EXPECT_EQ(s.Send("step")["ok"], true);
  s.CloseInput();
  EXPECT_EQ(s.WaitExit(), 0);
  fs::remove_all(dir);
}

}  // namespace
