#pragma once
// A fresh process per test with the real Shoot 2048 scene. A player past the tutorial opens the
// scene on a board laid out by the test (as a continued game), so each case starts where its
// rule shows; aims and launches go through the engine's input router as a finger's would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FreshProcess.h"
#include "app/AppScenes.h"
#include "engine/Engine.h"
#include "engine/views/Label.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "profile/UserData.h"
#include "services/AdsManager.h"
#include "shell/SceneController.h"
#include "shoot2048/DataShootUtils.h"
#include "shoot2048/NumberShoot.h"
#include "shoot2048/Shoot2048Controller.h"
#include "shoot2048/Shoot2048Utils.h"
#include "ui/MessageDialog.h"

class ShootTest : public test::GameProcessTest {
 public:
  struct Cell {
    int row, col, power;
  };

 protected:
  static constexpr const char* kScene = "Shoot2048";

  void SetUp() override {
    GameProcessTest::SetUp();
    RegisterAppScenes();
  }

  static std::string K(const char* key) { return DataShootUtils::Key(key); }

  static std::string BoardText(const std::vector<Cell>& cells) {
    std::string board;
    for (const Cell& c : cells) {
      if (!board.empty()) board += ",";
      board += std::to_string(c.row) + "," + std::to_string(c.col) + "," + std::to_string(c.power);
    }
    return board;
  }
  // A saved game to continue: the board, the launcher power and the next power.
  void StoreGame(const std::vector<Cell>& cells, int launcher, int next = 1, int score = 0) {
    store_.SetInt(K(DataShootUtils::KEY_GUIDE_COMPLETE), 1);
    store_.SetString(K(DataShootUtils::KEY_BOARD), BoardText(cells));
    store_.SetString(K(DataShootUtils::KEY_NEXT_INFO), std::to_string(launcher) + "," + std::to_string(next));
    store_.SetInt(K(DataShootUtils::KEY_SCORE), score);
  }
  void SetCoins(int coins) { store_.SetInt(UserData::KEY_COIN, coins); }

  // Opens the scene, continuing the stored game when `restore`.
  static void Open(bool restore = true) {
    SceneController::START_ARGS.restore = restore;
    engine::E().scenes().LoadScene(kScene);
    Frames(2);
    ASSERT_NE(C(), nullptr);
  }

  static Shoot2048Controller* C() {
    engine::Scene* s = engine::E().scenes().ActiveScene();
    return s ? s->controllerAs<Shoot2048Controller>() : nullptr;
  }
  static nlohmann::json State() { return C()->AutomationStateJson(); }
  static nlohmann::json Board() { return State()["board"]; }
  static bool Active(const char* name) {
    engine::Node* n = engine::E().FindTopmost(name);
    return n && n->ActiveInHierarchy();
  }
  static std::string Toast() { return C()->views.messageDialog->msgText->text(); }

  // A world point over a column, at the height of the middle of the board.
  static engine::Vec2 ColumnPoint(int col) {
    return C()->views.board->LocalToWorld({Shoot2048Utils::GetBlockPosX(col), 0.f});
  }
  // The world point of a board cell.
  static engine::Vec2 CellPoint(int row, int col) {
    return C()->views.board->LocalToWorld(Shoot2048Utils::GetBlockPos(row, col));
  }
  // Press over `col` and release there: aims and launches.
  static void LaunchInto(int col) { PressAt(ColumnPoint(col)); }
  // Until the board is quiet and a block waits in the launcher, play not paused, and the
  // round's save (at the end of the frame after the spawn) is written.
  static bool WaitReady(double seconds = 8.0) {
    const bool ready =
        RunUntil([] { return !C()->Resolving() && State()["launcher"] != -1 && !C()->gamePaused; }, seconds);
    Frames(1);
    return ready;
  }
  // Launch into `col` and wait for the next block.
  static bool Play(int col) {
    LaunchInto(col);
    return WaitReady();
  }
  static void Press(engine::Vec2 world) { engine::E().input().PointerDown(engine::E().canvas().DesignToScreen(world)); }
  static void Drag(engine::Vec2 world) { engine::E().input().PointerMove(engine::E().canvas().DesignToScreen(world)); }
  static void Release(engine::Vec2 world) { engine::E().input().PointerUp(engine::E().canvas().DesignToScreen(world)); }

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

  // A board of 34 blocks in a checkerboard of 4s and 8s that never merge, row 0 of `openCol`
  // empty: one launch of anything else fills it.
  static std::vector<Cell> NearlyFull(int openCol = 0) {
    std::vector<Cell> cells;
    for (int row = 6; row >= 0; --row)
      for (int col = 0; col < 5; ++col)
        if (!(row == 0 && col == openCol)) cells.push_back({row, col, 2 + (row + col) % 2});
    return cells;
  }
  static int Count(const std::vector<std::string>& list, const std::string& value) {
    int n = 0;
    for (const auto& e : list) n += e == value ? 1 : 0;
    return n;
  }
};
