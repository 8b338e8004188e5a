#pragma once
// A fresh process per test with the real Drop 2048 scene. A player past the tutorial opens the
// scene on a board laid out by the test (as a continued game), so each case starts where its
// rule shows; touches go through the engine's input router as a finger's would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FreshProcess.h"
#include "app/AppScenes.h"
#include "drop2048/DataDrop2048Utils.h"
#include "drop2048/Drop2048Controller.h"
#include "drop2048/Drop2048Utils.h"
#include "drop2048/core/DropSave.h"
#include "engine/Engine.h"
#include "engine/EventLog.h"
#include "engine/MemoryStore.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "services/AdsManager.h"
#include "game2048/NumberDrop.h"
#include "profile/UserData.h"
#include "shell/SceneController.h"

class DropTest : public test::GameProcessTest {
 public:
  struct Cell {
    int row, col, power;
  };

 protected:
  static constexpr const char* kScene = "Drop2048";

  void SetUp() override {
    GameProcessTest::SetUp();
    RegisterAppScenes();
  }

  static std::string K(const char* key) { return DataDrop2048Utils::Key(key); }

  // A saved game to continue: the board, the falling block (power, column) and the next power.
  void StoreGame(const std::vector<Cell>& cells, int power, int col, int next = 1, int score = 0) {
    store_.SetInt(K(DataDrop2048Utils::KEY_GUIDE_COMPLETE), 1);
    std::string board;
    for (const Cell& c : cells) {
      if (!board.empty()) board += ",";
      board += std::to_string(c.row) + "," + std::to_string(c.col) + "," + std::to_string(c.power);
    }
    store_.SetString(K(DataDrop2048Utils::KEY_BOARD), board);
    store_.SetString(K(DataDrop2048Utils::KEY_NEXT_INFO),
                     std::to_string(power) + "," + std::to_string(col) + "," + std::to_string(next));
    store_.SetInt(K(DataDrop2048Utils::KEY_SCORE), score);
  }

  // Opens the scene, continuing the stored game when `restore`, and taps the pause layer away
  // when it shows.
  void Open(bool restore = true, bool unpause = true) {
    SceneController::START_ARGS.restore = restore;
    engine::E().scenes().LoadScene(kScene);
    Frames(2);
    ASSERT_NE(C(), nullptr);
    if (unpause && Active("pauseLayer")) TapNode("pauseLayer");
  }

  static Drop2048Controller* C() {
    engine::Scene* s = engine::E().scenes().ActiveScene();
    return s ? s->controllerAs<Drop2048Controller>() : nullptr;
  }
  static nlohmann::json State() { return C()->AutomationStateJson(); }
  static bool Active(const char* name) {
    engine::Node* n = engine::E().FindTopmost(name);
    return n && n->ActiveInHierarchy();
  }
  static nlohmann::json Board() { return State()["board"]; }
  static bool Has(const nlohmann::json& board, int row, int col, int power) {
    for (const auto& b : board)
      if (b[0] == row && b[1] == col && b[2] == power) return true;
    return false;
  }

  // A world point over a column, at a height inside the input area (below the spawn point).
  static engine::Vec2 ColumnPoint(int col) {
    engine::Node* board = C()->views.board;
    return board->LocalToWorld({Drop2048Utils::GetBlockPosX(col), 0.f});
  }
  // Press over `col`, release over `col`: steers there and drops.
  static void DropIn(int col) { PressAt(ColumnPoint(col)); }
  // Until the next block is falling and the board quiet.
  static bool WaitFalling(double seconds = 6.0) {
    return RunUntil([] { return !C()->Resolving() && !State()["falling"].is_null() && !C()->gamePaused; }, seconds);
  }
  // Until the falling block has landed and the board is quiet again with the next one spawned.
  static bool WaitSettled(double seconds = 6.0) {
    return RunUntil([] { return C()->Resolving(); }, seconds) &&
           RunUntil([] { return !C()->Resolving() && !State()["falling"].is_null(); }, seconds);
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
  // A board whose column 0 is full up to row 4 with blocks that never merge.
  static std::vector<Cell> TallColumn() { return {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {3, 0, 4}, {4, 0, 6}}; }
  static int Count(const nlohmann::json& list, const nlohmann::json& value) {
    int n = 0;
    for (const auto& e : list)
      if (e == value) ++n;
    return n;
  }
};
