/*
 * Offers coins for a rewarded video and pays them through the scene. Create builds the nodes,
 * OnShow supplies the callback that pays, and Start plays the entrance and fills in the amount.
 * OnClickWatch passes the dialog itself to AdsManager as the receiver; OnAdComplete then sets
 * givingReward, which shuts both buttons until the delayed payout runs and the dialog is
 * destroyed. Without a callback the dialog still goes, but nothing is paid.
 */
#include "dialogs/DialogWatchAd.h"

#include "dialogs/DialogEntrance.h"
#include "dialogs/DialogParts.h"
#include "dialogs/IGameCallback.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "profile/GameConfig.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "ui/BorderAnimationSc.h"
#include "ui/MessageDialog.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

// The frame inside the border is a darker well, so the gold reads well.
constexpr engine::Color kFrameTint = engine::Color::FromHex(0x9AA4E0);
constexpr float kCountLeftShare = 0.02f;

}  // namespace

DialogWatchAd* DialogWatchAd::Create(engine::Node* dialogLayer, std::string name) {
  DialogParts::Frame frame = DialogParts::BuildFrame(dialogLayer, std::move(name), REST_POSITION, PANEL_SIZE, TITLE, {});
  auto* dialog = frame.root->AddComponent<DialogWatchAd>();
  dialog->panel = frame.panel;
  dialog->backdrop = frame.backdrop;
  frame.close->AddOnClick([dialog] { dialog->OnClickClose(); });
  engine::Node* p = frame.panel;

  ui::AddLabel(p, MESSAGE_NAME, MESSAGE, ui::palette::kTextBody, {0.f, MESSAGE_Y},
               {PANEL_SIZE.x, ui::palette::kTextBody * 1.5f}, ui::palette::kNightTextSecondary);

  engine::Image* well = DialogParts::AddSliced(p, REWARD_FRAME_NAME, DialogParts::SPRITE_ROW, {0.f, FRAME_Y}, FRAME_SIZE,
                                               DialogParts::ROW_CORNER, FRAME_CORNER_SCALE);
  well->SetColor(kFrameTint);
  BorderAnimationSc::Create(well->node(), BORDER_NAME, {}, FRAME_SIZE, BORDER_THICKNESS, ui::palette::kGold);
  ui::AddImage(well->node(), GEM_NAME, ui::sprites::kGem, {GEM_X, 0.f}, {GEM_SIZE, GEM_SIZE})->SetPreserveAspect(true);
  // The amount fills the space right of the gem. The gem ends at -120 + 70 = -50 and the gap is
  // 540 * 0.02 = 10.8, so the label starts at -39.2, is 270 + 39.2 = 309.2 wide and is centred at
  // 115.4.
  const float countLeft = GEM_X + GEM_SIZE * 0.5f + FRAME_SIZE.x * kCountLeftShare;
  const float countWidth = FRAME_SIZE.x * 0.5f - countLeft;
  dialog->countLabel = DialogParts::AddLeftLabel(well->node(), COUNT_LABEL_NAME, "", COUNT_FONT_SIZE,
                                                 {countLeft + countWidth * 0.5f, 0.f},
                                                 {countWidth, COUNT_FONT_SIZE * 1.4f}, ui::palette::kGold);

  engine::Button* watch = ui::AddButton(p, WATCH_NAME, ui::ButtonStyle::Orange, {0.f, WATCH_Y}, WATCH_SIZE, WATCH_TEXT,
                                        [dialog] { dialog->OnClickWatch(); }, DialogParts::SPRITE_AD_VIDEO);
  dialog->btnWatch = watch->node();
  // The icon is found by name among the button's children; if it is absent, iconAd stays null and
  // the shake is skipped while the shine still plays.
  if (engine::Node* icon = dialog->btnWatch->FindChild("Icon")) {
    icon->SetName(ICON_AD_NAME);
    dialog->iconAd = icon;
  }
  ButtonShine::AddMask(watch, SHINE.line1From);

  dialog->messageDialog = MessageDialog::Create(frame.root);
  return dialog;
}

void DialogWatchAd::Start() {
  DialogEntrance::Enter(panel, REST_POSITION, backdrop);
  // The text uses the same constant as the payout, so the promise and the sum paid stay equal.
  if (countLabel) countLabel->SetText(COUNT_PREFIX + std::to_string(GameConfig::RV_COIN_REWARD));
  StartButtonAnimationLater();
}

void DialogWatchAd::OnShow(IGameCallback* cb) {
  dialogCb = cb;
  StartButtonAnimationLater();
}

void DialogWatchAd::StartButtonAnimationLater() {
  engine::Tweens::DelayedCall(this, BUTTON_ANIMATION_DELAY, [this] { StartButtonAnimation(); });
}

void DialogWatchAd::StartButtonAnimation() {
  // Opening calls for the animation twice (the start and OnShow); each call starts it over,
  // so the strips and the icon never run two loops at once.
  ButtonShine::Play(btnWatch, SHINE);
  if (!iconAd) return;
  // The old loop is killed before the new one is made, and the rotation is zeroed because a shake
  // cut short could leave the icon tilted. SetTarget below is what lets this call find the
  // sequence.
  engine::Tweens::KillTarget(iconAd);
  iconAd->SetRotation(0.f);
  engine::Sequence& shake = engine::Tweens::Sequence();
  shake.SetTarget(iconAd);
  shake.AppendInterval(ICON_REST_SECONDS);
  shake.Append(engine::Tweens::PunchRotation(iconAd, ICON_SHAKE_DEGREES, ICON_SHAKE_SECONDS, ICON_SHAKE_VIBRATO));
  // One round lasts 1 + 1.2 = 2.2 seconds and repeats until the icon's tweens are killed.
  shake.SetLoops(-1, engine::LoopType::Restart);
}

void DialogWatchAd::OnClickWatch() {
  if (givingReward) return;
  if (AdsManager::IsRewardedAdReady()) {
    AdsManager::ShowRewardedAd(this);
    return;
  }
  if (messageDialog) messageDialog->ShowMessage(ADS_NOT_READY);
}

void DialogWatchAd::OnAdComplete() {
  // Set at once, not in the delayed call, so neither a second video nor Close can get in during
  // the 0.5 second wait.
  givingReward = true;
  engine::Tweens::DelayedCall(this, REWARD_DELAY, [this] {
    if (dialogCb) dialogCb->GiveCoinBonus(engine::Vec2{}, GameConfig::RV_COIN_REWARD, false);
    node()->Destroy();
  });
}

void DialogWatchAd::OnClickClose() {
  // A reward being paid is not given up: the dialog leaves by itself once the payout starts.
  if (givingReward) return;
  AudioManager::Instance().PlayClick();
  node()->Destroy();
}
