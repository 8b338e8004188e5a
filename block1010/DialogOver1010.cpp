/*
 * Runs the end-of-game screen as a chain of timed steps. OnShow resets the figures and starts a
 * delay, Update counts the score up frame by frame, ShowReward opens the claim buttons,
 * GiveCoinReward pays once, and ShowButtons finally swaps in Restart and Home. canClick opens and
 * closes input between these steps, while rewardGiven_ and left_ make the payment and the
 * departure happen once. AdoptCoinItem should come before the payment, as it creates the flight
 * that the reward is paid through.
 */
#include "block1010/DialogOver1010.h"

#include <algorithm>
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
#include "services/AudioManager.h"
#include "shell/SceneController.h"
#include "ui/CoinCollectSc.h"
#include "ui/CoinItem.h"
#include "ui/MessageDialog.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

namespace pal = ui::palette;

constexpr float kCaptionY = 250.f;
constexpr float kScoreY = 145.f;
constexpr float kScoreFont = 140.f;
constexpr float kBadgeY = 20.f;
constexpr engine::Vec2 kBadgeSize{340.f, 100.f};
constexpr float kBestY = -80.f;
constexpr float kSectionY = -270.f;
constexpr float kRewardY = 110.f;
constexpr float kRewardFont = 80.f;
constexpr float kRewardCoin = 110.f;
constexpr float kButtonGapX = 210.f;
constexpr float kButtonsY = -80.f;
constexpr engine::Vec2 kButtonSize{380.f, 150.f};

AudioManager& Audio() { return AudioManager::Instance(); }

}  // namespace

DialogOver1010* DialogOver1010::Create(engine::Node* dialogLayer, IGameCallback* cb) {
  DialogParts::Frame frame = DialogParts::BuildFrame(dialogLayer, NODE_NAME, {}, PANEL_SIZE, TITLE, {});
  auto* d = frame.root->AddComponent<DialogOver1010>();
  d->gameCallback = cb;
  d->panel = frame.panel;
  d->backdrop = frame.backdrop;
  // The game is over: the ways on are a new game and the hub.
  frame.close->node()->SetActive(false);
  engine::Node* p = frame.panel;

  ui::AddLabel(p, "Caption", SCORE_CAPTION, pal::kTextBody, {0.f, kCaptionY}, {PANEL_SIZE.x, pal::kTextBody * 1.5f},
               pal::kNightTextSecondary);
  d->scoreText = ui::AddLabel(p, "scoreText", "0", kScoreFont, {0.f, kScoreY}, {PANEL_SIZE.x, kScoreFont * 1.3f});
  engine::Image* badge = ui::AddImage(p, "newBestIcon", ui::sprites::kRibbon, {0.f, kBadgeY}, kBadgeSize);
  d->newBestIcon = badge->node();
  ui::AddLabel(d->newBestIcon, "Text", NEW_BEST_TEXT, pal::kTextSmall, {0.f, 8.f}, kBadgeSize);
  // Zero scale hides the badge, text included, until Update finds a new best.
  d->newBestIcon->SetScale(0.f);
  d->bestText = ui::AddLabel(p, "bestText", "", pal::kTextButton, {0.f, kBestY}, {PANEL_SIZE.x, pal::kTextButton * 1.5f},
                             pal::kGold);

  d->rewardSection = ui::AddNode(p, "rewardSection", {0.f, kSectionY});
  engine::Node* amount = ui::AddNode(d->rewardSection, "Reward", {0.f, kRewardY}, {kRewardCoin * 5.f, kRewardCoin});
  engine::Image* coin = ui::AddImage(amount, "coinIcon", ui::sprites::kCoin, {-kRewardCoin, 0.f}, {kRewardCoin, kRewardCoin});
  coin->SetPreserveAspect(true);
  d->coinIcon = coin->node();
  d->coinAddText = ui::AddLabel(amount, "coinAddText", "", kRewardFont, {kRewardCoin * 1.2f, 0.f},
                                {kRewardCoin * 3.2f, kRewardFont * 1.4f}, pal::kGold);
  // Left alignment keeps the first character beside the coin however many digits the reward has.
  d->coinAddText->SetAlignment(engine::TextAlign::Left, engine::TextVAlign::Middle);
  ui::AddButton(d->rewardSection, DEFAULT_BONUS_NAME, ui::ButtonStyle::Green, {-kButtonGapX, kButtonsY}, kButtonSize,
                DEFAULT_TEXT, [d] { d->OnClickDefaultBonus(); });
  engine::Button* watch = ui::AddButton(d->rewardSection, WATCH_NAME, ui::ButtonStyle::Orange, {kButtonGapX, kButtonsY},
                                        kButtonSize, WATCH_TEXT, [d] { d->OnClickWatch(); }, ui::sprites::kIconPlay);
  ButtonShine::AddMask(watch, SHINE.line1From);
  d->btnWatch = watch->node();
  // Both sections sit at the same height and start hidden; the reward comes first, and the other
  // takes its place after payment.
  d->rewardSection->SetActive(false);

  d->buttonSection = ui::AddNode(p, "buttonSection", {0.f, kSectionY});
  ui::AddButton(d->buttonSection, RESTART_NAME, ui::ButtonStyle::Green, {-kButtonGapX, kButtonsY}, kButtonSize,
                RESTART_TEXT, [d] { d->OnClickRestart(); }, ui::sprites::kIconRestart);
  ui::AddButton(d->buttonSection, HOME_NAME, ui::ButtonStyle::Blue, {kButtonGapX, kButtonsY}, kButtonSize, HOME_TEXT,
                [d] { d->OnClickHome(); }, ui::sprites::kIconHome);
  d->buttonSection->SetActive(false);
  d->messageDialog = MessageDialog::Create(frame.root);
  return d;
}

