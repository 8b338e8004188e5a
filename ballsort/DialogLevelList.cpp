/*
 * Shows the levels one page at a time in a scrolling grid, with one fixed set of tiles that paging
 * relabels. Open builds the frame, the list and the page buttons and picks the page of the
 * player's level; Start then plays the entrance, makes the tiles for that page and schedules the
 * scroll to the current row. After that the buttons change currentPage, and the labels and tiles
 * are redrawn from it, so a change of page must be followed by both refreshes.
 */
#include "ballsort/DialogLevelList.h"

#include <algorithm>

#include "ballsort/DataBallUtils.h"
#include "ballsort/LevelItemSc.h"
#include "ballsort/SortLevelConfig.h"
#include "dialogs/DialogEntrance.h"
#include "dialogs/DialogParts.h"
#include "dialogs/IGameCallback.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "engine/views/ScrollView.h"
#include "services/AudioManager.h"
#include "ui/LayoutUtils.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

namespace {

constexpr engine::Vec2 kRestPosition{0.f, 0.f};
// 192 * 5 = 960, which leaves 40 units of the panel free on either side of the list.
constexpr float kListWidth = DialogLevelList::ROW_HEIGHT * DialogLevelList::TILES_PER_ROW;
// The panel around the list: its title and range line above, the page buttons below.
constexpr float kPanelWidth = 1040.f;
constexpr float kListTopInset = 270.f;        // list top below the panel top
constexpr float kRangeTextInset = 224.f;      // range line centre below the panel top
constexpr float kFooterHeight = 150.f;        // below the list: the page buttons
constexpr float kPageButtonHeight = 110.f;
constexpr float kPageButtonWidth = 350.f;
constexpr float kCurrentButtonWidth = 220.f;
constexpr float kPageButtonFont = 42.f;
constexpr float kCurrentButtonFont = 40.f;

}  // namespace

// Levels count from 1 and pages from 0, hence the minus one: level 200 gives 199 / 200 = 0 and
// level 201 gives 1. Zero and negative levels are taken as level 1.
int DialogLevelList::PageOfLevel(int level) { return (std::max(level, 1) - 1) / DISPLAY_AMOUNT; }

// The division counts full pages, so TOTAL_LEVEL is expected to be a multiple of 200: 1000 levels
// would give 5 - 1 = 4.
int DialogLevelList::MaxPageIndex() { return SortLevelConfig::TOTAL_LEVEL / DISPLAY_AMOUNT - 1; }

float DialogLevelList::ViewHeight() { return LayoutUtils::RealHeight() - VIEW_HEIGHT_MARGIN; }

// Row 10 in a view 1360 tall: its centre is 96 + 1920 = 2016 below the content's top, the view
// must start at 2016 - 680 = 1336, and 1336 of the 6360 scrollable units is 0.21, so the result is
// 0.79. Rows near either end are held at 1 or 0.
float DialogLevelList::ScrollPositionForRow(int row, float viewHeight) {
  const float rowCentre = ROW_HEIGHT * 0.5f + ROW_HEIGHT * static_cast<float>(row);
  const float y = std::max(0.f, rowCentre - viewHeight * 0.5f);
  const float range = CONTENT_HEIGHT - viewHeight;
  // A view at least as tall as the content has nothing to scroll; the test avoids dividing by zero
  // and leaves the list at its top.
  const float t = range > 0.f ? std::min(1.f, y / range) : 0.f;
  return 1.f - t;
}

// Page 2 reads "401-600".
std::string DialogLevelList::RangeText(int page) {
  return std::to_string(page * DISPLAY_AMOUNT + 1) + RANGE_SEPARATOR + std::to_string(page * DISPLAY_AMOUNT + DISPLAY_AMOUNT);
}

