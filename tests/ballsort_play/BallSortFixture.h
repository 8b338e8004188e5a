#pragma once
// A fresh process for every test (test::ResetGameProcess), on the virtual clock, with the
// app's scenes and the real Ball Sort scene. Touches go through the engine's input router, as a finger's would.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FreshProcess.h"
#include "app/AppScenes.h"
#include "ballsort/BallSc.h"
#include "ballsort/BottleSc.h"
#include "ballsort/DataBallUtils.h"
#include "ballsort/GameBallSortController.h"
#include "ballsort/GameBallSortScene.h"
#include "ballsort/SortLevelConfig.h"
#include "ballsort/UtilsBall.h"
#include "engine/Engine.h"
#include "engine/EventLog.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "profile/DailyTaskUtils.h"
#include "profile/UserData.h"
#include "services/AnalyticsManager.h"
#include "shell/AppScenes.h"
#include "shell/GlobalManager.h"
#include "shell/SceneController.h"
#include "ui/LayoutUtils.h"

class BallSortTest : public test::GameProcessTest {
 protected:
  static constexpr const char* kScene = "GameBallSort";

  void SetUp() override {
    GameProcessTest::SetUp();
    RegisterAppScenes();
    engine::E().scenes().Register(kScene, &BuildGameBallSortScene);
  }

  // --- time
  double Now() const { return clock_->NowUnixSeconds(); }

  // --- the scene
  // A player who has completed `maxCompleteLevel` levels opens Ball Sort at the current level.
  void OpenBallSort(int maxCompleteLevel = 0) {
    if (maxCompleteLevel > 0) store_.SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, maxCompleteLevel);
    engine::E().scenes().LoadScene(kScene);
    Frames(1);
  }
  // Level 5 (a normal level) with its board replaced by `line` ("id,capacity,bottles;slots").
  void PlayCustomLevel(const char* line) {
    OpenBallSort(4);
    WaitPlayable();
    auto info = SortLevelInfo::Parse(C()->CurrentLevel(), line, false);
    ASSERT_TRUE(info.ok()) << info.error();
    C()->levelInfo = *info;
    C()->initingLevel = true;
    C()->InitTubes();
    WaitPlayable();
  }
  // Until the level's bottles have appeared and touches count.
  void WaitPlayable() { ASSERT_TRUE(RunUntil([] { return C()->CanOperate(); })) << "level never playable"; }
  static std::string Scene() { return engine::E().scenes().ActiveSceneName(); }
  static GameBallSortController* C() {
    engine::Scene* s = engine::E().scenes().ActiveScene();
    return s ? s->controllerAs<GameBallSortController>() : nullptr;
  }
  static nlohmann::json State() { return C()->AutomationStateJson(); }
  static BottleSc* Bottle(int index) { return C()->GetBottleByPos(index); }

  // --- touches, as a finger would make them
  static void TapBottle(int index) {
    BottleSc* b = Bottle(index);
    ASSERT_NE(b, nullptr) << "no bottle " << index;
    PressAt(b->node()->WorldPosition());
  }
  static void WaitNoFlight() {
    ASSERT_TRUE(RunUntil([] { return !C()->HasMovingBalls(); }, 5.0)) << "balls still flying";
  }
  // One move of the normal rule, waited out to its landing.
  static void PlayMove(int from, int to) {
    TapBottle(from);
    TapBottle(to);
    WaitNoFlight();
  }
  // Plays the stored solution of the level on screen.
  static void SolveCurrentLevel() {
    const auto solution = SortLevelConfig::GetLevelSolution(C()->CurrentLevel());
    ASSERT_TRUE(solution.ok()) << solution.error();
    for (const MoveDef& m : *solution) {
      PlayMove(m.sourceIndex, m.destIndex);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }

  // Sounds played since the log was last drained, of one clip.
  static int CountEvents(const nlohmann::json& log, const char* channel, const nlohmann::json& value) {
    int n = 0;
    for (const auto& e : log[channel])
      if (e == value) ++n;
    return n;
  }
  static int InterstitialsShown(const nlohmann::json& log) {
    int n = 0;
    for (const auto& e : log["ads"])
      if (e.value("format", "") == "interstitial" && e.value("shown", false)) ++n;
    return n;
  }
};
