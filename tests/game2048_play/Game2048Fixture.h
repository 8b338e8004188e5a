#pragma once
// What the scene tests of both 2048 games share: a fresh process per test with the real scenes
// registered, stored boards written as (row, column, power) triples, the scene's controller and
// its automation state, and videos through the local ad network as the automation drives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FreshProcess.h"
#include "app/AppScenes.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "services/AdsManager.h"

template <class Controller>
class Game2048Test : public test::GameProcessTest {
 public:
  struct Cell {
    int row, col, power;
  };

 protected:
  void SetUp() override {
    GameProcessTest::SetUp();
    RegisterAppScenes();
  }

  // The stored board form: "row,col,power" triples joined by commas.
  static std::string BoardText(const std::vector<Cell>& cells) {
    std::string board;
    for (const Cell& c : cells) {
      if (!board.empty()) board += ",";
      board += std::to_string(c.row) + "," + std::to_string(c.col) + "," + std::to_string(c.power);
    }
    return board;
  }

  static Controller* C() {
    engine::Scene* s = engine::E().scenes().ActiveScene();
    return s ? s->controllerAs<Controller>() : nullptr;
  }
  static nlohmann::json State() { return C()->AutomationStateJson(); }
  static nlohmann::json Board() { return State()["board"]; }
  static bool Active(const char* name) {
    engine::Node* n = engine::E().FindTopmost(name);
    return n && n->ActiveInHierarchy();
  }

  // --- videos, through the local ad network as the automation drives it
  static void VideoReady() {
    AdsManager::Create();
    sdk::LocalAdNetwork::Automation({"rewarded", "ready"});
    Frames(2);
  }
  static void FinishVideo() {
    sdk::LocalAdNetwork::Automation({"finish"});
    Frames(1);
  }
};
