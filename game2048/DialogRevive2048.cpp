/*
 * Runs a timed offer to continue the game. OnShow sets the price and resets the clock, and Update
 * drains the ring, ticks the number and gives up when time runs out. A coin payment revives at
 * once, a finished video after a short delay; both go through Revive. isReviving stops the clock
 * and the buttons while a video reward is pending, and done_ makes sure that either OnRevived or
 * OnGiveUp is reported, and only once.
 */
#include "game2048/DialogRevive2048.h"

#include <cmath>
#include <string>

#include "dialogs/DialogEntrance.h"
#include "dialogs/IGameCallback.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "game2048/Dialog2048Parts.h"
#include "game2048/QuarterRing2048.h"
#include "game2048/Reward2048Config.h"
#include "profile/UserData.h"
#include "services/AudioManager.h"
#include "ui/MessageDialog.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

constexpr const char* kRingSprite = "Images/drop2048/ring";
constexpr float kRingY = 160.f;
constexpr float kRingSize = 380.f;
constexpr float kRingTrackAlpha = 0.25f;
constexpr float kCountFont = 150.f;
constexpr float kButtonsY = -230.f;
constexpr float kButtonGapX = 210.f;
constexpr float kGiveUpY = -420.f;
constexpr engine::Vec2 kGiveUpSize{420.f, 110.f};
constexpr float kPriceFont = 56.f;

}  // namespace

DialogRevive2048* DialogRevive2048::Create(engine::Node* dialogLayer, IGameCallback* cb) {
  DialogParts::Frame frame = Dialog2048Parts::Build(dialogLayer, NODE_NAME, TITLE, PANEL_SIZE, {});
  auto* d = frame.root->AddComponent<DialogRevive2048>();
  d->gameCallback = cb;
  d->panel = frame.panel;
  d->backdrop = frame.backdrop;
  engine::Node* p = frame.panel;

  engine::Image* track = ui::AddImage(p, "progressTrack", ui::sprites::kCircle, {0.f, kRingY}, {kRingSize, kRingSize});
  track->SetColor(engine::Color(1.f, 1.f, 1.f, kRingTrackAlpha));
  d->progressImage = QuarterRing2048::Create(p, "progressImage", kRingSprite, {0.f, kRingY}, kRingSize, ui::palette::kGold);
  d->countDownText = ui::AddLabel(p, "countDownText", "", kCountFont, {0.f, kRingY}, {kRingSize, kRingSize});

  // Despite the name, nothing is halved: this is the full size of each of the two side-by-side
  // buttons.
  const engine::Vec2 half = Dialog2048Parts::BUTTON_SIZE;
  engine::Button* coin = ui::AddButton(p, USE_COIN_NAME, ui::ButtonStyle::Green, {-kButtonGapX, kButtonsY}, half, "",
                                       [d] { d->OnClickUseCoin(); });
  d->btnUseCoin = coin->node();
  d->revivePrice = Dialog2048Parts::AddCoinAmount(coin->node(), "revivePrice", {-20.f, 0.f}, kPriceFont);
  engine::Button* watch = ui::AddButton(p, WATCH_NAME, ui::ButtonStyle::Orange, {kButtonGapX, kButtonsY}, half,
                                        WATCH_TEXT, [d] { d->OnClickWatch(); }, ui::sprites::kIconPlay);
  d->btnWatch = watch->node();
  engine::Button* giveUp = ui::AddButton(p, GIVE_UP_NAME, ui::ButtonStyle::Red, {0.f, kGiveUpY}, kGiveUpSize,
                                         GIVE_UP_TEXT, [d] { d->OnGiveUp(); });
  d->btnGiveUp = giveUp->node();
  d->messageDialog = MessageDialog::Create(frame.root);
  return d;
}

void DialogRevive2048::Start() { DialogEntrance::Enter(panel, {}, backdrop, Dialog2048Parts::ENTER_SECONDS); }

