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
#include "engine/Engine.h"
#include "engine/EventLog.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "profile/DailyTaskUtils.h"
#include "profile/UserData.h"
#include "services/AudioManager.h"
#include "services/PlayServiceRank.h"
#include "shell/GlobalManager.h"
#include "shell/SceneController.h"
#include "ui/LayoutUtils.h"

class HubTest : public test::GameProcessTest {
 protected:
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

};
