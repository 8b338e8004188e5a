/*
 * Presents a coin prize for one block, with a larger prize for a video. Create builds the panel
 * with empty texts, OnShow fills in the block, the title and both amounts, and Start brings the
 * panel in and later lights the glow. Claim and video pay through GiveCoinBonus, while the close
 * button only reports OnDialogClosed. Each of these exits clears canClick first, so just one of
 * them can take effect.
 */
#include "game2048/DialogScoreBonus2048.h"

#include <string>

#include "dialogs/DialogEntrance.h"
#include "dialogs/IGameCallback.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "engine/views/ParticleBurst.h"
#include "game2048/Dialog2048Parts.h"
#include "game2048/NumberDrop.h"
#include "game2048/Reward2048Config.h"
#include "game2048/core/Powers.h"
#include "services/AudioManager.h"
#include "ui/MessageDialog.h"
#include "ui/ParticlePresets.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

constexpr float kContentY = 140.f;
constexpr float kBlockSize = 260.f;
constexpr float kGlowSize = 560.f;
constexpr float kButtonsY = -250.f;
constexpr float kButtonGapX = 210.f;
constexpr float kAmountY = -110.f;
constexpr float kAmountFont = 60.f;

}  // namespace

DialogScoreBonus2048* DialogScoreBonus2048::Create(engine::Node* dialogLayer, IGameCallback* cb) {
  DialogScoreBonus2048* d = nullptr;
  // Build returns the root the component is added to, so the real close handler cannot exist yet;
  // a placeholder is passed and swapped out below.
  DialogParts::Frame frame = Dialog2048Parts::Build(dialogLayer, NODE_NAME, "", PANEL_SIZE, [] {});
  d = frame.root->AddComponent<DialogScoreBonus2048>();
  frame.close->RemoveAllListeners();
  frame.close->AddOnClick([d] { d->OnGiveUp(); });
  d->gameCallback = cb;
  d->panel = frame.panel;
  d->backdrop = frame.backdrop;
  d->titleText = frame.title;
  engine::Node* p = frame.panel;

  engine::Image* glow = ui::AddImage(p, "bonusEffect", ui::sprites::kGlow, {0.f, kContentY}, {kGlowSize, kGlowSize});
  glow->SetColor(ui::palette::kGold);
  d->bonusEffect = glow->node();
  // Off until the delayed call in Start, which also restarts the sparkle beneath it.
  d->bonusEffect->SetActive(false);
  engine::Node* sparks = ui::AddNode(glow->node(), "Sparkle");
  sparks->AddComponent<engine::ParticleBurst>(ui::particles::CoinSparkle());
  d->contentLayer = ui::AddNode(p, "contentLayer", {0.f, kContentY}, {kBlockSize, kBlockSize});

  // Only this amount hands back its icon, so both payouts, the video one included, start from the
  // icon on the left.
  d->coinAddTextDefault = Dialog2048Parts::AddCoinAmount(p, "coinAddTextDefault", {-kButtonGapX, kAmountY}, kAmountFont,
                                                        &d->coinIcon);
  d->coinAddTextBonus = Dialog2048Parts::AddCoinAmount(p, "coinAddTextBonus", {kButtonGapX, kAmountY}, kAmountFont);
  engine::Button* def = ui::AddButton(p, DEFAULT_NAME, ui::ButtonStyle::Green, {-kButtonGapX, kButtonsY},
                                      Dialog2048Parts::BUTTON_SIZE, "Claim", [d] { d->OnClickDefault(); });
  engine::Button* watch = ui::AddButton(p, WATCH_NAME, ui::ButtonStyle::Orange, {kButtonGapX, kButtonsY},
                                        Dialog2048Parts::BUTTON_SIZE, "Claim \xC3\x97" "5", [d] { d->OnClickWatch(); },
                                        ui::sprites::kIconPlay);
  ButtonShine::AddMask(def, SHINE.line1From);
  ButtonShine::AddMask(watch, SHINE.line1From);
  d->btnDefault = def->node();
  d->btnWatch = watch->node();
  d->messageDialog = MessageDialog::Create(frame.root);
  return d;
}

void DialogScoreBonus2048::Start() {
  DialogEntrance::Enter(panel, {}, backdrop, Dialog2048Parts::ENTER_SECONDS);
  // Holds the glow and its sound back for half a second while the panel enters.
  engine::Tweens::DelayedCall(this, EFFECT_DELAY, [this] {
    if (bonusEffect) {
      bonusEffect->SetActive(true);
      // Plays the burst from its beginning now that the glow is visible.
      if (auto* fx = bonusEffect->GetComponentInChildren<engine::ParticleBurst>()) fx->Restart();
    }
    AudioManager::Instance().PlayScoreBonus();
  });
}

void DialogScoreBonus2048::OnShow(int power) {
  powerGet = power;
  if (titleText) titleText->SetText(TITLE_PREFIX + std::to_string(game2048::NumberOf(power)) + TITLE_SUFFIX);
  if (contentLayer) {
    // Clears the block of an earlier call, so showing the dialog again does not stack two blocks.
    contentLayer->DestroyChildren();
    // The block takes its size from the layer, which Create made 260 wide.
    NumberDrop* block = NumberDrop::Create(contentLayer, "NumberBlock", contentLayer->size().x);
    block->InitBlock(power, 0, -1, game2048::BlockStatus::ON_BOARD);
  }
  coinAddBonus = Reward2048Config::ScoreBonusCoins(power);
  coinAddDefault = Reward2048Config::ScoreBonusDefaultCoins(power);
  if (coinAddTextDefault) coinAddTextDefault->SetText(Dialog2048Parts::REWARD_PREFIX + std::to_string(coinAddDefault));
  if (coinAddTextBonus) coinAddTextBonus->SetText(Dialog2048Parts::REWARD_PREFIX + std::to_string(coinAddBonus));
  ButtonShine::Play(btnDefault, SHINE);
  ButtonShine::Play(btnWatch, SHINE);
}

void DialogScoreBonus2048::OnClickDefault() {
  if (!canClick) return;
  canClick = false;
  // The icon's position is read before the node is destroyed. Without an icon the coins start from
  // the zero position. The last argument is true for this plain claim and false after a video.
  if (gameCallback)
    gameCallback->GiveCoinBonus(coinIcon ? coinIcon->WorldPosition() : engine::Vec2{}, coinAddDefault, true);
  node()->Destroy();
}

void DialogScoreBonus2048::OnClickWatch() {
  if (!canClick) return;
  // Leaves canClick set, because OnAdComplete pays only while it is true.
  DialogParts::WatchVideo(this, messageDialog);
}

void DialogScoreBonus2048::OnAdComplete() {
  if (!canClick) return;
  // Closes the other two exits during the delay, so the smaller prize cannot be taken as well and
  // the dialog stays alive until the larger one is paid.
  canClick = false;
  engine::Tweens::DelayedCall(this, Dialog2048Parts::REWARD_DELAY, [this] {
    if (gameCallback)
      gameCallback->GiveCoinBonus(coinIcon ? coinIcon->WorldPosition() : engine::Vec2{}, coinAddBonus, false);
    node()->Destroy();
  });
}

void DialogScoreBonus2048::OnGiveUp() {
  if (!canClick) return;
  canClick = false;
  AudioManager::Instance().PlayClick();
  // Off the dialog layer first, so the opener counts it gone.
  node()->SetParent(node()->Root(), false);
  // Sent only on this path; the two claims report through GiveCoinBonus instead.
  if (gameCallback) gameCallback->OnDialogClosed();
  node()->Destroy();
}
