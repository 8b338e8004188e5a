/*
 * Builds one row of the quest dialog and keeps its look in step with the state of its unlock
 * condition. Create makes the parts for every state at once; SetShapeID then binds the row to a
 * group, and UpdateStatus picks one of three Show methods to switch parts on and off. Button
 * presses go the other way: they change the saved data first and then tell the owning dialog,
 * which may be null.
 */
#include "block1010/Quest1010Item.h"

#include <algorithm>

#include "block1010/DialogQuest1010Sc.h"
#include "block1010/Data1010Utils.h"
#include "block1010/Quest1010Utils.h"
#include "block1010/Shape1010Sc.h"
#include "block1010/Spin1010.h"
#include "block1010/Sprites1010.h"
#include "block1010/core/Shape1010Utils.h"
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

constexpr float kShapeX = -340.f;
constexpr float kSeatSize = 240.f;
constexpr float kBurstSize = 280.f;
constexpr float kBurstAlpha = 0.5f;
constexpr float kShapeScale = 1.05f;
constexpr engine::Vec2 kLockAt{-260.f, -80.f};
constexpr float kLockSize = 84.f;
constexpr engine::Vec2 kTagAt{-400.f, 110.f};
constexpr engine::Vec2 kTagSize{210.f, 66.f};
constexpr float kTagFont = 34.f;
constexpr float kTextLeft = -180.f;
constexpr float kTextRight = 440.f;
constexpr float kDescY = 60.f;
constexpr float kDescFont = 46.f;
constexpr float kBottomY = -60.f;
constexpr engine::Vec2 kBarSize{360.f, 50.f};
constexpr float kBarCorner = 22.f;
constexpr float kProgressFont = 36.f;
constexpr engine::Vec2 kButtonSize{260.f, 110.f};
constexpr float kButtonX = 310.f;
constexpr float kButtonFont = 44.f;
constexpr float kPriceX = 230.f;
// Taken from SHINE itself, so the masks made in Create and the sweep played in Start share one
// starting value.
constexpr float kShinePark = Quest1010Item::SHINE.line1From;

// Null when the button has no "Text" child or that child has no label, which is why ShowLocked
// tests watchTimeText before writing to it.
engine::Label* Caption(engine::Button* button) {
  engine::Node* text = button->node()->FindChild("Text");
  return text ? text->GetComponent<engine::Label>() : nullptr;
}

engine::Node* AddTag(engine::Node* row, const char* name, const char* sprite, const char* text) {
  engine::Node* tag = ui::AddImage(row, name, sprite, kTagAt, kTagSize)->node();
  ui::AddLabel(tag, "Text", text, kTagFont, {0.f, 3.f}, kTagSize);
  return tag;
}

}  // namespace

