/*
 * Offers a coin reward with two ways to take it, and pays it once. Create builds the dialog,
 * OnShow fills in the score and works out both amounts, and Start unlocks the buttons and times
 * the glow and sound. Get pays the default amount at once, while Watch starts a video and the
 * larger amount follows from OnAdComplete. Both paths share canClick, which the first one to pay
 * clears, and both end in Pay, which removes the dialog.
 */
#include "block1010/DialogScoreBonusSc.h"

#include <string>

#include "block1010/core/Reward1010.h"
#include "dialogs/DialogEntrance.h"
#include "dialogs/DialogParts.h"
#include "dialogs/IGameCallback.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "engine/views/ParticleBurst.h"
#include "services/AudioManager.h"
#include "ui/MessageDialog.h"
#include "ui/Palette.h"
#include "ui/ParticlePresets.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

namespace pal = ui::palette;

constexpr float kTitleFont = 96.f;
constexpr float kGlowY = 200.f;
constexpr float kGlowSize = 520.f;
constexpr float kCoinSize = 190.f;
constexpr float kDescY = -40.f;
constexpr engine::Vec2 kDescBox{800.f, 200.f};
constexpr float kAmountY = -250.f;
constexpr float kAmountFont = 60.f;
constexpr float kAmountCoin = 70.f;
constexpr float kButtonsY = -385.f;
constexpr float kButtonGapX = 210.f;
constexpr engine::Vec2 kButtonSize{380.f, 150.f};

// A coin and "+amount" side by side, centred on `at`.
engine::Label* AddAmount(engine::Node* parent, const char* name, engine::Vec2 at) {
  // The row is 280 wide. The coin covers -105 to -35 and the label box starts at -7, so
  // left-aligned digits grow away from the coin.
  engine::Node* row = ui::AddNode(parent, std::string(name) + "Row", at, {kAmountCoin * 4.f, kAmountCoin});
  ui::AddImage(row, "Coin", ui::sprites::kCoin, {-kAmountCoin, 0.f}, {kAmountCoin, kAmountCoin})->SetPreserveAspect(true);
  engine::Label* label = ui::AddLabel(row, name, "", kAmountFont, {kAmountCoin * 1.4f, 0.f}, {kAmountCoin * 3.f, kAmountFont * 1.4f},
                                      pal::kGold);
  label->SetAlignment(engine::TextAlign::Left, engine::TextVAlign::Middle);
  return label;
}

std::string DescFor(int32_t score) {
  // Works on a copy of the format and fills in the first mark. DESC_FORMAT has to contain "{0}",
  // because replace throws when find comes back with npos.
  std::string text = DialogScoreBonusSc::DESC_FORMAT;
  const std::string mark = "{0}";
  text.replace(text.find(mark), mark.size(), std::to_string(score));
  return text;
}

}  // namespace

