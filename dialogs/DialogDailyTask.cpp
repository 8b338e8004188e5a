/*
 * Builds the daily task dialog and keeps its list, its coin message and the scene in step. Create
 * assembles the node tree and fills in the fields the other methods rely on; Start then slides the
 * panel in and sets a timer for the first glide. A collected reward arrives through OnGetReward,
 * which replays the message, redraws the rows and sets the same timer again. The ready row is
 * looked up when the timer fires, so the glide goes by the task states of that moment. The scene
 * hears of rewards and of closing through dialogCb, which may be null.
 */
#include "dialogs/DialogDailyTask.h"

#include <algorithm>

#include "dialogs/DailyTaskItem.h"
#include "dialogs/DialogEntrance.h"
#include "dialogs/DialogParts.h"
#include "dialogs/IGameCallback.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "engine/views/ParticleBurst.h"
#include "engine/views/ScrollView.h"
#include "profile/DailyTaskUtils.h"
#include "services/AudioManager.h"
#include "ui/MessageDialog.h"
#include "ui/Palette.h"
#include "ui/ParticlePresets.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

}  // namespace

DialogDailyTask* DialogDailyTask::Create(engine::Node* dialogLayer, IGameCallback* cb, std::string name) {
  DialogParts::Frame frame =
      DialogParts::BuildFrame(dialogLayer, std::move(name), REST_POSITION, PANEL_SIZE, TITLE, {});
  auto* dialog = frame.root->AddComponent<DialogDailyTask>();
  dialog->panel = frame.panel;
  dialog->backdrop = frame.backdrop;
  dialog->dialogCb = cb;
  frame.close->AddOnClick([dialog] { dialog->OnClickClose(); });

  const std::vector<int32_t> ids = DailyTaskUtils::GetAllTaskIDs();
  const float contentHeight = ROW_PITCH * static_cast<float>(ids.size());
  // The viewport is derived from the row count so that SCROLL_RANGE is the real travel: five rows
  // are 5 x 190 = 950 long, which leaves 950 - 345 = 605 in view. The max keeps at least one row's
  // height for a very short table (two rows would give 380 - 345 = 35).
  const float viewHeight = std::max(ROW_PITCH, contentHeight - SCROLL_RANGE);
  engine::Node* list = ui::AddNode(frame.panel, LIST_NAME, {0.f, LIST_TOP - viewHeight * 0.5f}, {LIST_WIDTH, viewHeight});
  dialog->scrollView = list->AddComponent<engine::ScrollView>();
  engine::Node* content = ui::AddNode(list, CONTENT_NAME, {}, {LIST_WIDTH, contentHeight});
  dialog->scrollView->SetContent(content);
  dialog->scrollView->SetNormalizedPosition(1.f);

  for (size_t i = 0; i < ids.size(); ++i) {
    // Rows are laid out downwards from the content's top edge, measured from its centre: of five
    // rows the first sits at 475 - 95 = 380 and the last at 475 - 855 = -380.
    const float y = contentHeight * 0.5f - ROW_PITCH * (static_cast<float>(i) + 0.5f);
    DailyTaskItem* item =
        DailyTaskItem::Create(content, ITEM_PREFIX + std::to_string(i), {0.f, y}, dialog);
    item->SetTid(ids[i]);
    // Kept in row order: FirstReadyIndex returns a place in this vector and ScrollPositionFor
    // takes it as the row's number.
    dialog->items.push_back(item);
  }

  // Drawn over the rows (and not pressable, so the rows beneath still take presses).
  engine::Node* bottomFade = ui::AddImage(frame.panel, LIST_FADE_NAME, DialogParts::SPRITE_LIST_FADE,
                                          {0.f, LIST_TOP - viewHeight + LIST_FADE_HEIGHT * 0.5f},
                                          {LIST_WIDTH, LIST_FADE_HEIGHT})
                                 ->node();
  engine::Node* topFade = ui::AddImage(frame.panel, LIST_TOP_FADE_NAME, DialogParts::SPRITE_LIST_FADE,
                                       {0.f, LIST_TOP - LIST_FADE_HEIGHT * 0.5f}, {LIST_WIDTH, LIST_FADE_HEIGHT})
                              ->node();
  // The same sprite serves both edges, turned over for the upper one.
  topFade->SetRotation(180.f);
  // Each fade shows only while there is more of the list beyond its edge.
  const float range = dialog->scrollView->ScrollRange();
  // Weak references, because the callback is stored in the scroll view and must not touch a fade
  // node that is already gone.
  const engine::WeakRef<engine::Node> bottomRef(bottomFade), topRef(topFade);
  // Position 1 is the top, so position x range is the length hidden below and (1 - position) x
  // range the length hidden above. A fade thins out over the last 56 units: at position 0.1 of a
  // 345 range the bottom one gets 34.5 / 56 = 0.62, while the top one is clamped to 1.
  const auto showFades = [bottomRef, topRef, range](float position) {
    const auto share = [](float beyond) { return std::clamp(beyond / LIST_FADE_HEIGHT, 0.f, 1.f); };
    if (engine::Node* f = bottomRef.get()) f->SetAlpha(share(position * range));
    if (engine::Node* f = topRef.get()) f->SetAlpha(share((1.f - position) * range));
  };
  // Drawn once by hand, since the list was put at its top before the callback was attached.
  showFades(dialog->scrollView->normalizedPosition());
  dialog->scrollView->onValueChanged = showFades;

  // The coin message: a coin and the amount won, over its sparkle.
  dialog->coinEffect = ui::AddNode(frame.panel, COIN_EFFECT_NAME, {0.f, COIN_MESSAGE_Y})
                           ->AddComponent<engine::ParticleBurst>(ui::particles::CoinSparkle());
  engine::Node* message = ui::AddNode(frame.panel, COIN_MESSAGE_NAME, {0.f, COIN_MESSAGE_Y},
                                      {PANEL_SIZE.x, COIN_MESSAGE_FONT_SIZE * 1.5f});
  const float coinX = -COIN_MESSAGE_COIN_SIZE;
  ui::AddImage(message, "Coin", ui::sprites::kCoin, {coinX, 0.f}, {COIN_MESSAGE_COIN_SIZE, COIN_MESSAGE_COIN_SIZE})
      ->SetPreserveAspect(true);
  // The coin is centred at -96, so its right edge is at -48 and the text starts just past it, at
  // -96 + 57.6 = -38.4. The text box runs on to the panel's right edge, hence its width of 500 +
  // 38.4 = 538.4.
  const float textLeft = coinX + COIN_MESSAGE_COIN_SIZE * 0.6f;
  const float textWidth = PANEL_SIZE.x * 0.5f - textLeft;
  dialog->coinMessageText =
      DialogParts::AddLeftLabel(message, COIN_MESSAGE_TEXT_NAME, "", COIN_MESSAGE_FONT_SIZE,
                                {textLeft + textWidth * 0.5f, 0.f}, {textWidth, COIN_MESSAGE_FONT_SIZE * 1.5f},
                                ui::palette::kGold);
  dialog->coinMessage = message;
  message->SetAlpha(0.f);

  ui::AddLabel(frame.panel, FOOTER_NAME, FOOTER_TEXT, ui::palette::kTextSmall, {0.f, FOOTER_Y},
               {PANEL_SIZE.x, ui::palette::kTextSmall * 1.5f}, ui::palette::kNightTextSecondary);

  dialog->messageDialog = MessageDialog::Create(frame.root);
  return dialog;
}