Quest1010Item* Quest1010Item::Create(engine::Node* parent, std::string name, engine::Vec2 position,
                                     DialogQuest1010Sc* dialog) {
  engine::Node* row =
      DialogParts::AddSliced(parent, std::move(name), DialogParts::SPRITE_ROW, position, SIZE, DialogParts::ROW_CORNER)->node();
  auto* item = row->AddComponent<Quest1010Item>();
  item->questDialog = dialog;

  ui::AddImage(row, "Seat", sprites1010::kShapeDisc, {kShapeX, 0.f}, {kSeatSize, kSeatSize});
  item->burst1 = ui::AddImage(row, "burst1", sprites1010::kBurst, {kShapeX, 0.f}, {kBurstSize, kBurstSize})->node();
  item->burst2 = ui::AddImage(row, "burst2", sprites1010::kBurst, {kShapeX, 0.f}, {kBurstSize, kBurstSize})->node();
  item->burst1->SetAlpha(kBurstAlpha);
  item->burst2->SetAlpha(kBurstAlpha);
  // An empty holder that SetShapeID looks up by this name. It is added after the rays and before
  // the lock, which fixes the piece's place among the siblings.
  ui::AddNode(row, "shapeSeat", {kShapeX, 0.f});
  item->iconLock = ui::AddImage(row, "iconLock", ui::sprites::kIconLock, kLockAt, {kLockSize, kLockSize})->node();
  item->labelNew = AddTag(row, "labelNew", sprites1010::kLabelNew, NEW_TEXT);
  item->labelComplete = AddTag(row, "labelComplete", sprites1010::kLabelDone, COMPLETE_TEXT);

  // Labels are placed by their centre, so the left edge has to be converted: the width is 440 +
  // 180 = 620 and the centre lies at -180 + 310 = 130.
  const float descWidth = kTextRight - kTextLeft;
  item->descText = DialogParts::AddLeftLabel(row, "descText", "", kDescFont, {kTextLeft + descWidth * 0.5f, kDescY},
                                             {descWidth, kDescFont * 1.5f}, pal::kNightText);
  const engine::Vec2 barAt{kTextLeft + kBarSize.x * 0.5f, kBottomY};
  item->progressTrack =
      DialogParts::AddSliced(row, "progressTrack", DialogParts::SPRITE_BAR_TRACK, barAt, kBarSize, kBarCorner)->node();
  item->progressBar = ui::AddImage(item->progressTrack, "progressBar", DialogParts::SPRITE_BAR_FILL, {}, kBarSize);
  item->progressBar->SetType(engine::ImageType::Filled);
  item->progressBar->SetFillMethod(engine::FillMethod::Horizontal);
  item->progressBar->SetFillOrigin(0);
  item->progressText = ui::AddLabel(item->progressTrack, "progressText", "", kProgressFont, {}, kBarSize);

  // All three buttons share this spot, so the Show methods must keep at most one of them active.
  const engine::Vec2 buttonAt{kButtonX, kBottomY};
  engine::Button* collect = ui::AddButton(row, COLLECT_NAME, ui::ButtonStyle::Green, buttonAt, kButtonSize, COLLECT_TEXT,
                                          [item] { item->OnCollect(); });
  DialogParts::SetCaptionSize(collect, kButtonFont);
  ButtonShine::AddMask(collect, kShinePark);
  item->btnCollect = collect->node();
  engine::Button* watch = ui::AddButton(row, WATCH_NAME, ui::ButtonStyle::Orange, buttonAt, kButtonSize, COUNT_PREFIX,
                                        [item] { item->OnWatch(); }, ui::sprites::kIconPlay);
  DialogParts::SetCaptionSize(watch, kButtonFont);
  ButtonShine::AddMask(watch, kShinePark);
  item->btnWatch = watch->node();
  item->watchTimeText = Caption(watch);
  engine::Button* buy = ui::AddButton(row, BUY_NAME, ui::ButtonStyle::Green, buttonAt, kButtonSize, BUY_TEXT,
                                      [item] { item->OnBuy(); }, ui::sprites::kCoin);
  DialogParts::SetCaptionSize(buy, kButtonFont);
  item->btnBuy = buy->node();
  item->priceText = ui::AddLabel(row, "priceText", "", kProgressFont, {kPriceX, kDescY}, {200.f, kProgressFont * 1.5f},
                                 pal::kGold);
  return item;
}

// The order matters: the condition and the piece must be in place before UpdateStatus, which reads
// the one and enables or dims the other. Calling it again rebinds the row, as the old piece is
// destroyed first.
void Quest1010Item::SetShapeID(int32_t groupId) {
  gid = groupId;
  condition = Shape1010Utils::GetUnlockCondition(groupId);
  const Shape1010Info& first = Shape1010Utils::GetFirstShapeOfGroup(groupId);
  // Kept in a member because OnCollect later hands the same colour to the dialog.
  shapeColor = first.shapeID % Utils1010::COLOR_TYPE;
  if (engine::Node* seat = node()->FindChild("shapeSeat")) {
    seat->DestroyChildren();
    shape1010 = Shape1010Sc::Create(seat, nullptr, first.shapeID, shapeColor, 0);
    shape1010->node()->SetPosition({});
    shape1010->node()->SetScale(kShapeScale);
    shape1010->HideRotate();
    shape1010->HideHammer();
  }
  descText->SetText(Quest1010Utils::GetQuestDesc(condition));
  UpdateStatus();
}

// Asks for the state afresh on each call, so it can differ from what the row shows until
// UpdateStatus runs.
bool Quest1010Item::IsReady() const { return Quest1010Utils::GetRowState(condition) == QuestRowState1010::Ready; }

void Quest1010Item::UpdateStatus() {
  switch (Quest1010Utils::GetRowState(condition)) {
    case QuestRowState1010::Collected: ShowUnlocked(); break;
    case QuestRowState1010::Ready: ShowReadyCollect(); break;
    case QuestRowState1010::Locked: ShowLocked(); break;
  }
}

// The spins have no end of their own, so they are killed as well as hidden.
void Quest1010Item::StopBursts() {
  for (engine::Node* b : {burst1, burst2}) {
    engine::Tweens::KillTarget(b);
    b->SetActive(false);
  }
}

// Like the other two Show methods, it sets every part that depends on the state, so the row can go
// from any state to any other with nothing left over.
void Quest1010Item::ShowUnlocked() {
  labelComplete->SetActive(true);
  labelNew->SetActive(false);
  iconLock->SetActive(false);
  if (shape1010) shape1010->SetEnable(true, false);
  StopBursts();
  btnCollect->SetActive(false);
  btnWatch->SetActive(false);
  btnBuy->SetActive(false);
  priceText->node()->SetActive(false);
  progressTrack->SetActive(false);
}

