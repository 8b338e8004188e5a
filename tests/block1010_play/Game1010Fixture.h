#pragma once
// A fresh process for every test (test::ResetGameProcess), on the virtual clock, with the
// app's scenes and the real 1010 scene. Pieces are dragged through the engine's input router
// as a finger would drag them: down on the piece, moves frame by frame, up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FreshProcess.h"
#include "app/AppScenes.h"
#include "block1010/Block1010Sc.h"
#include "block1010/Data1010Utils.h"
#include "block1010/Game1010Controller.h"
#include "block1010/GridSc.h"
#include "block1010/Shape1010Sc.h"
#include "block1010/core/Utils1010.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EventLog.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "profile/GameConfig.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "profile/UserData.h"
#include "profile/Utils.h"
#include "services/AdsManager.h"
#include "shell/SceneController.h"

class Game1010Test : public test::GameProcessTest {
 protected:
  static constexpr const char* kScene = "Game1010";
  // Frames a drag takes from the press to the place it lets go.
  static constexpr int kDragFrames = 12;

  void SetUp() override {
    GameProcessTest::SetUp();
    RegisterAppScenes();
  }

  // --- the stored game
  static std::string Key(const char* key) { return Utils::GameKey(key, GameConfig::GAME_1010); }
  void StoreGame(const std::vector<int32_t>& board, const std::vector<int32_t>& tray, int score = 0) {
    Utils::SetStoredIntList(Key(Data1010Utils::KEY_1010_BOARD), board);
    Utils::SetStoredIntList(Key(Data1010Utils::KEY_1010_SHAPE), tray);
    store_.SetInt(Key(Data1010Utils::KEY_1010_SCORE), score);
  }
  void MarkTutorialDone() { Utils::SetStoredIntList(Data1010Utils::KEY_1010_UNLOCKED_SHAPES, {Utils1010::GUIDE_SHAPE_ID}); }
  std::vector<int32_t> StoredBoard() const { return Utils::GetStoredIntList(Key(Data1010Utils::KEY_1010_BOARD), {}); }
  std::vector<int32_t> StoredTray() const { return Utils::GetStoredIntList(Key(Data1010Utils::KEY_1010_SHAPE), {}); }

  // --- the scene
  // Opens 1010 as the hub does (restore) or as a restart does.
  static void Open(bool restore = true) {
    SceneController::START_ARGS.restore = restore;
    engine::E().scenes().LoadScene(kScene);
    Frames(2);
  }
  // A player past the tutorial continues `board` and `tray`.
  void OpenGame(const std::vector<int32_t>& board, const std::vector<int32_t>& tray, int score = 0) {
    MarkTutorialDone();
    StoreGame(board, tray, score);
    Open(true);
  }
  static Game1010Controller* C() {
    engine::Scene* s = engine::E().scenes().ActiveScene();
    return s ? s->controllerAs<Game1010Controller>() : nullptr;
  }
  static nlohmann::json State() { return C()->AutomationStateJson(); }
  static std::string Scene() { return engine::E().scenes().ActiveSceneName(); }
  static int Score() { return State()["score"].get<int>(); }
  static size_t BoardSize() { return State()["board"].size(); }
  static bool HasBlock(int row, int col) { return C()->GetBlockSc({row, col}) != nullptr; }
  static Shape1010Sc* Piece(int slot) { return C()->PieceAt(slot); }
  static int ShapeIn(int slot) {
    Shape1010Sc* p = Piece(slot);
    return p ? p->shapeInfo->shapeID : -1;
  }
  // Until the player may touch again (after the round checks).
  static void WaitIdle() { ASSERT_TRUE(RunUntil([] { return C()->CanOperate(); }, 5.0)) << "never playable"; }

