/*
 * Works out which numbers the collection lists and lays them out two to a row in a scrolling
 * panel. The dialog template calls ListedPowers first, because Build sizes the content and its
 * slots from the number of powers, and then puts one item on each slot. Blocks and counts are
 * filled in at the end of the frame.
 */
#include "game2048/Collection2048.h"

#include <algorithm>
#include <string>

#include "dialogs/DialogEntrance.h"
#include "dialogs/IGameCallback.h"
#include "engine/views/Label.h"
#include "engine/views/ScrollView.h"
#include "services/AudioManager.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

namespace {

constexpr const char* kCountPrefix = "\xC3\x97";  // "×"
constexpr float kCountFont = 52.f;
constexpr float kCountHeight = 80.f;
constexpr float kBlockInset = 20.f;
constexpr float kListTopInset = 230.f;
constexpr float kListBottomInset = 60.f;

}  // namespace

std::vector<int> Collection2048::ListedPowers(int maxPower, int lowestPower) {
  // A best of 10 lists from 12 down, while a best of 5, or none, starts at 11.
  const int top = maxPower > 0 ? std::max(maxPower + POWERS_ABOVE_BEST, HIGHEST_AT_LEAST) : HIGHEST_AT_LEAST;
  std::vector<int> powers;
  for (int p = top; p >= lowestPower; --p) powers.push_back(p);
  return powers;
}

engine::Node* Collection2048::AddItem(engine::Node* parent, int index, engine::Vec2 position) {
  return ui::AddNode(parent, "Item" + std::to_string(index), position, ITEM_SIZE);
}

engine::Label* Collection2048::AddCount(engine::Node* item) {
  return ui::AddLabel(item, "countText", "", kCountFont, {BLOCK_SIZE * 0.5f, 0.f}, {ITEM_SIZE.x - BLOCK_SIZE, kCountHeight});
}

void Collection2048::PlaceBlock(engine::Node* block) {
  // Gives x = -210 + 75 + 20 = -115, so the block's left edge sits 20 inside the item's.
  block->SetPosition({-ITEM_SIZE.x * 0.5f + BLOCK_SIZE * 0.5f + kBlockInset, 0.f});
  block->SetActive(false);
}

void Collection2048::ShowCount(engine::Label* countText, int count) {
  countText->SetText(kCountPrefix + std::to_string(count));
  countText->SetColor(count > 0 ? ui::palette::kNightText : MISSING_COLOR);
}

Collection2048::Layout Collection2048::Build(engine::Node* dialogLayer, const char* nodeName, size_t itemCount) {
  Layout layout;
  layout.frame = DialogParts::BuildFrame(dialogLayer, nodeName, {}, PANEL_SIZE, TITLE, {});
  // Rounds up, so 5 items take 3 rows.
  const int rows = (static_cast<int>(itemCount) + PER_ROW - 1) / PER_ROW;
  const float viewTop = PANEL_SIZE.y * 0.5f - kListTopInset;
  const float viewHeight = PANEL_SIZE.y - kListTopInset - kListBottomInset;
  engine::Node* view = ui::AddNode(layout.frame.panel, "Scroll", {0.f, viewTop - viewHeight * 0.5f}, {CONTENT_WIDTH, viewHeight});
  auto* scroll = view->AddComponent<engine::ScrollView>();
  const float contentHeight = ROW_HEIGHT * static_cast<float>(rows);
  // Lines up the content's top with the view's top, so the list opens at its start. With 6 rows
  // the view is 1210 high and the content 1320, which gives 605 - 660 = -55, the same value as
  // ScrollView::TopY.
  layout.content = ui::AddNode(view, "Content", {0.f, viewHeight * 0.5f - contentHeight * 0.5f}, {CONTENT_WIDTH, contentHeight});
  scroll->SetContent(layout.content);
  for (size_t i = 0; i < itemCount; ++i) {
    const int row = static_cast<int>(i) / PER_ROW;
    const int colInRow = static_cast<int>(i) % PER_ROW;
    layout.slots.push_back({(colInRow == 0 ? -1.f : 1.f) * CONTENT_WIDTH * 0.25f,
                            contentHeight * 0.5f - ROW_HEIGHT * (static_cast<float>(row) + 0.5f)});
  }
  return layout;
}

void Collection2048::Enter(engine::Component* dialog, engine::Node* panel, engine::Node* backdrop) {
  engine::E().scheduler().EndOfFrame(dialog, [panel, backdrop] { DialogEntrance::Enter(panel, {}, backdrop, ENTER_SECONDS); });
}

void Collection2048::Close(engine::Component* dialog, IGameCallback* gameCallback) {
  AudioManager::Instance().PlayClick();
  engine::Node* node = dialog->node();
  // The dialog leaves its parent before the opener is told, so an opener that looks there no
  // longer finds it.
  node->SetParent(node->Root(), true);
  if (gameCallback) gameCallback->OnDialogClosed();
  node->Destroy();
}
