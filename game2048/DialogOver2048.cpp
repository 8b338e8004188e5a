/*
 * Runs the end-of-game panel as a chain of timed stages. OnShow stores the result and hides the
 * later sections; after a delay Update counts the score up frame by frame. ShowBestNumbers then
 * pops in the merged blocks, ShowReward opens the coin claim, and ShowButtons ends with restart
 * and home. A game without merges goes from ShowBestNumbers straight to ShowButtons. canClick
 * opens only for the two stages that take input, and rewardGiven_ lets the reward be paid once.
 */
#include "game2048/DialogOver2048.h"

#include <algorithm>
#include <string>

#include "dialogs/DialogEntrance.h"
#include "dialogs/DialogRoutes.h"
#include "dialogs/IGameCallback.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "game2048/Dialog2048Parts.h"
#include "game2048/NumberDrop.h"
#include "services/AudioManager.h"
#include "ui/CoinCollectSc.h"
#include "ui/CoinItem.h"
#include "ui/MessageDialog.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

constexpr float kScoreY = 330.f;
constexpr float kScoreFont = 130.f;
constexpr float kBadgeY = 460.f;
constexpr engine::Vec2 kBadgeSize{300.f, 90.f};
constexpr float kBestY = 210.f;
constexpr float kBlocksY = 40.f;
// Distance between the centres of neighbouring blocks, unlike kButtonGapX, which is an offset from
// the middle and puts the buttons 420 apart.
constexpr float kBlockGapX = 220.f;
// Shared by the reward and button sections, so restart and home appear exactly where claim and
// video stood.
constexpr float kSectionY = -280.f;
constexpr float kRewardAmountY = 120.f;
constexpr float kRewardFont = 70.f;
constexpr float kButtonGapX = 210.f;
constexpr float kButtonsY = -40.f;

}  // namespace

// A score of 255 gives 10, 256 gives 1 + 10 = 11 and 2560 gives 10 + 10 = 20. From 23040 on (90 +
// 10) the cap of 100 holds.
int DialogOver2048::GetCoinBonus(int64_t score) {
  if (score <= 0) return 0;
  if (score < COIN_BONUS_SCORE_STEP) return COIN_BONUS_MIN;
  // The cap is applied in 64 bits, before the cast, so a very large score cannot overflow the int.
  return static_cast<int>(std::min<int64_t>(COIN_BONUS_MAX, score / COIN_BONUS_SCORE_STEP + COIN_BONUS_MIN));
}

std::vector<int> DialogOver2048::SplitReward(int amount) { return CoinFlight::SplitReward(amount); }

DialogOver2048* DialogOver2048::Create(engine::Node* dialogLayer, IGameCallback* cb) {
  DialogParts::Frame frame = Dialog2048Parts::Build(dialogLayer, NODE_NAME, TITLE, PANEL_SIZE, {});
  auto* d = frame.root->AddComponent<DialogOver2048>();
  d->gameCallback = cb;
  d->panel = frame.panel;
  d->backdrop = frame.backdrop;
  engine::Node* p = frame.panel;
  // The score is the headline: no title, no divider.
  frame.title->node()->SetActive(false);
  if (engine::Node* divider = p->FindChild(DialogParts::DIVIDER_NAME)) divider->SetActive(false);

  d->scoreText = ui::AddLabel(p, "scoreText", "0", kScoreFont, {0.f, kScoreY}, {PANEL_SIZE.x, kScoreFont * 1.3f});
  engine::Image* badge = ui::AddImage(p, "newBestIcon", "Images/drop2048/new_best", {0.f, kBadgeY}, kBadgeSize);
  d->newBestIcon = badge->node();
  ui::AddLabel(d->newBestIcon, "Text", NEW_BEST_TEXT, ui::palette::kTextSmall, {0.f, 6.f}, kBadgeSize);
  // The badge stays active but has no size until Update grows it for a new best.
  d->newBestIcon->SetScale(0.f);
  d->bestScoreSection = ui::AddNode(p, "bestScoreSection", {0.f, kBestY});
  d->bestText = ui::AddLabel(d->bestScoreSection, "bestText", "", ui::palette::kTextBody, {}, {PANEL_SIZE.x, 70.f},
                             ui::palette::kNightTextSecondary);

  d->bestBlockSection = ui::AddNode(p, "bestBlockSection", {0.f, kBlocksY});
  d->bestBlockContainer = ui::AddNode(d->bestBlockSection, "bestBlockContainer");
  d->bestBlockSection->SetActive(false);

  d->rewardSection = ui::AddNode(p, "rewardSection", {0.f, kSectionY});
  d->coinAddText =
      Dialog2048Parts::AddCoinAmount(d->rewardSection, "coinAddText", {0.f, kRewardAmountY}, kRewardFont, &d->coinIcon);
  ui::AddButton(d->rewardSection, DEFAULT_BONUS_NAME, ui::ButtonStyle::Green, {-kButtonGapX, kButtonsY},
                Dialog2048Parts::BUTTON_SIZE, "Claim", [d] { d->OnClickDefaultBonus(); });
  engine::Button* watch = ui::AddButton(d->rewardSection, WATCH_NAME, ui::ButtonStyle::Orange, {kButtonGapX, kButtonsY},
                                        Dialog2048Parts::BUTTON_SIZE, "\xC3\x97" "3", [d] { d->OnClickWatch(); },
                                        ui::sprites::kIconPlay);
  ButtonShine::AddMask(watch, SHINE.line1From);
  d->btnWatch = watch->node();
  d->rewardSection->SetActive(false);

  d->buttonSection = ui::AddNode(p, "buttonSection", {0.f, kSectionY});
  ui::AddButton(d->buttonSection, RESTART_NAME, ui::ButtonStyle::Green, {-kButtonGapX, kButtonsY},
                Dialog2048Parts::BUTTON_SIZE, "Restart", [d] { d->OnClickRestart(); }, ui::sprites::kIconRestart);
  ui::AddButton(d->buttonSection, HOME_NAME, ui::ButtonStyle::Blue, {kButtonGapX, kButtonsY},
                Dialog2048Parts::BUTTON_SIZE, "Home", [d] { d->OnClickHome(); }, ui::sprites::kIconHome);
  d->buttonSection->SetActive(false);
  d->messageDialog = MessageDialog::Create(frame.root);
  return d;
}