DialogScoreBonusSc* DialogScoreBonusSc::Create(engine::Node* dialogLayer, IGameCallback* cb) {
  DialogParts::Frame frame = DialogParts::BuildFrame(dialogLayer, NODE_NAME, {}, PANEL_SIZE, "", {});
  auto* d = frame.root->AddComponent<DialogScoreBonusSc>();
  d->gameCallback = cb;
  d->panel = frame.panel;
  d->backdrop = frame.backdrop;
  // A reward is always taken: no way to close it without one.
  frame.close->node()->SetActive(false);
  d->titleText = frame.title;
  d->titleText->SetFontSize(kTitleFont);
  d->titleText->SetColor(pal::kGold);
  engine::Node* p = frame.panel;

  engine::Image* glow = ui::AddImage(p, "bonusEffect", ui::sprites::kGlow, {0.f, kGlowY}, {kGlowSize, kGlowSize});
  glow->SetColor(pal::kGold);
  d->bonusEffect = glow->node();
  ui::AddNode(d->bonusEffect, "Sparkle")->AddComponent<engine::ParticleBurst>(ui::particles::CoinSparkle());
  // The glow stays hidden until the delayed call in Start turns it on and restarts its sparkle.
  d->bonusEffect->SetActive(false);
  ui::AddImage(p, "Coin", ui::sprites::kCoin, {0.f, kGlowY}, {kCoinSize, kCoinSize})->SetPreserveAspect(true);

  d->descText = ui::AddLabel(p, "descText", "", pal::kTextBody, {0.f, kDescY}, kDescBox, pal::kNightTextSecondary);
  d->descText->SetWordWrap(true);
  d->starAmountDefault = AddAmount(p, "starAmountDefault", {-kButtonGapX, kAmountY});
  d->starAmountWatch = AddAmount(p, "starAmountWatch", {kButtonGapX, kAmountY});
  ui::AddButton(p, GET_NAME, ui::ButtonStyle::Green, {-kButtonGapX, kButtonsY}, kButtonSize, GET_TEXT,
                [d] { d->OnClickGet(); });
  ui::AddButton(p, WATCH_NAME, ui::ButtonStyle::Orange, {kButtonGapX, kButtonsY}, kButtonSize, WATCH_TEXT,
                [d] { d->OnClickWatch(); }, ui::sprites::kIconPlay);
  d->messageDialog = MessageDialog::Create(frame.root);
  return d;
}

void DialogScoreBonusSc::OnShow(int32_t score) {
  if (titleText) titleText->SetText(std::to_string(score) + TITLE_SUFFIX);
  if (descText) descText->SetText(DescFor(score));
  // The amounts are kept as numbers as well as label text, so that Pay hands over what the player
  // was shown.
  bonusDefault = Reward1010::ScoreBonusDefault(score);
  bonusAds = Reward1010::ScoreBonusAds(score);
  if (starAmountDefault) starAmountDefault->SetText(AMOUNT_PREFIX + std::to_string(bonusDefault));
  if (starAmountWatch) starAmountWatch->SetText(AMOUNT_PREFIX + std::to_string(bonusAds));
}

void DialogScoreBonusSc::Start() {
  canClick = true;
  DialogEntrance::Enter(panel, {}, backdrop, ENTER_SECONDS);
  engine::Tweens::DelayedCall(this, EFFECT_DELAY, [this] {
    if (bonusEffect) {
      bonusEffect->SetActive(true);
      if (auto* fx = bonusEffect->GetComponentInChildren<engine::ParticleBurst>()) fx->Restart();
    }
    AudioManager::Instance().PlayScoreBonus();
  }, true);
}

void DialogScoreBonusSc::OnClickGet() {
  if (!canClick) return;
  canClick = false;
  AudioManager::Instance().PlayClick();
  // An interstitial follows this payout.
  Pay(bonusDefault, true);
}

void DialogScoreBonusSc::OnClickWatch() {
  // canClick is left set here: a video that ends without a reward leaves both buttons working.
  // OnAdComplete clears it once the reward is earned.
  if (!canClick) return;
  DialogParts::WatchVideo(this, messageDialog);
}

void DialogScoreBonusSc::OnAdComplete() {
  // Ignores a completed video if the reward was already paid through Get. Clearing the flag before
  // the delay blocks Get from paying a second time meanwhile.
  if (!canClick) return;
  canClick = false;
  engine::Tweens::DelayedCall(this, AD_REWARD_DELAY, [this] { Pay(bonusAds, false); });
}

// Both payouts end here, and callers clear canClick beforehand so that it runs once. The callback
// comes before Destroy, while this dialog and its fields are still in use.
void DialogScoreBonusSc::Pay(int32_t amount, bool showAdsOnComplete) {
  // Off the dialog layer first, so that the scene no longer counts it open.
  node()->SetParent(node()->Root(), true);
  if (gameCallback) gameCallback->GiveCoinBonus({}, amount, showAdsOnComplete);
  node()->Destroy();
}
