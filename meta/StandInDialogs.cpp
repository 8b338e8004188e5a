/*
 * Builds two dialogs as node trees: a full-screen root holding a backdrop and a panel, with the
 * contents placed around the panel's centre. Each Create calls BuildFrame, attaches its component
 * to the root, fills in panel and restPosition, then adds the contents. Start later slides the
 * panel to restPosition and fades the backdrop in, so those fields must be set before it runs.
 * Because the component sits on the root, destroying node() on close takes the whole dialog with
 * it. The daily list reads its tasks from DailyTaskUtils once, while it is being built.
 */
#include "meta/StandInDialogs.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "meta/DailyTaskUtils.h"
#include "meta/IGameCallback.h"
#include "meta/ui/Palette.h"
#include "meta/ui/Sprites.h"
#include "meta/ui/Widgets.h"
#include "services/AudioManager.h"
#include "services/CommonUtils.h"
#include "shell/LayoutUtils.h"

namespace {

// Border of the rounded sprite in its own pixels; RoundedSlice scales the drawn corner relative to
// it.
constexpr float kSpriteCorner = 32.f;
constexpr engine::Vec2 kCloseSize{112.f, 112.f};
// From the panel's top and right edges to the centre of the close button, so a 112 button ends 8
// short of each edge.
constexpr float kCloseInset = 64.f;
constexpr float kTitleInset = 120.f;
constexpr float kTitleFontSize = 64.f;
constexpr float kTitleHeight = 120.f;

// Rating prompt.
constexpr float kStarSize = 112.f;
constexpr float kStarGap = 16.f;
constexpr float kStarsY = 110.f;
constexpr float kMessageY = -70.f;
constexpr engine::Vec2 kRateSize{520.f, 150.f};
constexpr float kRateY = -250.f;

// Daily list.
constexpr engine::Vec2 kRowSize{820.f, 170.f};
constexpr float kRowTop = 320.f;
// Centre to centre: rows 170 high leave a gap of 20. Starting at 320 in a panel 1180 high, five
// rows fit; the fifth is centred at -440 and a sixth would fall past the bottom edge at -590.
constexpr float kRowPitch = 190.f;
constexpr float kRowPadding = 36.f;
// The two text lines of a row sit this far above and below its centre.
constexpr float kRowLineOffset = 36.f;
constexpr float kDescFontSize = 40.f;
constexpr float kProgressFontSize = 38.f;
constexpr float kRewardFontSize = 46.f;
constexpr float kRewardCoinSize = 64.f;
constexpr float kRewardWidth = 150.f;
constexpr engine::Vec2 kChipSize{200.f, 64.f};
constexpr float kChipFontSize = 36.f;
constexpr float kTickSize = 72.f;
constexpr float kRowAlpha = 0.55f;

engine::NineSlice RoundedSlice(float corner) {
  // The borders stay at the sprite's own corner size and the scale brings them to the wanted
  // radius: a corner of 32 gives scale 1, a corner of 16 gives 0.5.
  engine::NineSlice s;
  s.left = s.right = s.top = s.bottom = kSpriteCorner;
  s.scale = corner / kSpriteCorner;
  return s;
}

engine::Image* AddRounded(engine::Node* parent, std::string name, engine::Vec2 pos, engine::Vec2 size,
                          engine::Color color, float corner) {
  engine::Image* image = ui::AddImage(parent, std::move(name), ui::sprites::kRoundedRect, pos, size);
  image->SetNineSlice(RoundedSlice(corner));
  image->SetColor(color);
  return image;
}

// `pos` is the centre of the box, not the start of the text: the text begins at pos.x minus half
// of box.x.
engine::Label* AddLeftLabel(engine::Node* parent, std::string name, std::string text, float size,
                            engine::Vec2 pos, engine::Vec2 box, engine::Color color) {
  engine::Label* label = ui::AddLabel(parent, std::move(name), std::move(text), size, pos, box, color);
  label->SetAlignment(engine::TextAlign::Left, engine::TextVAlign::Middle);
  return label;
}

// One half-screen plus one half-panel left of the centre: just outside the screen.
engine::Vec2 OffLeft(engine::Vec2 rest, engine::Vec2 panelSize) {
  // On a screen 1080 wide, a panel 880 wide gets x = -(540 + 440) = -980, which puts its right
  // edge exactly on the screen's left edge at -540. Keeping rest.y makes the entrance purely
  // horizontal.
  return {-(LayoutUtils::RealWidth() * 0.5f + panelSize.x * 0.5f), rest.y};
}

}  // namespace

