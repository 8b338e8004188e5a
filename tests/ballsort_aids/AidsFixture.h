#pragma once
// The Ball Sort scene with the ads service running, for the aids and the screen buttons:
// rewarded videos on demand, the scene's toast, the open dialogs and the board as the
// automation reports it.
#include "tests/ballsort_play/BallSortFixture.h"

#include <string>
#include <vector>

#include "ballsort/BallSortBars.h"
#include "ballsort/DialogHint.h"
#include "engine/views/Button.h"
#include "engine/views/Label.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "ui/CoinItem.h"
#include "ui/MessageDialog.h"

class AidsTest : public BallSortTest {
 protected:
  void SetUp() override {
    BallSortTest::SetUp();
    AdsManager::Create();
  }

  // --- videos
  static void VideoReady() {
    sdk::LocalAdNetwork::Automation({"rewarded", "ready"});
    Frames(1);
  }
  static void VideoUnready() {
    sdk::LocalAdNetwork::Automation({"rewarded", "unready"});
    Frames(1);
  }
  // The video on screen watched to the end (reward, then close), or closed before its end.
  static void FinishVideo() {
    sdk::LocalAdNetwork::Automation({"finish"});
    Frames(1);
  }
  static void CloseVideo() {
    sdk::LocalAdNetwork::Automation({"close"});
    Frames(1);
  }
  static bool VideoShowing() {
    return sdk::LocalAdNetwork::Instance().IsShowing() &&
           sdk::LocalAdNetwork::Instance().ShowingFormat() == sdk::AdFormat::Rewarded;
  }

  // --- what the player sees
  static std::string Toast() {
    MessageDialog* toast = C()->views.messageDialog;
    return toast && toast->dialogTrans->ActiveInHierarchy() && toast->dialogTrans->alpha() > 0.f
               ? toast->msgText->text()
               : std::string();
  }
  static std::vector<std::string> Dialogs() { return State()["dialogs"].get<std::vector<std::string>>(); }
  static bool DialogOpen(const std::string& name) {
    for (const std::string& d : Dialogs())
      if (d == name) return true;
    return false;
  }
  static engine::Button* ButtonNamed(const char* name) {
    engine::Node* n = engine::E().Find(name);
    return n ? n->GetComponent<engine::Button>() : nullptr;
  }
  static bool Shown(const char* name) {
    engine::Node* n = engine::E().FindTopmost(name);
    return n && n->ActiveInHierarchy();
  }
  // The stock badge of an aid button: its count, "video" for the video badge, "" for none.
  static std::string StockBadge(engine::Button* button) {
    engine::Node* ad = button->node()->FindChild(BallSortBars::AD_SECTION_NAME);
    engine::Node* amount = button->node()->FindChild(BallSortBars::AMOUNT_SECTION_NAME);
    if (amount && amount->active())
      return amount->FindChild(BallSortBars::AMOUNT_TEXT_NAME)->GetComponent<engine::Label>()->text();
    return ad && ad->active() ? "video" : "";
  }

  // --- the board
  using Board = nlohmann::json;
  // `board` after the moves, one ball each, by the game's own rule (the moves are trusted).
  static Board Played(Board board, const std::vector<MoveDef>& moves) {
    for (const MoveDef& m : moves) {
      auto& from = board[static_cast<size_t>(m.sourceIndex)];
      board[static_cast<size_t>(m.destIndex)].push_back(from.back());
      from.erase(from.size() - 1);
    }
    return board;
  }
  static std::vector<MoveDef> Solution(int count) {
    auto solution = SortLevelConfig::GetLevelSolution(C()->CurrentLevel());
    EXPECT_TRUE(solution.ok());
    std::vector<MoveDef> moves = solution.ok() ? *solution : std::vector<MoveDef>{};
    if (static_cast<int>(moves.size()) > count) moves.resize(static_cast<size_t>(count));
    return moves;
  }
  static void PlayMoves(const std::vector<MoveDef>& moves) {
    for (const MoveDef& m : moves) PlayMove(m.sourceIndex, m.destIndex);
  }
  static int CountSound(const nlohmann::json& log, const char* clip) { return CountEvents(log, "sounds", clip); }
};