void DialogOver2048::Start() { DialogEntrance::Enter(panel, {}, backdrop, Dialog2048Parts::ENTER_SECONDS); }

// Has to run before the reward is paid: GiveCoinReward hands flight_ to PayReward, and flight_ is
// null until a counter has been adopted.
void DialogOver2048::AdoptCoinItem(CoinItem* counter) {
  if (!counter) return;
  counter->node()->SetParent(node(), true);
  counter->node()->SetName(COIN_ITEM_NAME);
  flight_ = node()->AddComponent<CoinFlight>(counter);
}

void DialogOver2048::OnShow(int64_t score, int64_t best, const game2048::MergeStats& stats) {
  canClick = false;
  gameScore = score;
  bestScore = best;
  // A copy of the caller's stats, because they are read only after the count-up has ended.
  statsList = stats;
  displayScore = 0;
  // Zero means "not worked out yet"; Update derives the step from gameScore on its first counting
  // frame.
  scoreStep = 0;
  counting = false;
  if (scoreText) scoreText->SetText("0");
  if (bestText) bestText->SetText(BEST_PREFIX + std::to_string(best));
  coinRewardOfGame = GetCoinBonus(score);
  if (coinAddText) coinAddText->SetText(Dialog2048Parts::REWARD_PREFIX + std::to_string(coinRewardOfGame));
  if (bestBlockSection) bestBlockSection->SetActive(false);
  if (rewardSection) rewardSection->SetActive(false);
  if (buttonSection) buttonSection->SetActive(false);
  ButtonShine::Play(btnWatch, SHINE);
  // Update does nothing until this sets counting. A score of 0 gets no counting sound, as there is
  // nothing to count.
  engine::Tweens::DelayedCall(this, COUNT_DELAY, [this] {
    counting = true;
    if (gameScore > 0) AudioManager::Instance().PlayScoreCounting();
  });
}

void DialogOver2048::Update(float /*deltaTime*/) {
  if (!counting) return;
  // A score of 6000 moves by 100 a frame and takes 60 frames; 125 moves by 2 and takes 63. Below
  // 60 the division gives 0, and the minimum of 1 keeps the count moving.
  if (scoreStep == 0) scoreStep = std::max<int64_t>(1, gameScore / COUNT_FRAMES);
  // The last step may overshoot: with 125 the count goes from 124 to 126 and is cut back to 125.
  displayScore = std::min(displayScore + scoreStep, gameScore);
  if (scoreText) scoreText->SetText(std::to_string(displayScore));
  if (displayScore < gameScore) return;
  // Cleared before the next stage is scheduled, so later frames return at the top and
  // ShowBestNumbers is queued once.
  counting = false;
  // Only a strictly lower score skips the badge, so a best that already includes this game still
  // counts as new.
  if (displayScore < bestScore) {
    engine::Tweens::DelayedCall(this, BEST_NUMBERS_DELAY, [this] { ShowBestNumbers(); });
    return;
  }
  if (newBestIcon) {
    newBestIcon->SetScale(0.f);
    engine::Tweens::Scale(newBestIcon, 1.f, BADGE_GROW_SECONDS).SetEase(engine::Ease::OutBack);
  }
  AudioManager::Instance().PlayBest();
  engine::Tweens::DelayedCall(this, NEW_BEST_NUMBERS_DELAY, [this] { ShowBestNumbers(); });
}