// Returns the root, so callers find the panel by PANEL_NAME. Just the y of `rest` matters here;
// its x takes effect when Start moves the panel to restPosition.
engine::Node* StandInDialog::BuildFrame(engine::Node* dialogLayer, const char* name, engine::Vec2 rest,
                                        engine::Vec2 panelSize, const std::string& title) {
  const engine::Vec2 screen{LayoutUtils::RealWidth(), LayoutUtils::RealHeight()};
  engine::Node* root = ui::AddNode(dialogLayer, name, {}, screen);
  // Transparent at first, because Start fades it up to 1.
  ui::AddBackdrop(root, screen, BACKDROP_NAME)->node()->SetAlpha(0.f);
  // Outside the screen on the left until it enters (Start), so no frame shows it in place.
  engine::Image* panel = ui::AddPanel(root, PANEL_NAME, OffLeft(rest, panelSize), panelSize);
  // One close button's width is left free on both sides, which keeps the title centred: a panel
  // 880 wide gives a box of 656.
  ui::AddLabel(panel->node(), TITLE_NAME, title, kTitleFontSize, {0.f, panelSize.y * 0.5f - kTitleInset},
               {panelSize.x - 2.f * kCloseSize.x, kTitleHeight});
  return root;
}

void StandInDialog::Start() {
  // Without a panel nothing enters and the backdrop stays transparent too, so a Create must set
  // the field.
  if (!panel) return;
  // In from the left with an overshoot; real time, so a paused game does not hold it back.
  panel->SetPosition(OffLeft(restPosition, panel->size()));
  engine::Tweens::LocalMove(panel, restPosition, ENTER_SECONDS).SetEase(engine::Ease::OutBack).SetUpdate(true);
  // Looked up by name, as the component keeps no pointer to the backdrop.
  if (engine::Node* backdrop = node()->FindChild(BACKDROP_NAME)) {
    engine::Tweens::Fade(backdrop, 1.f, BACKDROP_FADE_SECONDS).SetUpdate(true);
  }
}

// --- rating prompt ------------------------------------------------------------------------

StandInVoteDialog* StandInVoteDialog::Create(engine::Node* dialogLayer) {
  engine::Node* root = BuildFrame(dialogLayer, NODE_NAME, REST_POSITION, PANEL_SIZE, TITLE);
  engine::Node* panel = root->FindChild(PANEL_NAME);
  auto* dialog = root->AddComponent<StandInVoteDialog>();
  dialog->panel = panel;
  dialog->restPosition = REST_POSITION;

  // Five stars and the four gaps between them: 5 * 112 + 4 * 16 = 624.
  const float starsWidth = STARS * kStarSize + (STARS - 1) * kStarGap;
  for (int i = 0; i < STARS; ++i) {
    // Centre of star i, counted from the left end of the row: -312 + 56 + i * 128 gives -256,
    // -128, 0, 128 and 256.
    const float x = -starsWidth * 0.5f + kStarSize * 0.5f + i * (kStarSize + kStarGap);
    // The stars are plain images with no click handler; rating goes through the button below.
    engine::Image* star = ui::AddImage(panel, "Star" + std::to_string(i + 1), ui::sprites::kIconRate, {x, kStarsY},
                                       {kStarSize, kStarSize});
    star->SetPreserveAspect(true);
    star->SetColor(ui::palette::kGold);
  }
  // Two and a half times the font size in height leaves room for the two lines of MESSAGE.
  ui::AddLabel(panel, "Message", MESSAGE, ui::palette::kTextBody, {0.f, kMessageY},
               {PANEL_SIZE.x - 2.f * kRowPadding, 2.5f * ui::palette::kTextBody}, ui::palette::kNightTextSecondary);
  // The handlers hold a bare pointer to the dialog. The buttons live under the node that owns it,
  // so both go together when the root is destroyed.
  ui::AddButton(panel, RATE_NAME, ui::ButtonStyle::Green, {0.f, kRateY}, kRateSize, RATE_TEXT,
                [dialog] { dialog->OnClickRate(); });
  ui::AddIconButton(panel, CLOSE_NAME, ui::ButtonStyle::Red, ui::sprites::kIconClose,
                    {PANEL_SIZE.x * 0.5f - kCloseInset, PANEL_SIZE.y * 0.5f - kCloseInset}, kCloseSize,
                    [dialog] { dialog->OnClickClose(); });
  return dialog;
}

void StandInVoteDialog::OnClickRate() {
  // The store page records the vote.
  CommonUtils::GoToStore();
  // Closing comes last because it destroys this dialog's node; use no member after it.
  OnClickClose();
}

void StandInVoteDialog::OnClickClose() {
  AudioManager::Instance().PlayClick();
  node()->Destroy();
}

// --- daily list ---------------------------------------------------------------------------

std::string StandInDailyDialog::ProgressText(int tid) {
  // A collected task shows the fixed text instead of its numbers. A READY task still shows them,
  // for example "5/5".
  if (DailyTaskUtils::GetTaskStatus(tid) == DailyTaskStatus::COMPLETE) return COMPLETE_TEXT;
  const DailyTaskInfo info = DailyTaskUtils::GetTaskInfo(tid);
  // Progress is printed as it comes, with no cap at the need: 2 of 5 gives "2/5".
  return std::to_string(DailyTaskUtils::GetTaskProgress(tid)) + PROGRESS_SEPARATOR + std::to_string(info.countNeed);
}

