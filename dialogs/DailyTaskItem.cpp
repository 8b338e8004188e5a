/*
 * Builds one task row and keeps its look in step with the task's stored state. Create makes all
 * the parts with empty texts, SetTid then loads a task into them, and Redraw picks the visible
 * parts from the status and progress that DailyTaskUtils reports. Collect marks the task, pays the
 * coins and tells the dialog, while Watch starts a rewarded video whose completion comes back
 * through OnAdComplete and leads to another Redraw. SetTid must come before a redraw or a click,
 * since both work from tid and info.
 */
#include "dialogs/DailyTaskItem.h"

#include <algorithm>

#include "dialogs/DialogDailyTask.h"
#include "dialogs/DialogParts.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "profile/UserData.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

// Strips wait past the left end of their travel until the shine starts.
constexpr float kShinePark = DailyTaskItem::SHINE.line1From;
// The bar's sprite is a pill; its ends are this many of its own units.
constexpr float kBarCorner = 22.f;

const char* TaskSprite(DailyTaskType type) {
  switch (type) {
    case DailyTaskType::LOGIN: return DialogParts::SPRITE_TASK_LOGIN;
    case DailyTaskType::COMPLETE_LEVELS: return DialogParts::SPRITE_TASK_LEVELS;
    case DailyTaskType::WATCH_VIDEO: return DialogParts::SPRITE_TASK_VIDEO;
  }
  // Reached only by a value outside the enumerators, which gets the login picture.
  return DialogParts::SPRITE_TASK_LOGIN;
}

}  // namespace

DailyTaskItem* DailyTaskItem::Create(engine::Node* parent, std::string name, engine::Vec2 position,
                                     DialogDailyTask* dialog) {
  engine::Node* row = DialogParts::AddSliced(parent, std::move(name), DialogParts::SPRITE_ROW, position, SIZE,
                                             DialogParts::ROW_CORNER)
                          ->node();
  auto* item = row->AddComponent<DailyTaskItem>();
  item->dialog = dialog;

  item->icon = ui::AddImage(row, ICON_NAME, DialogParts::SPRITE_TASK_LOGIN, {ICON_X, 0.f}, {ICON_SIZE, ICON_SIZE});
  item->icon->SetPreserveAspect(true);

  // The description runs from TEXT_LEFT to the button's right edge: 335 + 110 = 445, so it is 765
  // wide. Labels are placed by their centre, hence half the width is added to the left edge.
  const float textRight = BUTTON_X + BUTTON_SIZE.x * 0.5f;
  const float descWidth = textRight - TEXT_LEFT;
  item->descText = DialogParts::AddLeftLabel(row, DESC_NAME, "", DESC_FONT_SIZE,
                                             {TEXT_LEFT + descWidth * 0.5f, TOP_LINE_Y},
                                             {descWidth, DESC_FONT_SIZE * 1.5f}, ui::palette::kNightText);

  const engine::Vec2 barPos{TEXT_LEFT + BAR_SIZE.x * 0.5f, BOTTOM_LINE_Y};
  engine::Node* bar =
      DialogParts::AddSliced(row, PROGRESS_BAR_NAME, DialogParts::SPRITE_BAR_TRACK, barPos, BAR_SIZE, kBarCorner)
          ->node();
  item->progressFill = ui::AddImage(bar, PROGRESS_FILL_NAME, DialogParts::SPRITE_BAR_FILL, {}, BAR_SIZE);
  // The fill has the full size of the bar, and Redraw shows a part of it through the fill amount
  // instead of resizing it.
  item->progressFill->SetType(engine::ImageType::Filled);
  item->progressFill->SetFillMethod(engine::FillMethod::Horizontal);
  item->progressFill->SetFillOrigin(0);
  item->progressText = ui::AddLabel(bar, PROGRESS_TEXT_NAME, "", PROGRESS_FONT_SIZE, {}, BAR_SIZE);

  ui::AddImage(row, REWARD_COIN_NAME, ui::sprites::kCoin, {REWARD_COIN_X, BOTTOM_LINE_Y},
               {REWARD_COIN_SIZE, REWARD_COIN_SIZE})
      ->SetPreserveAspect(true);
  // The reward text takes the gap between coin and button: it starts at 84 + 29 + 5.8 = 118.8 and
  // ends at the button's left edge, 225, leaving 106.2.
  const float rewardLeft = REWARD_COIN_X + REWARD_COIN_SIZE * 0.5f + REWARD_COIN_SIZE * 0.1f;
  const float rewardWidth = BUTTON_X - BUTTON_SIZE.x * 0.5f - rewardLeft;
  item->rewardText = DialogParts::AddLeftLabel(row, REWARD_TEXT_NAME, "", REWARD_FONT_SIZE,
                                               {rewardLeft + rewardWidth * 0.5f, BOTTOM_LINE_Y},
                                               {rewardWidth, REWARD_FONT_SIZE * 1.5f}, ui::palette::kGold);

  // Collect, Watch and the tick share this place, so Redraw must never show more than one of them.
  const engine::Vec2 buttonPos{BUTTON_X, BOTTOM_LINE_Y};
  engine::Button* collect = ui::AddButton(row, COLLECT_NAME, ui::ButtonStyle::Green, buttonPos, BUTTON_SIZE,
                                          COLLECT_TEXT, [item] { item->OnClickCollect(); });
  DialogParts::SetCaptionSize(collect, BUTTON_FONT_SIZE);
  ButtonShine::AddMask(collect, kShinePark);
  item->btnCollect = collect->node();

  engine::Button* watch = ui::AddButton(row, WATCH_NAME, ui::ButtonStyle::Orange, buttonPos, BUTTON_SIZE, WATCH_TEXT,
                                        [item] { item->OnClickWatch(); });
  DialogParts::SetCaptionSize(watch, BUTTON_FONT_SIZE);
  ButtonShine::AddMask(watch, kShinePark);
  item->btnWatch = watch->node();

  item->tick = ui::AddImage(row, TICK_NAME, DialogParts::SPRITE_TICK, buttonPos, {TICK_SIZE, TICK_SIZE})->node();
  return item;
}