  // --- the finger
  static engine::Vec2 Screen(engine::Vec2 world) { return engine::E().canvas().DesignToScreen(world); }
  static void Down(engine::Vec2 world) {
    engine::E().input().PointerDown(Screen(world));
    Frames(1);
  }
  static void MoveTo(engine::Vec2 world) {
    engine::E().input().PointerMove(Screen(world));
    Frames(1);
  }
  static void Up(engine::Vec2 world) {
    engine::E().input().PointerUp(Screen(world));
    Frames(1);
  }
  static engine::Vec2 PieceAtRest(int slot) {
    engine::Node* layer = C()->views().shapeLayer;
    const Point1010 p = Utils1010::GetShapeByIndex(slot);
    return layer->LocalToWorld({p.x, p.y});
  }
  static engine::Vec2 CellWorld(const Coords& cell) {
    const Point1010 p = Utils1010::GetBlockPos(cell);
    return C()->views().gridBgLayer->LocalToWorld({p.x, p.y});
  }
  // Where the finger must be for the lifted piece of `slot` to hold its first block over `cell`.
  static engine::Vec2 FingerFor(int slot, const Coords& cell) {
    const Shape1010Sc* piece = Piece(slot);
    const Coords first = piece->shapeInfo->coordsList[0];
    const engine::Vec2 at = CellWorld(cell);
    return {at.x - (static_cast<float>(first.col) - piece->middleCol) * Shape1010Sc::LIFTED_SPACING,
            at.y - Shape1010Sc::LIFT_HEIGHT - (static_cast<float>(first.row) - piece->middleRow) * Shape1010Sc::LIFTED_SPACING};
  }
  // Presses the piece of `slot`, drags it so that its first block lies over `cell` (offset by
  // `nudge`), holds a moment and lets go.
  static void DragTo(int slot, const Coords& cell, engine::Vec2 nudge = {}) {
    ASSERT_NE(Piece(slot), nullptr) << "no piece in slot " << slot;
    const engine::Vec2 from = PieceAtRest(slot);
    engine::Vec2 to = FingerFor(slot, cell);
    to = {to.x + nudge.x, to.y + nudge.y};
    Down(from);
    for (int i = 1; i <= kDragFrames; ++i) {
      const float t = static_cast<float>(i) / kDragFrames;
      MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    Frames(8);  // the lift has settled
    MoveTo({to.x, to.y});
    Up(to);
  }
  // A press on the piece that moves `distance` units to the right before letting go.
  static void Flick(int slot, float distance) {
    const engine::Vec2 at = PieceAtRest(slot);
    Down(at);
    MoveTo({at.x + distance, at.y});
    Up({at.x + distance, at.y});
  }

  // A row of colour-`color` blocks with the columns in `gaps` left free.
  static std::vector<int32_t> RowBut(int row, std::vector<int> gaps, int color = 1) {
    std::vector<int32_t> list;
    for (int c = 0; c < Utils1010::COLS; ++c)
      if (std::find(gaps.begin(), gaps.end(), c) == gaps.end()) list.insert(list.end(), {row, c, color});
    return list;
  }
  static std::vector<int32_t> ColumnBut(int col, std::vector<int> gaps, int color = 2) {
    std::vector<int32_t> list;
    for (int r = 0; r < Utils1010::ROWS; ++r)
      if (std::find(gaps.begin(), gaps.end(), r) == gaps.end()) list.insert(list.end(), {r, col, color});
    return list;
  }
  static std::vector<int32_t> Join(std::vector<int32_t> a, const std::vector<int32_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  // Every cell but a scatter of single free cells, no two touching and two in every row and
  // column: no line is full and nothing larger than one block fits.
  static std::vector<int32_t> ScatteredSingles() {
    std::vector<int32_t> list;
    for (int r = 0; r < Utils1010::ROWS; ++r)
      for (int c = 0; c < Utils1010::COLS; ++c)
        if ((r + 2 * c) % 5 != 0) list.insert(list.end(), {r, c, 0});
    return list;
  }

  // --- the hammer and the end
  // Hammer uses this stored game has already made.
  void StoreRevives(int starUses, int adUses) {
    store_.SetInt(Key(Data1010Utils::KEY_1010_STAR_REVIVE_TIME), starUses);
    store_.SetInt(Key(Data1010Utils::KEY_1010_AD_REVIVE_TIME), adUses);
  }
  void SetCoins(int coins) { store_.SetInt(UserData::KEY_COIN, coins); }
  // A game one drop from its dead end: single free cells only, the 3 x 3 square in slot 0 and
  // a single block in slot 1, which DropIntoTheDeadEnd puts on (0,0).
  void OpenDeadEnd(int score = 700) { OpenGame(ScatteredSingles(), {0, 19, 1, 1, 1, 2}, score); }
  static void DropIntoTheDeadEnd() {
    WaitIdle();
    DragTo(1, {0, 0});
    Run(Game1010Controller::LINE_CHECK_DELAY + 0.05);
  }
  static bool IsOpen(const char* dialog) { return Count(State()["dialogs"], dialog) > 0; }
  // --- the local ad network, as the automation drives it
  static void VideoReady() {
    AdsManager::Create();
    sdk::LocalAdNetwork::Automation({"rewarded", "ready"});
    Frames(2);
  }
  static void FinishVideo() {
    sdk::LocalAdNetwork::Automation({"finish"});
    Frames(1);
  }

  static int Count(const nlohmann::json& list, const std::string& name) {
    int n = 0;
    for (const auto& e : list)
      if (e == name) ++n;
    return n;
  }
};