// Adds one row per task id, in the order DailyTaskUtils lists them. The rows are a snapshot: a
// task that advances while the list is open keeps its old text and state. `cb` is held as a bare
// pointer until the list closes, so it must live at least that long.
StandInDailyDialog* StandInDailyDialog::Create(engine::Node* dialogLayer, IGameCallback* cb) {
  engine::Node* root = BuildFrame(dialogLayer, NODE_NAME, REST_POSITION, PANEL_SIZE, TITLE);
  engine::Node* panel = root->FindChild(PANEL_NAME);
  auto* dialog = root->AddComponent<StandInDailyDialog>();
  dialog->panel = panel;
  dialog->restPosition = REST_POSITION;
  dialog->dialogCb = cb;

  // Row contents run from -374 to 374: half of 820, less the padding of 36.
  const float left = -kRowSize.x * 0.5f + kRowPadding;
  const float right = kRowSize.x * 0.5f - kRowPadding;
  float y = kRowTop;
  for (const int tid : DailyTaskUtils::GetAllTaskIDs()) {
    const DailyTaskInfo info = DailyTaskUtils::GetTaskInfo(tid);
    const DailyTaskStatus status = DailyTaskUtils::GetTaskStatus(tid);
    engine::Color rowColor = ui::palette::kNightBottom;
    // Changes a local copy, so the palette's colour keeps its own alpha.
    rowColor.a = kRowAlpha;
    engine::Node* row = AddRounded(panel, ROW_PREFIX + std::to_string(tid), {0.f, y}, kRowSize, rowColor,
                                   ui::palette::kButtonCorner)
                            ->node();
    // A box this wide, centred on the row, makes left-aligned text start exactly at `left`.
    const float textWidth = right - left;
    AddLeftLabel(row, "Desc", DailyTaskUtils::GetTaskDesc(tid), kDescFontSize, {0.f, kRowLineOffset},
                 {textWidth, kRowSize.y * 0.5f}, ui::palette::kNightText);
    const bool complete = status == DailyTaskStatus::COMPLETE;
    AddLeftLabel(row, "Progress", ProgressText(tid), kProgressFontSize, {0.f, -kRowLineOffset},
                 {textWidth, kRowSize.y * 0.5f}, complete ? ui::palette::kGreen : ui::palette::kNightTextSecondary);

    // Right of the second line: the reward, and before it the state when there is one to show.
    const float rewardLeft = right - kRewardWidth;
    // The coin is centred on rewardLeft, 374 - 150 = 224, and so covers 192 to 256.
    ui::AddImage(row, "Coin", ui::sprites::kCoin, {rewardLeft, -kRowLineOffset}, {kRewardCoinSize, kRewardCoinSize})
        ->SetPreserveAspect(true);
    // The box starts where the coin ends: its centre is 224 + 32 + 75 = 331 and its left edge 256.
    engine::Label* reward = ui::AddLabel(row, "Reward", REWARD_PREFIX + std::to_string(info.rewardCount),
                                         kRewardFontSize, {rewardLeft + kRewardCoinSize * 0.5f + kRewardWidth * 0.5f, -kRowLineOffset},
                                         {kRewardWidth, kRowSize.y * 0.5f}, ui::palette::kGold);
    reward->SetAlignment(engine::TextAlign::Left, engine::TextVAlign::Middle);
    // Works leftwards from the coin: 224 - 32 - 100 - 18 = 74. The chip then ends at 174, half a
    // padding before the coin; the narrower tick shares the same centre.
    const float stateX = rewardLeft - kRewardCoinSize * 0.5f - kChipSize.x * 0.5f - kRowPadding * 0.5f;
    // READY gets the chip, COMPLETE the tick, and another status leaves the space empty. The chip
    // is a mark without a click handler.
    if (status == DailyTaskStatus::READY) {
      // A corner of half the height rounds the ends fully, into a pill.
      engine::Image* chip = AddRounded(row, "Ready", {stateX, -kRowLineOffset}, kChipSize, ui::palette::kGreen,
                                       kChipSize.y * 0.5f);
      ui::AddLabel(chip->node(), "Text", READY_TEXT, kChipFontSize, {}, kChipSize);
    } else if (complete) {
      ui::AddImage(row, "Tick", ui::sprites::kIconTick, {stateX, -kRowLineOffset}, {kTickSize, kTickSize})
          ->SetPreserveAspect(true);
    }
    y -= kRowPitch;
  }

  ui::AddIconButton(panel, CLOSE_NAME, ui::ButtonStyle::Red, ui::sprites::kIconClose,
                    {PANEL_SIZE.x * 0.5f - kCloseInset, PANEL_SIZE.y * 0.5f - kCloseInset}, kCloseSize,
                    [dialog] { dialog->OnClickClose(); });
  return dialog;
}

void StandInDailyDialog::OnClickClose() {
  AudioManager::Instance().PlayClick();
  // Off the dialog layer first: the scene counts the layer's children to know what is open.
  node()->SetParent(node()->Root(), true);
  // Called after the dialog has left the layer, so a count made inside the callback no longer
  // includes it, and before Destroy, while dialogCb can still be read.
  if (dialogCb) dialogCb->OnDialogClosed();
  node()->Destroy();
}