void DialogRevive2048::OnShow(int reviveTimeAd, int reviveTimeCoin) {
  // Revives by video and by coins count alike: one of the first and two of the second ask for the
  // price of 3.
  coinNeed = Reward2048Config::RevivePrice(reviveTimeAd + reviveTimeCoin);
  if (revivePrice) revivePrice->SetText(Dialog2048Parts::PRICE_PREFIX + std::to_string(coinNeed));
  timeLeft = REVIVE_SECONDS;
  // Starting at 8 keeps the first second quiet: 7.98 rounds up to 8, which is already shown, so
  // the first pop and tick come at 7.
  shownSeconds_ = static_cast<int>(REVIVE_SECONDS);
  if (countDownText) countDownText->SetText(std::to_string(shownSeconds_));
  if (btnGiveUp) {
    // Hidden and out of reach of taps until the countdown shows it.
    btnGiveUp->SetScale(0.f);
    btnGiveUp->SetAlpha(0.f);
    btnGiveUp->SetActive(false);
  }
  if (progressImage) progressImage->SetFillAmount(1.f);
}

void DialogRevive2048::Update(float deltaTime) {
  // Freezes the clock during the reward delay; otherwise it could run out and give up after the
  // video was earned.
  if (isReviving || done_) return;
  timeLeft -= deltaTime;
  if (timeLeft <= 0.f) {
    OnGiveUp();
    return;
  }
  // Rounded up, so 3.2 s left shows 4 and the 1 stays until the end. A 0 is not shown, because the
  // check above has already given up.
  const int whole = static_cast<int>(std::ceil(timeLeft));
  if (whole != shownSeconds_) {
    shownSeconds_ = whole;
    if (countDownText) {
      countDownText->SetText(std::to_string(whole));
      engine::Node* n = countDownText->node();
      // Stops a pop still running on the label, so two tweens do not pull at the same scale.
      engine::Tweens::KillTarget(n);
      n->SetScale(0.f);
      engine::Tweens::Scale(n, 1.f, COUNT_POP_SECONDS).SetEase(engine::Ease::OutBack);
    }
    AudioManager::Instance().PlayClock();
    if (whole == GIVE_UP_SHOWN_AT && btnGiveUp) {
      btnGiveUp->SetActive(true);
      // The scale jumps back to full size, and only the alpha is animated.
      btnGiveUp->SetScale(1.f);
      engine::Tweens::Fade(btnGiveUp, 1.f, GIVE_UP_FADE_SECONDS);
    }
  }
  // With 6 of the 8 seconds left the ring is 0.75 full.
  if (progressImage) progressImage->SetFillAmount(timeLeft / REVIVE_SECONDS);
}

void DialogRevive2048::OnClickUseCoin() {
  if (isReviving || done_) return;
  if (UserData::UseCoin(static_cast<int>(coinNeed))) {
    Revive(true);
    return;
  }
  AudioManager::Instance().PlayClick();
  if (messageDialog) messageDialog->ShowMessage(Dialog2048Parts::NOT_ENOUGH_COINS);
}

void DialogRevive2048::OnClickWatch() {
  if (isReviving || done_) return;
  DialogParts::WatchVideo(this, messageDialog);
}

void DialogRevive2048::OnAdComplete() {
  // canClick has no counterpart here: only done_ is tested, so a video that finishes after the
  // dialog has ended is ignored.
  if (done_) return;
  isReviving = true;
  engine::Tweens::DelayedCall(this, Dialog2048Parts::REWARD_DELAY, [this] { Revive(false); });
}

// Tests done_ but not isReviving, which is already true when the video path arrives here.
void DialogRevive2048::Revive(bool useCoin) {
  if (done_) return;
  // Set before the callback, so a call back into Revive or OnGiveUp returns at once.
  done_ = true;
  if (gameCallback) gameCallback->OnRevived(useCoin);
  node()->Destroy();
}

// Serves both the button and the timeout, so the click sound plays for either.
void DialogRevive2048::OnGiveUp() {
  if (isReviving || done_) return;
  done_ = true;
  AudioManager::Instance().PlayClick();
  if (gameCallback) gameCallback->OnGiveUp();
  node()->Destroy();
}
