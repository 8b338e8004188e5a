/*
 * Builds a scrolling two-column list of number blocks with their lifetime merge counts. Create
 * fetches the highest merged power, turns it into a list of powers and lays out one item for each.
 * Each item fills in its block and count at the end of the frame, and Start defers the entrance
 * animation in the same way. OnClose detaches the dialog, tells the callback and destroys the
 * node.
 */
#include "shoot2048/DialogCollectionShoot.h"

#include <algorithm>
#include <string>

#include "dialogs/DialogEntrance.h"
#include "dialogs/DialogParts.h"
#include "dialogs/IGameCallback.h"
#include "shoot2048/DataShootUtils.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/views/Button.h"
#include "engine/views/Label.h"
#include "engine/views/RectClip.h"
#include "engine/views/ScrollView.h"
#include "shoot2048/NumberShoot.h"
#include "services/AudioManager.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

namespace {

constexpr const char* kCountPrefix = "\xC3\x97";  // "×"
constexpr float kCountFont = 52.f;
constexpr float kListTopInset = 230.f;
constexpr float kListBottomInset = 60.f;

}  // namespace

ShootCollection* ShootCollection::Create(engine::Node* parent, int index, engine::Vec2 position) {
  engine::Node* node = ui::AddNode(parent, "Item" + std::to_string(index), position, SIZE);
  auto* item = node->AddComponent<ShootCollection>();
  item->numberBlock = NumberShoot::Create(node, "Block", BLOCK_SIZE);
  // For a 420-wide item and a 150 block, x is -210 + 75 + 20 = -115, which leaves a margin of 20
  // at the left edge.
  item->numberBlock->node()->SetPosition({-SIZE.x * 0.5f + BLOCK_SIZE * 0.5f + 20.f, 0.f});
  item->numberBlock->node()->SetActive(false);
  item->countText = ui::AddLabel(node, "countText", "", kCountFont, {BLOCK_SIZE * 0.5f, 0.f}, {SIZE.x - BLOCK_SIZE, 80.f});
  return item;
}

void ShootCollection::SetPower(int p) {
  power = p;
  // The callback reads the member, not the argument, so after two calls in one frame both
  // callbacks show the later power.
  engine::E().scheduler().EndOfFrame(this, [this] {
    // The block is still inactive on the first call, so InitBlock starts no light sweep, even for
    // a high number. The cell (1, 1) is only a filler, as the block is on no board.
    numberBlock->InitBlock(power, 1, 1, game2048::BlockStatus::ON_BOARD);
    numberBlock->node()->SetActive(true);
    const int count = DataShootUtils::GetNumberMergeCount(power);
    countText->SetText(kCountPrefix + std::to_string(count));
    countText->SetColor(count > 0 ? ui::palette::kNightText : MISSING_COLOR);
  });
}

std::vector<int> DialogCollectionShoot::ListedPowers(int maxPower) {
  // With maxPower 12 the list runs from 14 to 2. With 5, or with no merges, it runs from 11 to 2.
  const int top = maxPower > 0 ? std::max(maxPower + POWERS_ABOVE_BEST, HIGHEST_AT_LEAST) : HIGHEST_AT_LEAST;
  std::vector<int> powers;
  for (int p = top; p >= LOWEST_POWER; --p) powers.push_back(p);
  return powers;
}

DialogCollectionShoot* DialogCollectionShoot::Create(engine::Node* dialogLayer, IGameCallback* cb) {
  DialogCollectionShoot* d = nullptr;
  // The dialog component does not exist until the frame is built, so the frame gets an empty close
  // handler, replaced below by one that can capture d.
  DialogParts::Frame frame = DialogParts::BuildFrame(dialogLayer, NODE_NAME, {}, PANEL_SIZE, TITLE, [] {});
  d = frame.root->AddComponent<DialogCollectionShoot>();
  frame.close->RemoveAllListeners();
  frame.close->AddOnClick([d] { d->OnClose(); });
  d->gameCallback = cb;
  d->panel = frame.panel;
  d->backdrop = frame.backdrop;

  const std::vector<int> powers = ListedPowers(DataShootUtils::GetAllBlockStats().MaxPower());
  // Rounds up: 13 powers need (13 + 1) / 2 = 7 rows, the last holding one item on the left.
  const int rows = (static_cast<int>(powers.size()) + PER_ROW - 1) / PER_ROW;
  const float viewTop = PANEL_SIZE.y * 0.5f - kListTopInset;
  const float viewHeight = PANEL_SIZE.y - kListTopInset - kListBottomInset;
  engine::Node* view = ui::AddNode(frame.panel, "Scroll", {0.f, viewTop - viewHeight * 0.5f}, {CONTENT_WIDTH, viewHeight});
  auto* scroll = view->AddComponent<engine::ScrollView>();
  const float contentHeight = ROW_HEIGHT * static_cast<float>(rows);
  // Lines up the top of the content with the top of the view: at 7 rows the height is 1540 and the
  // view 1210, so y is 605 - 770 = -165.
  d->mCollectionLayer = ui::AddNode(view, "Content", {0.f, viewHeight * 0.5f - contentHeight * 0.5f}, {CONTENT_WIDTH, contentHeight});
  scroll->SetContent(d->mCollectionLayer);
  for (size_t i = 0; i < powers.size(); ++i) {
    const int row = static_cast<int>(i) / PER_ROW;
    const int colInRow = static_cast<int>(i) % PER_ROW;
    const engine::Vec2 at{(colInRow == 0 ? -1.f : 1.f) * CONTENT_WIDTH * 0.25f,
                          contentHeight * 0.5f - ROW_HEIGHT * (static_cast<float>(row) + 0.5f)};
    ShootCollection* item = ShootCollection::Create(d->mCollectionLayer, static_cast<int>(i), at);
    item->SetPower(powers[i]);
    d->items.push_back(item);
  }
  return d;
}

void DialogCollectionShoot::Start() {
  engine::E().scheduler().EndOfFrame(this, [this] { DialogEntrance::Enter(panel, {}, backdrop, ENTER_SECONDS); });
}

void DialogCollectionShoot::OnClose() {
  AudioManager::Instance().PlayClick();
  // Leaves the dialog layer before the callback runs, so the callback no longer finds this dialog
  // there. Destroy comes last because gameCallback is read from this component.
  node()->SetParent(node()->Root(), true);
  if (gameCallback) gameCallback->OnDialogClosed();
  node()->Destroy();
}
