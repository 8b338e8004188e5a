/*
 * Builds the quest list dialog on the dialog layer, one Quest1010Item for each entry of
 * SHAPE_COLLECTION, and keeps it in step with what the player collects. Create lays out the panel,
 * the scroll view, the rows, the popup holder and the message box; Start then plays the entrance
 * and asks for the first scroll. OnCollectShape shows the popup, updates the rows and passes the
 * change on to the controller if there is one. Opening and refreshing end in the same delayed
 * scroll, which turns a place in `items` into a scroll position.
 */
#include "block1010/DialogQuest1010Sc.h"

#include <algorithm>

#include "block1010/DialogGetShapeSc.h"
#include "block1010/Game1010Controller.h"
#include "block1010/Quest1010Item.h"
#include "block1010/core/Shape1010Utils.h"
#include "dialogs/DialogEntrance.h"
#include "dialogs/DialogParts.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/ScrollView.h"
#include "services/AudioManager.h"
#include "ui/LayoutUtils.h"
#include "ui/MessageDialog.h"
#include "ui/Widgets.h"

namespace {

// Room the panel keeps above the list (title) and below it.
constexpr float kHeaderRoom = 220.f;
constexpr float kFooterRoom = 60.f;

float ListHeight() { return DialogQuest1010Sc::ROW_PITCH * static_cast<float>(Shape1010Utils::SHAPE_COLLECTION_COUNT); }

}  // namespace

// Divides the row's distance from the top by the part of the list that overflows the view. Ten
// rows on a screen 1920 tall would overflow by 3250 - 1420 = 1830, so row 2 gives 1 - 650 / 1830,
// about 0.645, and row 6 is capped at 0, the bottom. A list that fits returns 1, which also keeps
// the division off zero.
float DialogQuest1010Sc::ScrollPositionFor(int32_t index, float screenHeight) {
  const float range = ListHeight() - (screenHeight - SCREEN_MARGIN);
  if (range <= 0.f) return 1.f;
  return 1.f - std::min(1.f, static_cast<float>(index) * ROW_PITCH / range);
}

DialogQuest1010Sc* DialogQuest1010Sc::Create(engine::Node* dialogLayer, Game1010Controller* controller) {
  const float screenHeight = LayoutUtils::RealHeight();
  const float viewHeight = screenHeight - SCREEN_MARGIN;
  const engine::Vec2 panelSize{PANEL_WIDTH, viewHeight + kHeaderRoom + kFooterRoom};
  DialogParts::Frame frame = DialogParts::BuildFrame(dialogLayer, NODE_NAME, {}, panelSize, TITLE, {});
  auto* d = frame.root->AddComponent<DialogQuest1010Sc>();
  d->controller = controller;
  d->panel = frame.panel;
  d->backdrop = frame.backdrop;
  frame.close->AddOnClick([d] { d->OnClickClose(); });

  // The header takes more room than the footer, so the list centre sits below the panel centre:
  // (viewHeight + 280) / 2 - 220 - viewHeight / 2 is -80 on any screen.
  const float listY = panelSize.y * 0.5f - kHeaderRoom - viewHeight * 0.5f;
  engine::Node* list = ui::AddNode(frame.panel, LIST_NAME, {0.f, listY}, {LIST_WIDTH, viewHeight});
  d->scrollView = list->AddComponent<engine::ScrollView>();
  const float contentHeight = ListHeight();
  d->questListTrans = ui::AddNode(list, CONTENT_NAME, {}, {LIST_WIDTH, contentHeight});
  d->scrollView->SetContent(d->questListTrans);
  d->scrollView->SetNormalizedPosition(1.f);

  const auto& table = Shape1010Utils::SHAPE_COLLECTION;
  for (size_t i = 0; i < table.size(); ++i) {
    const float y = contentHeight * 0.5f - ROW_PITCH * (static_cast<float>(i) + 0.5f);
    Quest1010Item* item = Quest1010Item::Create(d->questListTrans, ITEM_PREFIX + std::to_string(i), {0.f, y}, d);
    item->SetShapeID(table[i].shapeGid);
    d->items.push_back(item);
  }
  d->getshapeRect = ui::AddNode(frame.panel, POPUP_RECT_NAME, {0.f, listY});
  d->messageDialog = MessageDialog::Create(frame.root);
  return d;
}

void DialogQuest1010Sc::Start() {
  DialogEntrance::Enter(panel, {}, backdrop);
  ScrollToFirstReadyLater();
}

void DialogQuest1010Sc::ScrollToFirstReadyLater() {
  engine::Tweens::DelayedCall(this, SCROLL_DELAY, [this] { ScrollToFirstReady(); }, true);
}

void DialogQuest1010Sc::ScrollToFirstReady() {
  if (!scrollView) return;
  // Rows were added in table order, so the distance from begin() is also the row number that
  // ScrollPositionFor expects.
  const auto ready = std::find_if(items.begin(), items.end(), [](const Quest1010Item* item) { return item->IsReady(); });
  if (ready == items.end()) return;
  engine::Tweens::KillTarget(scrollView);
  const int32_t index = static_cast<int32_t>(ready - items.begin());
  scrollView->TweenNormalizedPosition(ScrollPositionFor(index, LayoutUtils::RealHeight()), SCROLL_SECONDS, true);
}

void DialogQuest1010Sc::RefreshQuestList() {
  for (Quest1010Item* item : items) item->UpdateStatus();
  ScrollToFirstReadyLater();
}

void DialogQuest1010Sc::OnCollectShape(int32_t gid, int32_t color) {
  AudioManager::Instance().PlayComplete();
  if (getshapeRect) {
    // Collecting twice in a row must not stack popups, so the earlier one goes first.
    getshapeRect->DestroyChildren();
    DialogGetShapeSc::Create(getshapeRect)->OnShow(Shape1010Utils::GetFirstShapeOfGroup(gid).shapeID, color);
  }
  RefreshQuestList();
  if (controller) {
    controller->RefreshCoinAmount();
    controller->RefreshQuestCorner();
  }
}

void DialogQuest1010Sc::ShowMessage(const std::string& msg) {
  if (messageDialog) messageDialog->ShowMessage(msg);
}

void DialogQuest1010Sc::OnClickClose() {
  AudioManager::Instance().PlayClick();
  // Off the dialog layer first: the scene counts the layer's children to know what is open.
  node()->SetParent(node()->Root(), true);
  node()->Destroy();
}