void DialogOver1010::Start() {
  // Nothing can be claimed until ShowReward sets this.
  canClick = false;
  DialogEntrance::Enter(panel, {}, backdrop, ENTER_SECONDS);
}

void DialogOver1010::AdoptCoinItem(CoinItem* counter) {
  // Without a counter no flight is created and flight_ stays null.
  if (!counter) return;
  // The counter becomes a child of this dialog and so shares its lifetime from here on.
  counter->node()->SetParent(node(), true);
  counter->node()->SetName(COIN_ITEM_NAME);
  flight_ = node()->AddComponent<CoinFlight>(counter);
}

void DialogOver1010::OnShow(int32_t score, int32_t best) {
  gameScore = score;
  bestScore = best;
  displayScore = 0;
  // Zero tells Update to work out the step for this score on its first counting frame.
  scoreStep = 0;
  counting = false;
  if (scoreText) scoreText->SetText("0");
  if (bestText) bestText->SetText(BEST_PREFIX + std::to_string(best));
  // This is the untripled amount, used for the label; the payment is worked out again from
  // gameScore in GiveCoinReward.
  coinRewardOfGame = Reward1010::GetCoinBonus(score);
  if (coinAddText) coinAddText->SetText(REWARD_PREFIX + std::to_string(coinRewardOfGame));
  if (rewardSection) rewardSection->SetActive(false);
  if (buttonSection) buttonSection->SetActive(false);
  ButtonShine::Play(btnWatch, SHINE);
  engine::Tweens::DelayedCall(this, COUNT_DELAY, [this] {
    counting = true;
    // A score of 0 has nothing to count, so the sound is left out, but counting still runs to
    // bring up the reward.
    if (gameScore > 0) Audio().PlayScoreCounting();
  });
}