void DialogDailyTask::Start() {
  DialogEntrance::Enter(panel, REST_POSITION, backdrop);
  if (coinMessage) coinMessage->SetAlpha(0.f);
  // The 0.5 s delay is longer than the 0.25 s entrance, so the list turns once the panel is in
  // place.
  ScrollToFirstReadyLater();
}

int DialogDailyTask::FirstReadyIndex() const {
  for (size_t i = 0; i < items.size(); ++i) {
    if (DailyTaskUtils::GetTaskStatus(items[i]->tid) == DailyTaskStatus::READY) return static_cast<int>(i);
  }
  return -1;
}

// The row's distance from the top as a share of the scroll range, taken from 1. Row 0 gives 1, row
// 1 gives 1 - 190 / 345 = 0.45, and from row 2 on (380 > 345) the share is capped, giving 0, the
// end of the list.
float DialogDailyTask::ScrollPositionFor(int index) {
  return 1.f - std::min(1.f, static_cast<float>(index) * ROW_PITCH / SCROLL_RANGE);
}

void DialogDailyTask::ScrollToFirstReady() {
  const int index = FirstReadyIndex();
  if (index < 0 || !scrollView) return;
  // A glide still under way from an earlier reward would pull against the new one.
  engine::Tweens::KillTarget(scrollView);
  scrollView->TweenNormalizedPosition(ScrollPositionFor(index), SCROLL_SECONDS, true);
}

void DialogDailyTask::ScrollToFirstReadyLater() {
  engine::Tweens::DelayedCall(this, SCROLL_DELAY, [this] { ScrollToFirstReady(); });
}

void DialogDailyTask::OnGetReward(int amount) {
  AudioManager::Instance().PlayBest();
  // The fade of an earlier reward may still be running and would dim the new message, so it is
  // stopped before the alpha is set.
  messageFade_.Kill();
  coinMessage->SetAlpha(1.f);
  coinMessageText->SetText(REWARD_PREFIX + std::to_string(amount));
  coinEffect->Restart();
  engine::Sequence& fade = engine::Tweens::Sequence();
  fade.SetTarget(coinMessage);
  fade.AppendInterval(MESSAGE_HOLD_SECONDS);
  fade.Append(engine::Tweens::Fade(coinMessage, 0.f, MESSAGE_FADE_SECONDS));
  // Kept so that the next reward can stop this one during its second of hold and second of fade.
  messageFade_ = fade;

  // Only the amount is passed in, not the row it came from, so the whole list is redrawn.
  for (DailyTaskItem* item : items) item->Redraw();
  ScrollToFirstReadyLater();
  if (dialogCb) {
    dialogCb->RefreshCoinAmount();
    dialogCb->RefreshDailyProgress();
  }
}

void DialogDailyTask::OnClickClose() {
  AudioManager::Instance().PlayClick();
  // Off the dialog layer first: the scene counts the layer's children to know what is open.
  node()->SetParent(node()->Root(), true);
  if (dialogCb) dialogCb->OnDialogClosed();
  node()->Destroy();
}

void DialogDailyTask::ShowMessage(const std::string& msg) {
  if (messageDialog) messageDialog->ShowMessage(msg);
}
