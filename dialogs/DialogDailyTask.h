#pragma once
// The day's tasks: one row per task of the table, in table order, in a scrolling list that
// turns to the first task ready to collect. Collecting shows the coins won in a short message
// over a sparkle and tells the scene to redraw its coin counter and daily badge.
//
// Openers play their own sound and give the scene as the callback (or none: then nothing is
// called back):
//   DialogDailyTask::Create(dialogLayer, this);   // named "DailyDialog"
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {
class Label;
class Node;
class ParticleBurst;
class ScrollView;
}  // namespace engine

class DailyTaskItem;
class IGameCallback;
class MessageDialog;

class DialogDailyTask final : public engine::Component {
 public:
  static constexpr const char* NODE_NAME = "DailyDialog";
  static constexpr const char* LIST_NAME = "List";
  static constexpr const char* CONTENT_NAME = "Content";
  static constexpr const char* ITEM_PREFIX = "Item";  // followed by the row's index
  static constexpr const char* COIN_MESSAGE_NAME = "CoinMessage";
  static constexpr const char* COIN_MESSAGE_TEXT_NAME = "Text";
  static constexpr const char* COIN_EFFECT_NAME = "CoinEffect";
  static constexpr const char* FOOTER_NAME = "Footer";
  // Over the list's lower and upper edges.
  static constexpr const char* LIST_FADE_NAME = "ListFade";
  static constexpr const char* LIST_TOP_FADE_NAME = "ListTopFade";

  static constexpr const char* TITLE = "Daily Tasks";
  static constexpr const char* FOOTER_TEXT = "New tasks every day";
  static constexpr const char* REWARD_PREFIX = "+";

  static constexpr engine::Vec2 REST_POSITION{0.f, 0.f};
  // The list turns to the first ready task this long after opening and after each reward.
  static constexpr float SCROLL_DELAY = 0.5f;
  static constexpr float SCROLL_SECONDS = 0.1f;
  // The coin message stays, then fades.
  static constexpr float MESSAGE_HOLD_SECONDS = 1.f;
  static constexpr float MESSAGE_FADE_SECONDS = 1.f;

  // Look, in design units. A row and its gap take ROW_PITCH; the list shows a little more than
  // three rows, so the five rows scroll by SCROLL_RANGE (their length minus the viewport).
  static constexpr engine::Vec2 PANEL_SIZE{1000.f, 1000.f};
  static constexpr float ROW_PITCH = 190.f;
  static constexpr float SCROLL_RANGE = 345.f;
  static constexpr float LIST_WIDTH = 940.f;
  static constexpr float LIST_TOP = 300.f;  // panel space
  // Rows fade out over this height at an edge of the list that has more beyond it.
  static constexpr float LIST_FADE_HEIGHT = 56.f;
  static constexpr float COIN_MESSAGE_Y = -368.f;
  static constexpr float COIN_MESSAGE_FONT_SIZE = 80.f;
  static constexpr float COIN_MESSAGE_COIN_SIZE = 96.f;
  static constexpr float FOOTER_Y = -452.f;

  // Builds the dialog on a scene's dialog layer, named `name`.
  static DialogDailyTask* Create(engine::Node* dialogLayer, IGameCallback* cb, std::string name = NODE_NAME);

  engine::Node* panel = nullptr;
  engine::Node* backdrop = nullptr;
  engine::ScrollView* scrollView = nullptr;
  engine::Node* coinMessage = nullptr;
  engine::Label* coinMessageText = nullptr;
  engine::ParticleBurst* coinEffect = nullptr;
  MessageDialog* messageDialog = nullptr;
  IGameCallback* dialogCb = nullptr;
  std::vector<DailyTaskItem*> items;

  // A row's reward was collected: show it, redraw the rows, turn to the next ready task and
  // let the scene redraw its counter and badge.
  void OnGetReward(int amount);
  void OnClickClose();
  // The toast of the dialog.
  void ShowMessage(const std::string& msg);

  // The position in the list of the first ready task, or -1.
  int FirstReadyIndex() const;
  // The list's normalised position that shows the row at `index` (1 = top).
  static float ScrollPositionFor(int index);
  // Glides to the first ready task; nothing when none is ready.
  void ScrollToFirstReady();

  void Start() override;

 private:
  void ScrollToFirstReadyLater();
  engine::TweenHandle messageFade_;
};
