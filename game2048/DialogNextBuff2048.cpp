/*
 * Offers a look at the next block in exchange for coins or a video. Create builds the panel and
 * wires the buttons. Both ways to pay end in DoRefreshBuff, which stores the purchase, tells the
 * game callback and destroys the dialog, while OnClickClose leaves with nothing bought. canClick
 * is the latch they share: once it is cleared, further clicks and ad results are ignored.
 */
#include "game2048/DialogNextBuff2048.h"

#include "dialogs/DialogEntrance.h"
#include "dialogs/IGameCallback.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "game2048/Dialog2048Parts.h"
#include "game2048/NextBuffStore.h"
#include "game2048/Reward2048Config.h"
#include "profile/UserData.h"
#include "services/AudioManager.h"
#include "ui/MessageDialog.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

constexpr float kFrameY = 110.f;
constexpr float kFrameSize = 220.f;
constexpr float kMessageY = -70.f;
constexpr float kButtonsY = -270.f;
// Offset to each side of the middle, so the two button centres stand 420 apart.
constexpr float kButtonGapX = 210.f;
constexpr float kPriceFont = 56.f;

}  // namespace

DialogNextBuff2048* DialogNextBuff2048::Create(engine::Node* dialogLayer, IGameCallback* cb, std::string name) {
  DialogNextBuff2048* d = nullptr;
  // The close handler needs the component, which can only be added once Build has returned the
  // root. An empty handler goes in here and is replaced just below.
  DialogParts::Frame frame = Dialog2048Parts::Build(dialogLayer, std::move(name), TITLE, PANEL_SIZE, [] {});
  d = frame.root->AddComponent<DialogNextBuff2048>();
  frame.close->RemoveAllListeners();
  frame.close->AddOnClick([d] { d->OnClickClose(); });
  d->gameCallback = cb;
  d->panel = frame.panel;
  d->backdrop = frame.backdrop;
  engine::Node* p = frame.panel;
  ui::AddImage(p, "nextFrameUnknown", "Images/drop2048/next_unknown", {0.f, kFrameY}, {kFrameSize, kFrameSize});
  ui::AddLabel(p, "Message", MESSAGE, ui::palette::kTextBody, {0.f, kMessageY}, {PANEL_SIZE.x - 80.f, 140.f},
               ui::palette::kNightTextSecondary);
  engine::Button* coin = ui::AddButton(p, USE_COIN_NAME, ui::ButtonStyle::Green, {-kButtonGapX, kButtonsY},
                                       Dialog2048Parts::BUTTON_SIZE, "", [d] { d->OnClickUseCoin(); });
  d->btnUseCoin = coin->node();
  d->revivePrice = Dialog2048Parts::AddCoinAmount(coin->node(), "revivePrice", {-20.f, 0.f}, kPriceFont);
  engine::Button* watch = ui::AddButton(p, WATCH_NAME, ui::ButtonStyle::Orange, {kButtonGapX, kButtonsY},
                                        Dialog2048Parts::BUTTON_SIZE, "Free", [d] { d->OnClickWatch(); },
                                        ui::sprites::kIconPlay);
  d->btnWatch = watch->node();
  d->coinNeed = Reward2048Config::PRICE_SHOW_NEXT;
  d->revivePrice->SetText(Dialog2048Parts::PRICE_PREFIX + std::to_string(d->coinNeed));
  d->messageDialog = MessageDialog::Create(frame.root);
  return d;
}

void DialogNextBuff2048::Start() { DialogEntrance::Enter(panel, {}, backdrop, Dialog2048Parts::ENTER_SECONDS); }

void DialogNextBuff2048::OnClickUseCoin() {
  if (!canClick) return;
  // The coins are spent inside this condition, so the canClick test has to come before it.
  if (UserData::UseCoin(coinNeed)) {
    DoRefreshBuff(true);
    return;
  }
  AudioManager::Instance().PlayClick();
  if (messageDialog) messageDialog->ShowMessage(Dialog2048Parts::NOT_ENOUGH_COINS);
}

void DialogNextBuff2048::OnClickWatch() {
  if (!canClick) return;
  // canClick stays true here: OnAdComplete returns when it is false, and clearing it now would
  // lose the reward.
  DialogParts::WatchVideo(this, messageDialog);
}

void DialogNextBuff2048::OnAdComplete() {
  if (!canClick) return;
  // Blocks the coin button during the delay, so the same buff is not also paid for with coins.
  canClick = false;
  engine::Tweens::DelayedCall(this, Dialog2048Parts::REWARD_DELAY, [this] { DoRefreshBuff(false); });
}

void DialogNextBuff2048::DoRefreshBuff(bool useCoin) {
  canClick = false;
  // Stored before the callback, so a game that reads the store in OnRefreshNextBuff finds the new
  // end time.
  NextBuffStore::SetShowNextBuff();
  if (gameCallback) gameCallback->OnRefreshNextBuff(useCoin);
  node()->Destroy();
}

void DialogNextBuff2048::OnClickClose() {
  if (!canClick) return;
  canClick = false;
  AudioManager::Instance().PlayClick();
  // Leaves the dialog layer before the callback, so the layer no longer holds this dialog when
  // OnDialogClosed runs.
  node()->SetParent(node()->Root(), true);
  if (gameCallback) gameCallback->OnDialogClosed();
  node()->Destroy();
}
