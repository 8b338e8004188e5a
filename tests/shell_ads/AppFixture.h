#pragma once
// A fresh process for every test: an empty in-memory store, the virtual wall clock at
// 2024-01-01 00:00:00 UTC, the shipped settings, every static holder as a process that has
// loaded nothing, and the local ad network with nothing forced. Time only moves with Tick.
#include <gtest/gtest.h>

#include "FreshProcess.h"

#include <cmath>
#include <memory>
#include <string>

#include "app/AppScenes.h"
#include "ballsort/DataBallUtils.h"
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
#include "services/AdsManager.h"
#include "shell/AppScenes.h"
#include "shell/GlobalManager.h"
#include "shell/SceneController.h"
#include "ui/LayoutUtils.h"

class AppTest : public test::GameProcessTest {
 protected:
  // Runs until the wall clock shows `secondsSinceStart`.
  using GameProcessTest::RunUntil;
  void RunUntil(double secondsSinceStart) {
    while (clock_->NowUnixSeconds() - kStart < secondsSinceStart) engine::E().Tick(kFrame);
  }
  double Elapsed() const { return clock_->NowUnixSeconds() - kStart; }

  // The app as the entry point starts it, run until the loading scene has handed over.
  void StartAppAndSettle() {
    RegisterAppScenes();
    StartApp();
    SettleScene();
  }
  // Frames until no scene change is pending and the active scene is not the loading scene.
  static void SettleScene() {
    for (int i = 0; i < 10; ++i) {
      engine::E().Tick(kFrame);
      auto& scenes = engine::E().scenes();
      if (!scenes.HasPendingChange() && scenes.ActiveSceneName() != SceneController::LOADING_SCENE) return;
    }
  }
  static std::string Scene() { return engine::E().scenes().ActiveSceneName(); }

  static int AdsShown(const char* format) {
    int n = 0;
    const nlohmann::json log = engine::EventLog::Drain();
    for (const auto& e : log["ads"])
      if (e.value("format", "") == format && e.value("shown", false)) ++n;
    return n;
  }

};
