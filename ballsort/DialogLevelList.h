#pragma once
// The list of every level, 200 to a page, as tiles in rows of five: blue with a tick for the
// levels already behind the player, gold for the current one, grey for those still ahead.
// Any level up to the current one can be replayed from here; replaying does not move the
// player's progress. Opening turns the list so the current level's row sits in the middle.
//
// The Ball Sort controller opens it on its dialog layer with itself as the callback:
//   DialogLevelList::Open(dialogLayer, this);   // named "LevelDialog"
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Button;
class Label;
class Node;
class ScrollView;
}  // namespace engine

class IGameCallback;
class LevelItemSc;

class DialogLevelList final : public engine::Component {
 public:
  static constexpr const char* NODE_NAME = "LevelDialog";
  static constexpr const char* LIST_NAME = "List";
  static constexpr const char* CONTENT_NAME = "levelListLayer";
  static constexpr const char* RANGE_TEXT_NAME = "levelRangeText";
  static constexpr const char* PREV_NAME = "btnPrev";
  static constexpr const char* NEXT_NAME = "btnNext";
  static constexpr const char* CURRENT_NAME = "Navi2Current";
  static constexpr const char* BUTTON_TEXT_NAME = "LevelTxt";
  static constexpr const char* ITEM_PREFIX = "Item";  // followed by the tile's absolute index

  static constexpr const char* TITLE = "Levels";
  static constexpr const char* CURRENT_TEXT = "Current";
  static constexpr const char* PREV_PREFIX = "<< ";
  static constexpr const char* NEXT_SUFFIX = " >>";
  static constexpr const char* RANGE_SEPARATOR = "-";

  // Paging.
  static constexpr int DISPLAY_AMOUNT = 200;
  static constexpr int TILES_PER_ROW = 5;
  static constexpr int ROWS_PER_PAGE = DISPLAY_AMOUNT / TILES_PER_ROW;

  // Geometry of the list, in design units: a row of tiles takes ROW_HEIGHT, the page's
  // content is CONTENT_HEIGHT tall, and the list shows the screen's height less
  // VIEW_HEIGHT_MARGIN (the panel's title, page buttons and edges).
  static constexpr float ROW_HEIGHT = 192.f;
  static constexpr float CONTENT_HEIGHT = 7720.f;
  static constexpr float VIEW_HEIGHT_MARGIN = 560.f;

  // Timing (seconds, real time).
  static constexpr float ENTER_SECONDS = 0.5f;
  static constexpr float SCROLL_DELAY = 0.5f;
  static constexpr float SCROLL_SECONDS = 0.1f;

  // Builds the dialog on a scene's dialog layer; `cb` (may be null) hears of the close.
  static DialogLevelList* Open(engine::Node* dialogLayer, IGameCallback* cb);

  // --- scene references
  engine::Node* panel = nullptr;
  engine::Node* backdrop = nullptr;
  engine::ScrollView* scrollView = nullptr;
  engine::Node* levelListLayer = nullptr;
  engine::Label* levelRangeText = nullptr;
  engine::Button* btnPrev = nullptr;
  engine::Button* btnNext = nullptr;
  IGameCallback* dialogCb = nullptr;
  std::vector<LevelItemSc*> items;

  // --- state
  int currentPage = 0;
  int minPageIndex = 0;
  int maxPageIndex = 0;

  // --- buttons
  void OnNextPage();
  void OnPrevPage();
  void OnNavi2Current();
  void OnClickClose();

  void SetGameCallBack(IGameCallback* cb) { dialogCb = cb; }
  // Kept for openers that announce the level they start; the list itself starts levels
  // through its tiles.
  void OnStartLevel(int /*level*/) {}

  // Labels of the page and its buttons.
  void UpdateLabelAndBtns();
  // The tiles take the levels of the current page; the list jumps to the top.
  void RefreshLevelItems();
  // Glides (SCROLL_SECONDS) so that the current level's row is in the middle of the view;
  // nothing when the current level is not on this page.
  void ScrollToCurrentLevel();

  // --- pure rules (tests use them)
  // The page (0-based) holding `level`.
  static int PageOfLevel(int level);
  // The last page index for TOTAL_LEVEL levels.
  static int MaxPageIndex();
  // The visible height of the list for the current screen.
  static float ViewHeight();
  // The normalised scroll position (1 = top) that centres row `row` in a view `viewHeight`
  // tall, as far as the ends allow.
  static float ScrollPositionForRow(int row, float viewHeight);
  // "first-last" of page `page`.
  static std::string RangeText(int page);

  void Start() override;

 private:
  void SetButtonText(engine::Button* button, const std::string& text);
};