DialogLevelList* DialogLevelList::Open(engine::Node* dialogLayer, IGameCallback* cb) {
  const float viewHeight = ViewHeight();
  // The panel follows the screen: 270 + (height - 560) + 150 makes it 140 units shorter than the
  // screen.
  const engine::Vec2 panelSize{kPanelWidth, kListTopInset + viewHeight + kFooterHeight};
  DialogParts::Frame frame = DialogParts::BuildFrame(dialogLayer, NODE_NAME, kRestPosition, panelSize, TITLE, {});
  auto* dialog = frame.root->AddComponent<DialogLevelList>();
  dialog->panel = frame.panel;
  dialog->backdrop = frame.backdrop;
  dialog->dialogCb = cb;
  frame.close->AddOnClick([dialog] { dialog->OnClickClose(); });

  const float top = panelSize.y * 0.5f;
  dialog->levelRangeText = ui::AddLabel(frame.panel, RANGE_TEXT_NAME, "", ui::palette::kTextBody,
                                        {0.f, top - kRangeTextInset}, {kListWidth, ui::palette::kTextBody * 1.4f},
                                        ui::palette::kNightTextSecondary);

  engine::Node* list = ui::AddNode(frame.panel, LIST_NAME, {0.f, top - kListTopInset - viewHeight * 0.5f},
                                   {kListWidth, viewHeight});
  dialog->scrollView = list->AddComponent<engine::ScrollView>();
  dialog->levelListLayer = ui::AddNode(list, CONTENT_NAME, {}, {kListWidth, CONTENT_HEIGHT});
  dialog->scrollView->SetContent(dialog->levelListLayer);
  dialog->scrollView->SetNormalizedPosition(1.f);

  const float footerY = -top + kFooterHeight * 0.5f;
  // Puts the outer edges of the page buttons flush with the list: 480 - 175 = 305. Their inner
  // edges are then at 130, 20 units clear of the middle button, which ends at 110.
  const float sideX = kListWidth * 0.5f - kPageButtonWidth * 0.5f;
  const engine::Vec2 pageSize{kPageButtonWidth, kPageButtonHeight};
  dialog->btnPrev = ui::AddButton(frame.panel, PREV_NAME, ui::ButtonStyle::Blue, {-sideX, footerY}, pageSize, "",
                                  [dialog] { dialog->OnPrevPage(); });
  dialog->btnNext = ui::AddButton(frame.panel, NEXT_NAME, ui::ButtonStyle::Blue, {sideX, footerY}, pageSize, "",
                                  [dialog] { dialog->OnNextPage(); });
  // Both buttons are made with an empty caption and get their own label under the name
  // SetButtonText looks for; UpdateLabelAndBtns fills it in.
  for (engine::Button* b : {dialog->btnPrev, dialog->btnNext}) {
    const float lift = ui::palette::kButtonEdge * 0.5f;
    ui::AddLabel(b->node(), BUTTON_TEXT_NAME, "", kPageButtonFont, {0.f, lift}, pageSize);
  }
  engine::Button* current =
      ui::AddButton(frame.panel, CURRENT_NAME, ui::ButtonStyle::Green, {0.f, footerY},
                    {kCurrentButtonWidth, kPageButtonHeight}, CURRENT_TEXT, [dialog] { dialog->OnNavi2Current(); });
  DialogParts::SetCaptionSize(current, kCurrentButtonFont);

  // The page the player is on; a player past the last level stays on the last page.
  dialog->minPageIndex = 0;
  dialog->maxPageIndex = MaxPageIndex();
  dialog->currentPage = std::clamp(PageOfLevel(DataBallUtils::currentLevel), dialog->minPageIndex, dialog->maxPageIndex);
  return dialog;
}

void DialogLevelList::Start() {
  // The entrance of this dialog is slower than the common one.
  DialogEntrance::Place(panel, kRestPosition);
  engine::Tweens::LocalMove(panel, kRestPosition, ENTER_SECONDS).SetEase(engine::Ease::OutBack).SetUpdate(true);
  if (backdrop) {
    backdrop->SetAlpha(0.f);
    engine::Tweens::Fade(backdrop, 1.f, DialogEntrance::BACKDROP_FADE_SECONDS).SetUpdate(true);
  }

  // One tile per level of the page, made once: paging gives the same tiles other levels.
  items.reserve(DISPLAY_AMOUNT);
  const float firstRowY = CONTENT_HEIGHT * 0.5f - ROW_HEIGHT * 0.5f;
  for (int k = 0; k < DISPLAY_AMOUNT; ++k) {
    const int column = k % TILES_PER_ROW;
    const int row = k / TILES_PER_ROW;
    // Centres the five columns on the content: x runs -384, -192, 0, 192, 384.
    const engine::Vec2 position{(static_cast<float>(column) - (TILES_PER_ROW - 1) * 0.5f) * ROW_HEIGHT,
                                firstRowY - ROW_HEIGHT * static_cast<float>(row)};
    // The absolute index: on page 1 the first tile is number 200 and shows level 201. Paging does
    // not rename tiles, so a node's name keeps the index it had when the dialog opened.
    const int index = currentPage * DISPLAY_AMOUNT + k;
    LevelItemSc* item = LevelItemSc::Create(levelListLayer, ITEM_PREFIX + std::to_string(index), position, this);
    item->SetLevel(index + 1, index);
    items.push_back(item);
  }
  UpdateLabelAndBtns();
  engine::Tweens::DelayedCall(this, SCROLL_DELAY, [this] { ScrollToCurrentLevel(); }, true);
}

