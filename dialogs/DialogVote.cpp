/*
 * Asks the player for a rating and closes itself whichever button is pressed. Create builds the
 * whole dialog and stores the nodes that Start needs; Start then brings the panel in and sets off
 * the shine after a delay. Both buttons end in OnClickClose, which destroys the root node and the
 * dialog with it.
 */
#include "dialogs/DialogVote.h"

#include "dialogs/DialogEntrance.h"
#include "dialogs/DialogParts.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "services/AudioManager.h"
#include "services/CommonUtils.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

DialogVote* DialogVote::Create(engine::Node* dialogLayer, std::string name) {
  // No close handler is passed, because the component it must call can only be added once the
  // frame's root exists; it is attached below.
  DialogParts::Frame frame = DialogParts::BuildFrame(dialogLayer, std::move(name), REST_POSITION, PANEL_SIZE, TITLE, {});
  auto* dialog = frame.root->AddComponent<DialogVote>();
  dialog->panel = frame.panel;
  dialog->backdrop = frame.backdrop;
  frame.close->AddOnClick([dialog] { dialog->OnClickClose(); });
  engine::Node* p = frame.panel;

  ui::AddImage(p, PICTURE_NAME, DialogParts::SPRITE_RATE_HEART, {0.f, PICTURE_Y}, PICTURE_SIZE)->SetPreserveAspect(true);
  const float starsWidth = STARS * STAR_SIZE + (STARS - 1) * STAR_GAP;
  for (int i = 0; i < STARS; ++i) {
    // Centres the row on x 0: the width is 5 * 96 + 4 * 14 = 536, so the first star sits at -268 +
    // 48 = -220 and the rest follow at steps of 110 up to 220.
    const float x = -starsWidth * 0.5f + STAR_SIZE * 0.5f + static_cast<float>(i) * (STAR_SIZE + STAR_GAP);
    engine::Image* star = ui::AddImage(p, STAR_PREFIX + std::to_string(i + 1), ui::sprites::kIconRate, {x, STARS_Y},
                                       {STAR_SIZE, STAR_SIZE});
    star->SetPreserveAspect(true);
    star->SetColor(ui::palette::kGold);
  }
  ui::AddLabel(p, MESSAGE_NAME, MESSAGE, ui::palette::kTextBody, {0.f, MESSAGE_Y},
               {PANEL_SIZE.x, 2.5f * ui::palette::kTextBody}, ui::palette::kNightTextSecondary);

  engine::Button* rate = ui::AddButton(p, RATE_NAME, ui::ButtonStyle::Green, {0.f, RATE_Y}, RATE_SIZE, RATE_TEXT,
                                       [dialog] { dialog->OnClickRate(); });
  ButtonShine::AddMask(rate, SHINE.line1From);
  dialog->btnVote = rate->node();
  return dialog;
}

void DialogVote::Start() {
  DialogEntrance::Enter(panel, REST_POSITION, backdrop);
  engine::Tweens::DelayedCall(this, SHINE_DELAY, [this] { ButtonShine::Play(btnVote, SHINE); });
}

void DialogVote::OnClickRate() {
  // The store page records the vote.
  CommonUtils::GoToStore();
  OnClickClose();
}

void DialogVote::OnClickClose() {
  AudioManager::Instance().PlayClick();
  node()->Destroy();
}
