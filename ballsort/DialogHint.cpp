/*
 * Builds the hint offer on a dialog layer and runs it from the video button to the hint playback.
 * Pressing the button shows a rewarded ad with the dialog itself as the callback. When the reward
 * comes, a flag locks both buttons, and after a short delay the controller starts the hint and the
 * dialog destroys itself. Nothing here clears the flag, so an earned reward ends the dialog.
 */
#include "ballsort/DialogHint.h"

#include "ballsort/GameBallSortController.h"
#include "dialogs/DialogEntrance.h"
#include "dialogs/DialogParts.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "ui/LayoutUtils.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

DialogHint* DialogHint::Create(engine::Node* dialogLayer, GameBallSortController* controller, std::string name) {
  DialogParts::Frame frame = DialogParts::BuildFrame(dialogLayer, std::move(name), REST_POSITION, PANEL_SIZE, TITLE, {});
  auto* dialog = frame.root->AddComponent<DialogHint>();
  dialog->panel = frame.panel;
  dialog->backdrop = frame.backdrop;
  dialog->controller_ = controller;
  frame.close->AddOnClick([dialog] { dialog->OnClickClose(); });
  engine::Node* p = frame.panel;

  // The hint's own icon on a blue disc, as the screen's hint button shows it.
  engine::Image* disc = ui::AddImage(p, PICTURE_NAME, ui::sprites::kCircle, {0.f, PICTURE_Y},
                                     {PICTURE_SIZE, PICTURE_SIZE});
  disc->SetColor(ui::palette::kBlue);
  // 170 * 0.6 makes the icon 102 units a side.
  const float iconSide = PICTURE_SIZE * PICTURE_ICON_SHARE;
  ui::AddImage(disc->node(), "Icon", ui::sprites::kIconHint, {}, {iconSide, iconSide})->SetPreserveAspect(true);

  ui::AddLabel(p, MESSAGE_NAME, MESSAGE, ui::palette::kTextBody, {0.f, MESSAGE_Y}, MESSAGE_SIZE,
               ui::palette::kNightTextSecondary);

  engine::Button* show = ui::AddButton(p, SHOW_HINT_NAME, ui::ButtonStyle::Orange, {0.f, SHOW_HINT_Y}, SHOW_HINT_SIZE,
                                       BUTTON_TEXT, [dialog] { dialog->OnClickShowHint(); },
                                       DialogParts::SPRITE_AD_VIDEO);
  dialog->btnShowHint = show->node();
  // The caption is found under its stock name and then renamed, so later lookups must use
  // BUTTON_TEXT_NAME. Without such a child btnText stays null.
  if (engine::Node* text = dialog->btnShowHint->FindChild("Text")) {
    text->SetName(BUTTON_TEXT_NAME);
    dialog->btnText = text->GetComponent<engine::Label>();
  }
  ButtonShine::AddMask(show, SHINE.line1From);
  return dialog;
}

void DialogHint::Start() {
  DialogEntrance::Enter(panel, REST_POSITION, backdrop);
  engine::Tweens::DelayedCall(this, SHINE_DELAY, [this] { ButtonShine::Play(btnShowHint, SHINE); });
}

void DialogHint::OnClickShowHint() {
  if (givingRewards) return;
  if (!AdsManager::IsRewardedAdReady()) {
    // With no controller the press passes without a message.
    if (GameBallSortController* c = Controller()) c->ShowMessage(ADS_NOT_READY);
    return;
  }
  AdsManager::ShowRewardedAd(this);
}

void DialogHint::OnAdComplete() {
  // Set before the delay starts: during that half second both click handlers return at once, so
  // the earned hint can't be closed away or a second video started.
  givingRewards = true;
  engine::Tweens::DelayedCall(this, REWARD_DELAY, [this] {
    // The dialog goes even when there is no controller to play the hint.
    if (GameBallSortController* c = Controller()) c->ShowLevelHint();
    node()->Destroy();
  });
}

void DialogHint::OnClickClose() {
  // The playback has been earned: the dialog leaves by itself when it starts.
  if (givingRewards) return;
  AudioManager::Instance().PlayClick();
  node()->Destroy();
}
