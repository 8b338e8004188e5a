// The game on a disk that refuses its writes, driven headless through its standard input as a
// script would: the player is told once that progress cannot be saved and once that it is
// saved again, `kv-set` answers an error while its value is not on disk, and what was set
// while the disk was full is there after a restart.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SmallDisk.h"
#include "StoreTestFiles.h"
#include "app/GameStartup.h"

namespace {

using nlohmann::json;
using zandrel_test::SmallDisk;

// The game and its data need a few megabytes; a smaller disk would be full before it starts.
constexpr std::size_t kDiskBytes = 16 * 1024 * 1024;
// Longer than the store's retry period, in virtual seconds.
constexpr const char* kWaitForRetry = "wait 6";

// One zandrel --headless process with a pipe each way.
class Game {
 public:
  explicit Game(const std::string& dataDir) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      close(toChild[1]);
      close(fromChild[0]);
      execl(ZANDREL_BINARY, ZANDREL_BINARY, "--headless", "--data-dir", dataDir.c_str(), "--seed",
            "1", "--size", "540x960", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    in_ = fdopen(toChild[1], "w");
    out_ = fdopen(fromChild[0], "r");
  }
  ~Game() {
    if (in_) fclose(in_);
    if (out_) fclose(out_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  json Send(const std::string& command) {
    std::fprintf(in_, "%s\n", command.c_str());
    std::fflush(in_);
    std::string line;
    int c;
    while ((c = std::fgetc(out_)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    return json::parse(line);
  }
  // The toasts shown since the last look.
  std::vector<std::string> Toasts() {
    return Send("log")["toasts"].get<std::vector<std::string>>();
  }
  void Quit() {
    Send("quit");
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

using Toasts = std::vector<std::string>;

TEST(StoreInApp, AFullDiskIsToldOnceAndNothingSetMeanwhileIsLost) {
  SmallDisk disk(kDiskBytes);
  if (!disk.Available()) GTEST_SKIP() << disk.Why();
  {
    Game game(disk.Path());
    game.Send("step 5");
    EXPECT_EQ(game.Send("kv-set KEY_GOODS_COIN int 500")["ok"], true);
    game.Toasts();

    disk.Fill();
    const json refused = game.Send("kv-set KEY_GOODS_COIN int 777");
    EXPECT_EQ(refused["ok"], false);
    EXPECT_NE(refused["error"].get<std::string>().find("not saved"), std::string::npos);
    EXPECT_EQ(game.Send("kv-set WHILE_FULL string kept in memory")["ok"], false);
    EXPECT_EQ(game.Send("kv")["KEY_GOODS_COIN"], 777);
    EXPECT_EQ(game.Send(kWaitForRetry)["ok"], true);
    EXPECT_EQ(game.Toasts(), Toasts{app::PROGRESS_NOT_SAVED_TEXT});

    disk.MakeRoom();
    game.Send(kWaitForRetry);
    EXPECT_EQ(game.Toasts(), Toasts{app::PROGRESS_SAVED_AGAIN_TEXT});
    EXPECT_EQ(game.Send("kv-set KEY_OPEN_TIME int 3")["ok"], true);
    game.Quit();
  }
  Game again(disk.Path());
  const json kv = again.Send("kv");
  EXPECT_EQ(kv["KEY_GOODS_COIN"], 777);
  EXPECT_EQ(kv["WHILE_FULL"], "kept in memory");
  EXPECT_EQ(kv["KEY_OPEN_TIME"], 3);
}

TEST(StoreInApp, AReadOnlyStoreShowsTheRealProgressAndSaysSoOnce) {
  SmallDisk disk(kDiskBytes);
  if (!disk.Available()) GTEST_SKIP() << disk.Why();
  {
    Game game(disk.Path());
    game.Send("step 5");
    EXPECT_EQ(game.Send("kv-set KEY_GOODS_COIN int 1234")["ok"], true);
    game.Quit();
  }
  ASSERT_TRUE(disk.SetReadOnly(true));
  Game game(disk.Path());
  game.Send("step 5");
  EXPECT_EQ(game.Send("kv")["KEY_GOODS_COIN"], 1234);
  EXPECT_EQ(game.Send("kv-set KEY_GOODS_COIN int 1300")["ok"], false);
  game.Send(kWaitForRetry);
  EXPECT_EQ(game.Toasts(), Toasts{app::PROGRESS_NOT_SAVED_TEXT});
  EXPECT_EQ(game.Send("kv")["KEY_GOODS_COIN"], 1300);
}

}  // namespace