void DialogLevelList::ScrollToCurrentLevel() {
  for (size_t k = 0; k < items.size(); ++k) {
    if (!items[k]->IsCurrentLevel()) continue;
    // Tile 57 is in row 57 / 5 = 11.
    const int row = static_cast<int>(k) / TILES_PER_ROW;
    // An earlier glide still running would move the same position as the new one.
    engine::Tweens::KillTarget(scrollView);
    scrollView->TweenNormalizedPosition(ScrollPositionForRow(row, ViewHeight()), SCROLL_SECONDS, true);
    return;
  }
}

void DialogLevelList::UpdateLabelAndBtns() {
  levelRangeText->SetText(RangeText(currentPage));
  const int pageStart = currentPage * DISPLAY_AMOUNT;
  btnPrev->node()->SetActive(currentPage > minPageIndex);
  // The text is made only when there is a page before this one; on page 0 it would come out as
  // "-199-0". On page 1 it is "<< 1-200".
  if (currentPage > minPageIndex)
    SetButtonText(btnPrev, PREV_PREFIX + std::to_string(pageStart - DISPLAY_AMOUNT + 1) + RANGE_SEPARATOR +
                               std::to_string(pageStart));
  btnNext->node()->SetActive(currentPage < maxPageIndex);
  if (currentPage < maxPageIndex)
    SetButtonText(btnNext, std::to_string(pageStart + DISPLAY_AMOUNT + 1) + RANGE_SEPARATOR +
                               std::to_string(pageStart + 2 * DISPLAY_AMOUNT) + NEXT_SUFFIX);
}

void DialogLevelList::SetButtonText(engine::Button* button, const std::string& text) {
  if (engine::Node* n = button->node()->FindChild(BUTTON_TEXT_NAME))
    if (auto* label = n->GetComponent<engine::Label>()) label->SetText(text);
}

void DialogLevelList::RefreshLevelItems() {
  // The glide and any leftover movement are stopped before the jump, or they would carry the list
  // away from the top again.
  engine::Tweens::KillTarget(scrollView);
  scrollView->StopMovement();
  scrollView->SetNormalizedPosition(1.f);
  for (size_t k = 0; k < items.size(); ++k) {
    const int index = static_cast<int>(k);
    items[k]->SetLevel(currentPage * DISPLAY_AMOUNT + index + 1, index);
  }
}

void DialogLevelList::OnNextPage() {
  AudioManager::Instance().PlayClick();
  // The button is hidden on the last page, so this guards against calls that come by another way.
  if (currentPage >= maxPageIndex) return;
  ++currentPage;
  UpdateLabelAndBtns();
  RefreshLevelItems();
}

void DialogLevelList::OnPrevPage() {
  AudioManager::Instance().PlayClick();
  if (currentPage <= minPageIndex) return;
  --currentPage;
  UpdateLabelAndBtns();
  RefreshLevelItems();
}

void DialogLevelList::OnNavi2Current() {
  AudioManager::Instance().PlayClick();
  // Returns to the player's page but not to the row: the refresh below leaves the list at its top.
  currentPage = std::clamp(PageOfLevel(DataBallUtils::currentLevel), minPageIndex, maxPageIndex);
  UpdateLabelAndBtns();
  RefreshLevelItems();
}

void DialogLevelList::OnClickClose() {
  AudioManager::Instance().PlayClick();
  // Off the dialog layer first: the scene counts the layer's children to know what is open.
  node()->SetParent(node()->Root(), true);
  // Called while this node still exists, and only if a callback was given; destruction comes last.
  if (dialogCb) dialogCb->OnDialogClosed();
  node()->Destroy();
}