void DailyTaskItem::SetTid(int32_t taskId) {
  info = DailyTaskUtils::GetTaskInfo(taskId);
  // The id is taken from the record, so tid and info describe the same task. Redraw reads both and
  // therefore comes last.
  tid = info.tid;
  icon->SetSprite(TaskSprite(info.type));
  descText->SetText(DailyTaskUtils::GetTaskDesc(tid));
  rewardText->SetText(REWARD_PREFIX + std::to_string(info.rewardCount));
  Redraw();
}

void DailyTaskItem::Redraw() {
  const DailyTaskStatus status = DailyTaskUtils::GetTaskStatus(tid);
  const std::string count =
      std::to_string(DailyTaskUtils::GetTaskProgress(tid)) + PROGRESS_SEPARATOR + std::to_string(info.countNeed);
  switch (status) {
    case DailyTaskStatus::COMPLETE:
      btnCollect->SetActive(false);
      btnWatch->SetActive(false);
      // A collected task shows an empty bar with the closing text in place of its count.
      progressFill->SetFillAmount(0.f);
      progressText->SetText(COMPLETE_TEXT);
      tick->SetActive(true);
      break;
    case DailyTaskStatus::READY:
      btnCollect->SetActive(true);
      btnWatch->SetActive(false);
      progressFill->SetFillAmount(1.f);
      progressText->SetText(count);
      tick->SetActive(false);
      break;
    case DailyTaskStatus::NOT_COMPLETE: {
      btnCollect->SetActive(false);
      // The casts keep the fraction, so 1 of 4 gives 0.25 and not 0. A need of zero gives an empty
      // bar instead of a division by zero, and the clamp below holds progress beyond the need at a
      // full bar.
      const float share = info.countNeed > 0 ? static_cast<float>(DailyTaskUtils::GetTaskProgress(tid)) /
                                                   static_cast<float>(info.countNeed)
                                             : 0.f;
      progressFill->SetFillAmount(std::clamp(share, 0.f, 1.f));
      progressText->SetText(count);
      // An open task of another type shows no button at all.
      btnWatch->SetActive(info.type == DailyTaskType::WATCH_VIDEO);
      tick->SetActive(false);
      break;
    }
  }
  // A collected task steps back, so the eye goes to what is still open.
  descText->SetColor(status == DailyTaskStatus::COMPLETE ? ui::palette::kNightTextSecondary
                                                         : ui::palette::kNightText);
}

// Tests no status itself and relies on Redraw showing Collect only for a READY task. Without a
// dialog the coins are still added.
void DailyTaskItem::OnClickCollect() {
  DailyTaskUtils::OnTaskComplete(tid);
  UserData::AddCoin(info.rewardCount);
  if (dialog) dialog->OnGetReward(info.rewardCount);
}

void DailyTaskItem::OnClickWatch() {
  if (AdsManager::IsRewardedAdReady()) {
    // Nothing is counted here; the row passes itself as the receiver, and the count rises only in
    // OnAdComplete.
    AdsManager::ShowRewardedAd(this);
    return;
  }
  AudioManager::Instance().PlayClick();
  if (dialog) dialog->ShowMessage(ADS_NOT_READY);
}

void DailyTaskItem::OnAdComplete() {
  // The count must rise before the redraw, which reads the progress anew and can then replace
  // Watch with Collect.
  DailyTaskUtils::AddDailyAdWatchTime();
  Redraw();
}

void DailyTaskItem::Start() {
  engine::Tweens::DelayedCall(this, SHINE_DELAY, [this] {
    // Both buttons get their shine here, whichever is showing, because Redraw swaps them without
    // starting it again.
    ButtonShine::Play(btnCollect, SHINE);
    ButtonShine::Play(btnWatch, SHINE);
  });
}
