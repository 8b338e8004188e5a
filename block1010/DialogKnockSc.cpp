/*
 * Offers to knock one tray piece and reports the player's choice to the controller. OnShow stores
 * the tray index, price and game-over state, then either payment path ends in the private DoKnock,
 * which calls the controller and destroys the dialog. Closing takes a separate path that may give
 * up the game. All of these share done_, which lets one outcome through and turns away later
 * clicks and a late video result.
 */
#include "block1010/DialogKnockSc.h"

#include <string>

#include "block1010/Game1010Controller.h"
#include "block1010/Shape1010Sc.h"
#include "block1010/Sprites1010.h"
#include "dialogs/DialogEntrance.h"
#include "dialogs/DialogParts.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "profile/UserData.h"
#include "services/AudioManager.h"
#include "ui/MessageDialog.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

namespace pal = ui::palette;

constexpr float kShapeAreaY = 100.f;
constexpr float kShapeSeat = 460.f;
constexpr engine::Vec2 kHammerAt{250.f, 230.f};
constexpr float kHammerSize = 200.f;
constexpr float kHintY = -190.f;
constexpr float kUsesY = -280.f;
constexpr float kUsesIconSize = 70.f;
constexpr float kButtonsY = -430.f;
constexpr float kButtonGapX = 210.f;
constexpr engine::Vec2 kButtonSize{380.f, 150.f};

AudioManager& Audio() { return AudioManager::Instance(); }

}  // namespace

DialogKnockSc* DialogKnockSc::Create(engine::Node* dialogLayer, Game1010Controller* controller) {
  DialogParts::Frame frame = DialogParts::BuildFrame(dialogLayer, NODE_NAME, REST_POSITION, PANEL_SIZE, TITLE_KNOCK, {});
  auto* d = frame.root->AddComponent<DialogKnockSc>();
  d->controller = controller;
  d->panel = frame.panel;
  d->backdrop = frame.backdrop;
  d->titleText = frame.title;
  frame.close->AddOnClick([d] { d->OnClickClose(); });
  engine::Node* p = frame.panel;
  // Off screen below until Start lifts it.
  p->SetPosition(DialogEntrance::OffScreenBelow(REST_POSITION, PANEL_SIZE.y));

  engine::Node* area = ui::AddNode(p, "shapeArea", {0.f, kShapeAreaY});
  ui::AddImage(area, "Seat", sprites1010::kShapeDisc, SHAPE_POSITION, {kShapeSeat, kShapeSeat});
  d->shapeLayer = ui::AddNode(area, "shapeLayer");
  // Kept as a node, since OnShow animates its alpha and rotation.
  d->hammerImage = ui::AddImage(area, "hammerImage", sprites1010::kHammerTool, kHammerAt, {kHammerSize, kHammerSize})->node();

  ui::AddLabel(p, "Hint", HINT_TEXT, pal::kTextSmall, {0.f, kHintY}, {PANEL_SIZE.x - 80.f, pal::kTextSmall * 1.5f},
               pal::kNightTextSecondary);
  engine::Node* uses = ui::AddNode(p, "Uses", {0.f, kUsesY});
  ui::AddLabel(uses, "Caption", USES_CAPTION, pal::kTextBody, {-110.f, 0.f}, {380.f, pal::kTextBody * 1.5f},
               pal::kNightTextSecondary);
  ui::AddImage(uses, "Icon", sprites1010::kHammer, {130.f, 0.f}, {kUsesIconSize, kUsesIconSize});
  // Left empty here because the number of uses is known only in OnShow.
  d->hammerLeftText = ui::AddLabel(uses, "hammerLeftText", "", pal::kTextBody, {215.f, 0.f}, {120.f, pal::kTextBody * 1.5f},
                                   pal::kGold);

  engine::Button* pay = ui::AddButton(p, USE_STAR_NAME, ui::ButtonStyle::Green, {-kButtonGapX, kButtonsY}, kButtonSize, PRICE_PREFIX,
                                      [d] { d->OnClickUseStar(); }, ui::sprites::kCoin);
  // The price label is the button's own child, found by the name "Text"; OnShow appends the number
  // to the prefix set above.
  d->starNeedText = pay->node()->FindChild("Text")->GetComponent<engine::Label>();
  ui::AddButton(p, WATCH_AD_NAME, ui::ButtonStyle::Orange, {kButtonGapX, kButtonsY}, kButtonSize, WATCH_TEXT,
                [d] { d->OnWatchAd(); }, ui::sprites::kIconPlay);
  d->messageDialog = MessageDialog::Create(frame.root);
  return d;
}