void Quest1010Item::ShowReadyCollect() {
  labelComplete->SetActive(false);
  labelNew->SetActive(true);
  iconLock->SetActive(false);
  if (shape1010) shape1010->SetEnable(true, false);
  burst1->SetActive(true);
  burst1->SetScale(BURST1_SCALE);
  // A refresh may find the row already in this state; killing the running spin first keeps a
  // second one from being added on top.
  engine::Tweens::KillTarget(burst1);
  SpinForever(burst1, BURST1_SPEED, true);
  burst2->SetActive(true);
  burst2->SetScale(1.f);
  engine::Tweens::KillTarget(burst2);
  SpinForever(burst2, BURST2_SPEED, true);
  // A ready purchase still has to be paid for, so it offers the price and the buy button where
  // other quests offer the free collect button.
  const bool buy = condition.conditionID == UnlockType::STAR_BUY;
  btnCollect->SetActive(!buy);
  btnBuy->SetActive(buy);
  btnWatch->SetActive(false);
  priceText->node()->SetActive(buy);
  if (buy) priceText->SetText(COUNT_PREFIX + std::to_string(condition.valueNeed));
  progressTrack->SetActive(false);
}

void Quest1010Item::ShowLocked() {
  labelComplete->SetActive(false);
  labelNew->SetActive(false);
  iconLock->SetActive(true);
  // Moves the lock above its siblings, the piece included.
  iconLock->SetAsLastSibling();
  if (shape1010) shape1010->SetEnable(false, false);
  StopBursts();
  btnCollect->SetActive(false);
  btnBuy->SetActive(false);
  const bool video = condition.conditionID == UnlockType::WATCH_VIDEO;
  btnWatch->SetActive(video);
  if (video) {
    // The button shows the videos still to watch: with 5 needed and 2 watched it shows 3. The
    // floor of 0 keeps a count beyond the need from showing as negative.
    const int32_t left = std::max(0, condition.valueNeed - Quest1010Utils::GetQuestProgressCount(condition));
    if (watchTimeText) watchTimeText->SetText(COUNT_PREFIX + std::to_string(left));
    priceText->node()->SetActive(false);
    progressTrack->SetActive(false);
    return;
  }
  const bool buy = condition.conditionID == UnlockType::STAR_BUY;
  priceText->node()->SetActive(buy);
  if (buy) priceText->SetText(COUNT_PREFIX + std::to_string(condition.valueNeed));
  // Locked purchases reach this too, so they show both the price and the progress bar.
  ShowProgress();
}

void Quest1010Item::ShowProgress() {
  progressTrack->SetActive(true);
  const int32_t progress = Quest1010Utils::GetQuestProgressCount(condition);
  // The casts avoid integer division, and a need of zero gives an empty bar instead of dividing by
  // it. The bar is clamped but the text is not: 3 of 4 fills 0.75, while 6 of 4 fills the bar and
  // the text still says 6.
  const float share = condition.valueNeed > 0 ? static_cast<float>(progress) / static_cast<float>(condition.valueNeed) : 0.f;
  progressBar->SetFillAmount(std::clamp(share, 0.f, 1.f));
  progressText->SetText(std::to_string(progress) + PROGRESS_SEPARATOR + std::to_string(condition.valueNeed));
}

// The unlock comes first, so the dialog is told about a group that is already unlocked; it happens
// even when there is no dialog.
void Quest1010Item::OnCollect() {
  Data1010Utils::UnlockShape(gid);
  if (questDialog) questDialog->OnCollectShape(gid, shapeColor);
}

void Quest1010Item::OnWatch() { DialogParts::WatchVideo(this, questDialog ? questDialog->messageDialog : nullptr); }

void Quest1010Item::OnAdComplete() {
  // The count is not tied to this row's group, so the dialog refreshes the whole list rather than
  // this row alone.
  UserData::AddWatchVideoCount();
  if (questDialog) questDialog->RefreshQuestList();
}

void Quest1010Item::OnBuy() {
  // The coins are taken before anything is unlocked. When that fails, the row stays as it is and
  // the player gets only a click and a message.
  if (UserData::UseCoin(condition.valueNeed)) {
    OnCollect();
    return;
  }
  AudioManager::Instance().PlayClick();
  if (questDialog) questDialog->ShowMessage(NOT_ENOUGH_STARS);
}

void Quest1010Item::Start() {
  // Both shines start whichever button is showing, because the row's state may change later and
  // Start does not run again for it. The buy button has no mask and gets no shine.
  engine::Tweens::DelayedCall(this, SHINE_DELAY, [this] {
    ButtonShine::Play(btnCollect, SHINE);
    ButtonShine::Play(btnWatch, SHINE);
  }, true);
}