void DialogOver2048::ShowBestNumbers() {
  if (statsList.Empty()) {
    // Nothing merged: no numbers and no reward.
    engine::Tweens::DelayedCall(this, NO_STATS_BUTTONS_DELAY, [this] { ShowButtons(); });
    return;
  }
  if (bestBlockSection) bestBlockSection->SetActive(true);
  std::vector<game2048::MergeStats::Entry> entries = statsList.Entries();
  // Highest number first, and sorted before the cut below, so the entries dropped are the smallest
  // ones.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (entries.size() > BEST_NUMBERS_SHOWN) entries.resize(BEST_NUMBERS_SHOWN);
  const int count = static_cast<int>(entries.size());
  engine::Sequence& s = engine::Tweens::Sequence().SetTarget(this);
  for (int i = 0; i < count; ++i) {
    const auto [power, merges] = entries[static_cast<size_t>(i)];
    // Centres the row: three blocks stand at -220, 0 and 220, two at -110 and 110, and a single
    // one at 0.
    const float x = (static_cast<float>(i) - (count - 1) * 0.5f) * kBlockGapX;
    // The init-captures copy the structured bindings, which C++17 does not let a lambda capture by
    // plain name.
    s.AppendCallback([this, power = power, merges = merges, x] {
      // Created at 120 / 0.6 = 200 and grown to a scale of 0.6, so the block ends up 120 wide.
      NumberDrop* b = NumberDrop::Create(bestBlockContainer, "BestBlock" + std::to_string(power), BEST_BLOCK_SIZE / BEST_BLOCK_SCALE);
      b->InitBlock(power, 0, -1, game2048::BlockStatus::ON_BOARD);
      b->ShowCount(merges);
      b->node()->SetPosition({x, 0.f});
      b->node()->SetScale(0.f);
      engine::Tweens::Scale(b->node(), BEST_BLOCK_SCALE, BEST_BLOCK_GROW_SECONDS).SetEase(engine::Ease::OutBack);
      b->ShowGlow();
      AudioManager::Instance().PlayBest();
    });
    s.AppendInterval(BEST_BLOCK_GAP_SECONDS);
  }
  // The loop has already added a 0.5 s gap after the last block, so only the rest of the delay is
  // added: 0.5 - 0.5 = 0. The reward therefore shows 0.5 s after the last block starts to grow.
  s.AppendInterval(REWARD_DELAY_AFTER_BLOCKS - BEST_BLOCK_GAP_SECONDS > 0.f ? REWARD_DELAY_AFTER_BLOCKS - BEST_BLOCK_GAP_SECONDS : 0.f);
  s.AppendCallback([this] { ShowReward(); });
}

void DialogOver2048::ShowReward() {
  if (rewardSection) rewardSection->SetActive(true);
  AudioManager::Instance().PlayGameOverBonus();
  // The first moment a click counts; until here the claim and video handlers return at once.
  canClick = true;
}

void DialogOver2048::OnClickDefaultBonus() {
  if (!canClick || rewardGiven_) return;
  AudioManager::Instance().PlayClick();
  GiveCoinReward(false);
}

void DialogOver2048::OnClickWatch() {
  if (!canClick || rewardGiven_) return;
  // No flag changes yet, so if the video brings no reward the plain claim still works.
  DialogParts::WatchVideo(this, messageDialog);
}

void DialogOver2048::OnAdComplete() {
  if (rewardGiven_) return;
  // Shuts both reward buttons for the delay, so the plain claim cannot be taken in place of the
  // tripled one.
  canClick = false;
  engine::Tweens::DelayedCall(this, Dialog2048Parts::REWARD_DELAY, [this] {
    if (coinAddText)
      coinAddText->SetText(Dialog2048Parts::REWARD_PREFIX + std::to_string(coinRewardOfGame) + TRIPLE_SUFFIX);
    GiveCoinReward(true);
  });
}

// Pays the base amount or three times it, for example 20 or 60. The flag is set before paying, so
// a second call returns at once. PayReward's result is the wait before the buttons are revealed.
void DialogOver2048::GiveCoinReward(bool triple) {
  if (rewardGiven_) return;
  rewardGiven_ = true;
  canClick = false;
  const int amount = coinRewardOfGame * (triple ? REWARD_MULTIPLIER : 1);
  const float wait = CoinFlight::PayReward(flight_, coinIcon, amount);
  engine::Tweens::DelayedCall(this, wait, [this] { ShowButtons(); });
}

// Also reached without a reward when nothing was merged; rewardSection is then still inactive.
void DialogOver2048::ShowButtons() {
  DialogParts::RevealButtons(rewardSection, buttonSection, BUTTONS_FADE_SECONDS);
  canClick = true;
}

void DialogOver2048::OnClickRestart() {
  // canClick is true in the reward stage too, so the section's own state must be tested as well.
  // The dialog does not destroy itself here; that is left to the callback.
  if (!canClick || !buttonSection || !buttonSection->active()) return;
  AudioManager::Instance().PlayClick();
  if (gameCallback) gameCallback->OnRestart();
}

void DialogOver2048::OnClickHome() {
  if (!canClick || !buttonSection || !buttonSection->active()) return;
  AudioManager::Instance().PlayClick();
  // The route is a settable function and may be empty, so it is tested before the call.
  if (DialogRoutes::goHome) DialogRoutes::goHome();
}
