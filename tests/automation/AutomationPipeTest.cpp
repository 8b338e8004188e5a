// Drives the zandrel program headless through its standard input and output, as an outside
// script would.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "PipeSession.h"

namespace {

using nlohmann::json;
using zandrel_test::FreshDir;
using zandrel_test::Session;
namespace fs = std::filesystem;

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

TEST(AutomationPipe, SceneNamesTheSceneOnItsWayBeforeTheFirstFrame) {
  const fs::path dir = FreshDir("first-scene");
  Session s({"--data-dir", dir.string()});
  EXPECT_EQ(s.Send("scene")["scene"], "LoadingScene");
  EXPECT_EQ(s.Send("step 30")["ok"], true);
  EXPECT_EQ(s.Send("scene")["scene"], "GameBallSort");  // a new player starts in the tutorial
  fs::remove_all(dir);
}

TEST(AutomationPipe, AQuitTheGameAsksForEndsTheRunAfterItsAnswer) {
  const fs::path dir = FreshDir("double-back");
  Session s({"--data-dir", dir.string()});
  EXPECT_EQ(s.Send("step 30")["ok"], true);
  EXPECT_EQ(s.Send("key back")["ok"], true);
  EXPECT_EQ(s.Send("key back")["ok"], true);  // within the double-press window: quit
  EXPECT_TRUE(s.OutputEnded()) << "no further command is read";
  EXPECT_EQ(s.WaitExit(), 0);
  fs::remove_all(dir);
}

TEST(AutomationPipe, StateListsTheAdThatCoversTheScene) {
  const fs::path dir = FreshDir("covered");
  Session s({"--data-dir", dir.string()});
  EXPECT_EQ(s.Send("step 30")["ok"], true);
  EXPECT_EQ(s.Send("ads interstitial ready")["ok"], true);
  // Back from a long absence: the return-to-app interstitial (a house card) covers the game.
  EXPECT_EQ(s.Send("app focus-lost")["ok"], true);
  EXPECT_EQ(s.Send("clock +120")["ok"], true);
  EXPECT_EQ(s.Send("app focus-gained")["ok"], true);
  EXPECT_EQ(s.Send("step 5")["ok"], true);
  json state = s.Send("state");
  EXPECT_EQ(state["dialogs"], json::array({"InterstitialCard"}));
  EXPECT_EQ(state["canOperate"], false);

  EXPECT_EQ(s.Send("ads close")["ok"], true);
  EXPECT_EQ(s.Send("step 5")["ok"], true);
  state = s.Send("state");
  EXPECT_EQ(state["dialogs"], json::array());
  EXPECT_EQ(state["canOperate"], true);
  fs::remove_all(dir);
}

}  // namespace