void DialogKnockSc::Start() { DialogEntrance::EnterFromBelow(panel, REST_POSITION, backdrop, ENTER_SECONDS); }

void DialogKnockSc::OnShow(bool gameover, int32_t shapeId, int32_t shapeColor, int32_t index, int32_t price,
                           int32_t hammerLeft) {
  gameOver = gameover;
  shapeIndex = index;
  // The same value is written on the button and later passed to UseCoin, so the player is charged
  // the price shown.
  coinNeed = price;
  if (titleText) titleText->SetText(gameover ? TITLE_GAME_OVER : TITLE_KNOCK);
  if (starNeedText) starNeedText->SetText(PRICE_PREFIX + std::to_string(price));
  if (hammerLeftText) hammerLeftText->SetText(std::to_string(hammerLeft) + USES_SUFFIX);
  if (shapeLayer) {
    // Removes the copy from an earlier OnShow, so pieces do not pile up on the seat.
    shapeLayer->DestroyChildren();
    // A display copy; the tray piece itself is identified to the controller by shapeIndex.
    Shape1010Sc* copy = Shape1010Sc::Create(shapeLayer, nullptr, shapeId, shapeColor, 0);
    copy->node()->SetPosition(SHAPE_POSITION);
    copy->node()->SetScale(SHAPE_SCALE);
    copy->HideRotate();
    copy->HideHammer();
  }
  if (engine::Node* h = hammerImage) {
    // Stops the loop of an earlier OnShow, or two sequences would drive the same node.
    engine::Tweens::KillTarget(h);
    engine::Sequence& tap = engine::Tweens::Sequence().SetTarget(h).SetLoops(-1).SetUpdate(true);
    // Each round ends with the hammer faded out but still turned by 24, so the next has to begin
    // from rotation 0. One round lasts 0.2 + 0.5 + 0.2 + 0.2 = 1.1 seconds.
    tap.AppendCallback([h] {
      h->SetAlpha(0.f);
      h->SetRotation(0.f);
    });
    tap.Append(engine::Tweens::Fade(h, 1.f, HAMMER_FADE_SECONDS));
    tap.Append(engine::Tweens::Rotate(h, HAMMER_SWING, HAMMER_SWING_SECONDS));
    tap.Append(engine::Tweens::Fade(h, 0.f, HAMMER_FADE_SECONDS));
    tap.AppendInterval(HAMMER_PAUSE);
  }
}

void DialogKnockSc::OnClickUseStar() {
  if (done_) return;
  Audio().PlayClick();
  // When UseCoin returns false, done_ stays unset and the dialog stays open, so the player can
  // still take the video or close.
  if (UserData::UseCoin(coinNeed)) {
    DoKnock(true, 0.f);
    return;
  }
  if (messageDialog) messageDialog->ShowMessage(NOT_ENOUGH_COINS);
}

void DialogKnockSc::OnWatchAd() {
  if (done_) return;
  DialogParts::WatchVideo(this, messageDialog);
}

void DialogKnockSc::OnAdComplete() {
  // The dialog may have been settled by coins or by closing since the video was asked for; such a
  // result is dropped.
  if (done_) return;
  DoKnock(false, AD_KNOCK_DELAY);
}

void DialogKnockSc::DoKnock(bool useStar, float delay) {
  // Set before the delay, not after it, so that clicks during the 0.5 seconds following a video
  // can neither pay again nor close the dialog.
  done_ = true;
  // The coin path passes a delay of 0 and runs through the same delayed call, which keeps one
  // order of steps for both payments.
  engine::Tweens::DelayedCall(this, delay, [this, useStar] {
    // Off the dialog layer before the controller looks at what is open.
    node()->SetParent(node()->Root(), true);
    if (controller) controller->DoKnock(useStar, shapeIndex);
    node()->Destroy();
  });
}

void DialogKnockSc::OnClickClose() {
  // Also ignores a close while a paid knock is waiting for its delay.
  if (done_) return;
  done_ = true;
  Audio().PlayClick();
  // Leaves the dialog layer before OnGiveUp, in the same order as DoKnock does before its
  // controller call.
  node()->SetParent(node()->Root(), true);
  // Giving up applies when the dialog opened for lack of moves; otherwise closing just returns to
  // the game.
  if (gameOver && controller) controller->OnGiveUp();
  node()->Destroy();
}
