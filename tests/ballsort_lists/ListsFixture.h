#pragma once
// The real Ball Sort scene in a fresh process, with the level list and the themes dialog
// opened on its dialog layer the way the controller opens them. Presses go through the
// engine's input router, as a finger's would.
#include <gtest/gtest.h>

#include "tests/ballsort_play/BallSortFixture.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/AppScenes.h"
#include "ballsort/BallSc.h"
#include "ballsort/BottleSc.h"
#include "ballsort/DataBallUtils.h"
#include "ballsort/DialogLevelList.h"
#include "ballsort/DialogThemes.h"
#include "ballsort/GameBallSortController.h"
#include "ballsort/GameBallSortScene.h"
#include "ballsort/SortLevelConfig.h"
#include "dialogs/IGameCallback.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EventLog.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "engine/views/ScrollView.h"
#include "profile/UserData.h"
#include "profile/Utils.h"
#include "shell/AppScenes.h"
#include "ui/MessageDialog.h"

// Counts what a dialog tells the scene that opened it.
class CallbackRecorder : public IGameCallback {
 public:
  int closed = 0;
  int dialogsOnLayerWhenClosed = -1;
  engine::Node* layer = nullptr;

  void OnDialogClosed() override {
    ++closed;
    if (layer) dialogsOnLayerWhenClosed = static_cast<int>(layer->ChildCount());
  }
  void RefreshCoinAmount() override {}
  void RefreshDailyProgress() override {}
  void OnRestart() override {}
  void OnGiveUp() override {}
  void OnRevived(bool) override {}
  void OnRefreshNextBuff(bool) override {}
  void GiveCoinBonus(engine::Vec2, int, bool) override {}
  engine::Node* GetCoinItem() override { return nullptr; }
  void AddCoinAmount(int) override {}
  void OnCoinBonusComplete(bool) override {}
};

class ListsTest : public BallSortTest {
 protected:
  // --- the scene
  // A player who has completed `maxCompleteLevel` levels opens Ball Sort at the current level
  // and waits until it can be played.
  void OpenBallSort(int maxCompleteLevel) {
    BallSortTest::OpenBallSort(maxCompleteLevel);
    WaitPlayable();
  }
  static engine::Node* Layer() { return C()->views.dialogLayer; }

  // --- the dialogs, opened as the controller opens them
  DialogLevelList* OpenLevelList(IGameCallback* cb = nullptr) {
    DialogLevelList* d = DialogLevelList::Open(Layer(), cb ? cb : C());
    // Built, started, entered and turned to the current level.
    test::Run(DialogLevelList::SCROLL_DELAY + DialogLevelList::ENTER_SECONDS + 0.2);
    return d;
  }
  static DialogThemes* OpenThemes() {
    DialogThemes* d = DialogThemes::Open(Layer(), C());
    d->ShowBalls();
    test::Run(0.5);
    return d;
  }

  // --- presses
  // Presses the centre of `node` (it must be on screen and on top there).
  static void Press(engine::Node* node) { Tap(node); }
  static void PressPath(engine::Node* from, const std::string& path) {
    engine::Node* n = from->FindPath(path);
    ASSERT_NE(n, nullptr) << "no " << path;
    Press(n);
  }

  // --- reading
  static std::string TextOf(engine::Node* node) {
    auto* label = node ? node->GetComponent<engine::Label>() : nullptr;
    return label ? label->text() : std::string("<no label>");
  }
  static std::string ToastText(MessageDialog* toast) { return toast && toast->msgText ? toast->msgText->text() : ""; }
  static uint32_t Hex(engine::Color c) {
    auto byte = [](float v) { return static_cast<uint32_t>(v * 255.f + 0.5f); };
    return (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
  }
  static std::vector<BallSc*> AllBalls() {
    std::vector<BallSc*> out;
    for (BottleSc* b : C()->Bottles())
      for (const auto& child : b->ballLayer->children())
        if (auto* ball = child->GetComponent<BallSc>()) out.push_back(ball);
    return out;
  }
  static int Count(const nlohmann::json& log, const char* channel, const char* value) {
    return CountEvents(log, channel, value);
  }
};
