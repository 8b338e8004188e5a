#pragma once
// The 1010 quest list ("DialogQuest"): one row per collectable shape group in the order of
// the collection table, scrolled to the first quest ready to collect. Collecting a group shows
// its popup and tells the scene, whose quest badge and coin counter change with it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Node;
class ScrollView;
}  // namespace engine

class Game1010Controller;
class MessageDialog;
class Quest1010Item;

class DialogQuest1010Sc final : public engine::Component {
 public:
  static constexpr const char* NODE_NAME = "DialogQuest";
  static constexpr const char* TITLE = "Shape Quests";
  static constexpr const char* ITEM_PREFIX = "Item";
  static constexpr const char* LIST_NAME = "questList";
  static constexpr const char* CONTENT_NAME = "questListTrans";
  static constexpr const char* POPUP_RECT_NAME = "getshapeRect";
  // Row pitch, and the share of the screen height the list leaves to the rest of the dialog.
  static constexpr float ROW_PITCH = 325.f;
  static constexpr float LIST_WIDTH = 1050.f;
  static constexpr float SCREEN_MARGIN = 500.f;
  static constexpr float SCROLL_DELAY = 0.25f;
  static constexpr float SCROLL_SECONDS = 0.2f;
  static constexpr float PANEL_WIDTH = 1060.f;

  static DialogQuest1010Sc* Create(engine::Node* dialogLayer, Game1010Controller* controller);

  Game1010Controller* controller = nullptr;
  engine::Node* panel = nullptr;
  engine::Node* backdrop = nullptr;
  engine::ScrollView* scrollView = nullptr;
  engine::Node* questListTrans = nullptr;
  engine::Node* getshapeRect = nullptr;
  MessageDialog* messageDialog = nullptr;
  std::vector<Quest1010Item*> items;

  // The scroll position (1 = top) that brings row `index` up, for a screen `screenHeight` tall.
  static float ScrollPositionFor(int32_t index, float screenHeight);

  void RefreshQuestList();
  void OnCollectShape(int32_t gid, int32_t color);
  void ShowMessage(const std::string& msg);
  void OnClickClose();
  void Start() override;

 private:
  void ScrollToFirstReadyLater();
  void ScrollToFirstReady();
};