void DialogOver1010::Update(float /*deltaTime*/) {
  if (!counting) return;
  // Integer division, with a floor of 1 so that scores below 60 still advance. A score of 45 steps
  // by 1 and takes 45 frames; 1234 steps by 20 and takes 62.
  if (scoreStep == 0) scoreStep = std::max(1, gameScore / COUNT_FRAMES);
  // The cap stops the last step from overshooting: 1220 + 20 becomes 1234, not 1240. A score of 0
  // stays at 0 and finishes on the first frame.
  displayScore = std::min(displayScore + scoreStep, gameScore);
  if (scoreText) scoreText->SetText(std::to_string(displayScore));
  if (displayScore < gameScore) return;
  // Cleared before the follow-up is scheduled, so later frames do not schedule the reward again.
  counting = false;
  // A strict comparison, so a score equal to the best passed in gets the badge. With a best of
  // 500, 499 goes straight to the reward and 500 celebrates first.
  if (gameScore < bestScore) {
    engine::Tweens::DelayedCall(this, REWARD_DELAY, [this] { ShowReward(); });
    return;
  }
  if (newBestIcon) {
    newBestIcon->SetScale(0.f);
    engine::Tweens::Scale(newBestIcon, 1.f, BADGE_GROW_SECONDS).SetEase(engine::Ease::OutBack);
  }
  Audio().PlayBest();
  // The longer wait, 1.2 seconds against 0.5, gives the badge and its sound time before the reward
  // appears.
  engine::Tweens::DelayedCall(this, NEW_BEST_REWARD_DELAY, [this] { ShowReward(); });
}

void DialogOver1010::ShowReward() {
  if (rewardSection) rewardSection->SetActive(true);
  Audio().PlayGameOverBonus();
  canClick = true;
}

void DialogOver1010::OnClickDefaultBonus() {
  // canClick covers the time before the reward shows and while a video reward is pending;
  // rewardGiven_ covers the time after payment, when canClick becomes true again.
  if (!canClick || rewardGiven_) return;
  Audio().PlayClick();
  GiveCoinReward(false);
}

void DialogOver1010::OnClickWatch() {
  if (!canClick || rewardGiven_) return;
  DialogParts::WatchVideo(this, messageDialog);
}

void DialogOver1010::OnAdComplete() {
  if (rewardGiven_) return;
  // Closes the plain claim during the delay, which would otherwise pay the single amount first and
  // make the tripled one return unpaid.
  canClick = false;
  engine::Tweens::DelayedCall(this, AD_REWARD_DELAY, [this] {
    // The label keeps the base amount and adds the factor, so a reward of 12 reads "+12 × 3", not
    // "+36".
    if (coinAddText) coinAddText->SetText(REWARD_PREFIX + std::to_string(coinRewardOfGame) + TRIPLE_SUFFIX);
    GiveCoinReward(true);
  });
}

void DialogOver1010::GiveCoinReward(bool triple) {
  // If two video results arrive within the delay, both delayed calls get here and the second
  // stops, so the reward is paid once.
  if (rewardGiven_) return;
  rewardGiven_ = true;
  canClick = false;
  const int32_t amount = Reward1010::GameOverReward(gameScore, triple);
  // The returned time sets when the buttons may appear, which keeps the player from leaving while
  // coins are still flying.
  const float wait = CoinFlight::PayReward(flight_, coinIcon, amount);
  engine::Tweens::DelayedCall(this, wait, [this] { ShowButtons(); });
}

void DialogOver1010::ShowButtons() {
  DialogParts::RevealButtons(rewardSection, buttonSection, BUTTONS_FADE_SECONDS);
  // Reopens input for Restart and Home; the claim handlers stay shut through rewardGiven_.
  canClick = true;
}

// canClick alone is not enough, since it is also true while the reward is still waiting to be
// claimed.
bool DialogOver1010::ButtonsUp() const { return canClick && rewardGiven_ && !left_; }

void DialogOver1010::OnClickRestart() {
  if (!ButtonsUp()) return;
  // Shared by both exits, so a tap on Restart also disables Home, and the reverse.
  left_ = true;
  // The scene plays the click as it starts the new game.
  if (gameCallback) gameCallback->OnRestart();
}

void DialogOver1010::OnClickHome() {
  if (!ButtonsUp()) return;
  left_ = true;
  Audio().PlayClick();
  SceneController::GotoIndexScene();
}
