/*
 * Drives the views that a controller passes in: it counts scores, times the combo and tutorial
 * tweens, ticks the preview label and opens the game-over dialog. State such as the time left and
 * the last shown second stays with the caller and is updated through references. A looping or
 * repeated animation is targeted at its node, so a new call or the matching hide can end it.
 */
#include "game2048/Play2048Parts.h"

#include <algorithm>
#include <cstdio>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Label.h"
#include "game2048/DialogOver2048.h"
#include "profile/DailyTaskUtils.h"
#include "profile/Utils.h"

void Play2048Parts::CountScoreLabel(engine::Label* label, int64_t to) {
  if (!label) return;
  const auto shown = Utils::ParseDecimalInt(label->text());
  // Text that does not parse as a number, such as an empty label, counts from 0.
  const int64_t from = shown ? *shown : 0;
  if (from == to) {
    label->SetText(std::to_string(to));
    return;
  }
  label->CountTo(from, to, SCORE_COUNT_SECONDS);
}

void Play2048Parts::PopCombo(engine::Label* label, const std::string& text, float riseAt, float riseSeconds) {
  if (!label) return;
  engine::Node* n = label->node();
  // A combo can arrive while the last message still plays; without this both sequences would move
  // the same node.
  engine::Tweens::KillTarget(n);
  label->SetText(text);
  n->SetPosition({0.f, COMBO_Y});
  n->SetScale(0.f);
  n->SetAlpha(1.f);
  engine::Sequence& s = engine::Tweens::Sequence().SetTarget(n);
  s.Append(engine::Tweens::Scale(n, 1.f, COMBO_GROW_SECONDS).SetEase(engine::Ease::OutBack));
  s.AppendInterval(COMBO_HOLD_SECONDS);
  s.Append(engine::Tweens::Fade(n, 0.f, COMBO_FADE_SECONDS));
  // Growing takes 0 to 0.5 s and holding lasts to 1.0 s, so a joined rise starts with the fade at
  // 1.0 s. Insert takes a time from the start of the sequence: 0.5 would rise during the hold.
  if (riseAt < 0.f)
    s.Join(engine::Tweens::LocalMoveY(n, COMBO_RISE_Y, riseSeconds));
  else
    s.Insert(riseAt, engine::Tweens::LocalMoveY(n, COMBO_RISE_Y, riseSeconds));
}

void Play2048Parts::ShowGuideHand(engine::Node* hand, engine::Node* circle, engine::Node* column, engine::Vec2 at) {
  // Without a hand or circle the call ends before the column is touched.
  if (!hand || !circle) return;
  engine::Tweens::KillTarget(hand);
  engine::Tweens::KillTarget(circle);
  for (engine::Node* n : {hand, circle}) {
    n->SetPosition(at);
    n->SetAlpha(1.f);
    n->SetColor(engine::Color::White());
    n->SetActive(true);
  }
  engine::Sequence& s = engine::Tweens::Sequence().SetTarget(hand);
  // Undoes the fades and scales of the previous loop, so each loop starts from a visible pressed
  // hand and no circle.
  s.AppendCallback([hand, circle] {
    hand->SetScale(HAND_PRESS_SCALE);
    hand->SetAlpha(1.f);
    circle->SetScale(0.f);
    circle->SetAlpha(1.f);
  });
  s.Append(engine::Tweens::Scale(hand, HAND_REST_SCALE, HAND_PRESS_SECONDS));
  // The circle grows from 0.3 to 0.8 s and fades from 0.6 to 0.8 s, so both end together.
  s.Insert(CIRCLE_AT, engine::Tweens::Scale(circle, CIRCLE_SCALE, CIRCLE_GROW_SECONDS));
  s.Insert(CIRCLE_FADE_AT, engine::Tweens::Fade(circle, 0.f, CIRCLE_FADE_SECONDS));
  s.Append(engine::Tweens::Fade(hand, 0.f, HAND_FADE_SECONDS));
  s.AppendInterval(HAND_REST_SECONDS);
  s.SetLoops(-1, engine::LoopType::Restart);
  if (column) {
    column->SetPosition({at.x, 0.f});
    column->SetScale(1.f);
    column->SetActive(true);
  }
}

// Hides by scale and leaves the nodes active; ShowGuideHand sets the scales again.
void Play2048Parts::HideGuideHand(engine::Node* hand, engine::Node* circle, engine::Node* column) {
  for (engine::Node* n : {hand, circle, column}) {
    if (!n) continue;
    engine::Tweens::KillTarget(n);
    n->SetScale(0.f);
  }
}

void Play2048Parts::PlayShowNextShine(engine::Button* showNext) {
  if (showNext) ButtonShine::Play(showNext->node(), SHOW_NEXT_SHINE);
}

// Minutes do not roll over into hours: 3725 s gives "62:05". The last fraction of a second, such
// as 0.4, shows "00:00".
std::string Play2048Parts::FormatTimeLeft(float seconds) {
  if (seconds <= 0.f) return "";
  const int whole = static_cast<int>(seconds);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", whole / 60, whole % 60);
  return buf;
}

void Play2048Parts::TickPreview(float& timeLeft, int& lastShownSecond, float realSeconds, engine::Button* showNext,
                                engine::Label* timeText) {
  // Lets the ending below run once per preview, not on each later tick.
  if (timeLeft <= 0.f) return;
  timeLeft = std::max(0.f, timeLeft - realSeconds);
  if (timeLeft <= 0.f) {
    if (showNext) showNext->node()->SetActive(true);
    if (timeText) timeText->SetText("");
    // No whole second equals -1, so the next preview writes its label on its first tick.
    lastShownSecond = -1;
  } else if (static_cast<int>(timeLeft) != lastShownSecond) {
    ShowTimeLeft(timeLeft, lastShownSecond, timeText);
  }
}

// Also records the second, so TickPreview does not write the same text again.
void Play2048Parts::ShowTimeLeft(float timeLeft, int& lastShownSecond, engine::Label* timeText) {
  lastShownSecond = static_cast<int>(timeLeft);
  if (timeText) timeText->SetText(FormatTimeLeft(timeLeft));
}

std::vector<std::string> Play2048Parts::OpenDialogNames(const engine::Node* dialogLayer) {
  std::vector<std::string> names;
  if (!dialogLayer) return names;
  for (const auto& child : dialogLayer->children())
    if (!child->destroyed()) names.push_back(child->name());
  return names;
}

void Play2048Parts::ShowDailyBadge(engine::Node* badge, engine::Label* count) {
  const int n = DailyTaskUtils::GetReadyTaskCount();
  if (badge) badge->SetActive(n > 0);
  // At 0 the old text stays, as the badge is off.
  if (n > 0 && count) count->SetText(std::to_string(n));
}

void Play2048Parts::OpenGameOver(engine::Node* dialogLayer, IGameCallback* cb, int64_t score, int64_t best,
                                 const game2048::MergeStats& stats, CoinItem* coinItem) {
  if (!dialogLayer) return;
  DialogOver2048* dialog = DialogOver2048::Create(dialogLayer, cb);
  dialog->OnShow(score, best, stats);
  if (coinItem) dialog->AdoptCoinItem(coinItem);
}
