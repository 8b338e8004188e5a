#pragma once
// A fresh process for every test: an empty in-memory store, the virtual wall clock at
// 2024-01-01 00:00:00 UTC, the shipped settings, every static holder as a process that has
// loaded nothing, silent audio that still logs what it plays. Time only moves with Tick.
#include <gtest/gtest.h>

#include "FreshProcess.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ballsort/DataBallUtils.h"
#include "ballsort/UtilsBall.h"
#include "drop2048/Drop2048Utils.h"
#include "engine/Engine.h"
#include "engine/EventLog.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "meta/DailyTaskUtils.h"
#include "meta/UserData.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "services/AudioManager.h"
#include "services/PlayServiceRank.h"
#include "shell/GlobalManager.h"
#include "shell/LayoutUtils.h"
#include "shell/SceneController.h"
#include "shoot2048/Shoot2048Utils.h"

class HubTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;
  static constexpr double kStart = engine::VirtualClock::kDefaultStartUnixSeconds;
  static constexpr double kDay = 86400.0;

  void SetUp() override { clock_ = test::ResetGameProcess(store_); }

  void TearDown() override { test::EndGameProcess(); }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::E().Tick(kFrame);
  }
  // Whole frames covering `seconds`.
  static void Run(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  // Presses and releases the centre of the topmost active node of that name, through the
  // input router, as a finger would.
  static void TapNode(const std::string& name) {
    engine::Node* node = engine::E().FindTopmost(name);
    ASSERT_NE(node, nullptr) << "no node named " << name;
    ASSERT_TRUE(node->ActiveInHierarchy()) << name << " is not active";
    const engine::Vec2 screen = engine::E().canvas().DesignToScreen(node->WorldRect().center);
    engine::E().input().PointerDown(screen);
    Frames(1);
    engine::E().input().PointerUp(screen);
    Frames(1);
  }

  // The entries of one event-log channel since the last drain (the other channels are kept).
  std::vector<nlohmann::json> Events(const std::string& channel) {
    DrainLog();
    std::vector<nlohmann::json> out = pending_[channel];
    pending_.erase(channel);
    return out;
  }
  // The sounds played since the last look, by clip name.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (const auto& e : Events("sounds")) out.push_back(e.get<std::string>());
    return out;
  }
  static int Count(const std::vector<std::string>& list, const std::string& item) {
    int n = 0;
    for (const auto& s : list) n += s == item;
    return n;
  }

  engine::MemoryStore store_;
  engine::VirtualClock* clock_ = nullptr;

 private:
  void DrainLog() {
    const nlohmann::json log = engine::EventLog::Drain();
    for (auto it = log.begin(); it != log.end(); ++it)
      for (const auto& e : it.value()) pending_[it.key()].push_back(e);
  }
  std::map<std::string, std::vector<nlohmann::json>> pending_;
};
