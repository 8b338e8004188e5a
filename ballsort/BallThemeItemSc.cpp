/*
 * Builds one theme row and keeps it in step with the theme in use. Create lays out the parts for
 * both kinds of row, the automatic choice and a real theme, and SetThemeInfo then shows the parts
 * that fit and fills them in. RefreshStatus compares the row's theme id with
 * DataBallUtils::currentBallId to choose between the Use button and the in-use mark. A click on
 * Use passes the id to DataBallUtils and then to the dialog.
 */
#include "ballsort/BallThemeItemSc.h"

#include "ballsort/DataBallUtils.h"
#include "ballsort/DialogThemes.h"
#include "dialogs/DialogParts.h"
#include "engine/Node.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "services/AudioManager.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

namespace {

constexpr const char* kAutoIcon = "Images/ballsort_dialogs/auto";
// Left edge of the row's contents and the two lines of the row (name above, balls below).
constexpr float kLeft = -BallThemeItemSc::SIZE.x * 0.5f + 40.f;
constexpr float kNameY = 46.f;
constexpr float kBallsY = -26.f;
constexpr float kNameFont = 40.f;
constexpr float kNameWidth = 520.f;
// The automatic choice: its icon, and its name and line beside it.
constexpr float kAutoIconSize = 128.f;
// With a 900-unit row, kLeft is -450 + 40 = -410, so this text starts at -410 + 128 + 24 = -258.
constexpr float kAutoTextLeft = kLeft + kAutoIconSize + 24.f;
constexpr float kAutoNameY = 26.f;
constexpr float kAutoDescY = -30.f;
// The Use button and the in-use mark, on the right.
constexpr float kActionX = 300.f;
constexpr engine::Vec2 kUseSize{230.f, 100.f};
constexpr float kUseFont = 46.f;
constexpr float kUsingTickSize = 62.f;
constexpr float kUsingGap = 14.f;
constexpr float kUsingWidth = 230.f;

}  // namespace

// An id without a name here gives an empty string, so a new theme needs its own case or its row
// shows no name.
const char* BallThemeItemSc::ThemeName(int32_t bid) {
  switch (bid) {
    case ThemeConfig::AUTO_BALL_THEME: return AUTO_NAME;
    case 1: return "Flat";
    case 2: return "Glossy";
    case 3: return "Gem";
    case 4: return "Neon";
    case 5: return "Marble";
    case 6: return "Candy";
    case 7: return "Planet";
    case 8: return "Smiles";
    default: return "";
  }
}

// The returned row is not ready to show: its name and ball sprites are still empty, and the parts
// of both kinds are active. Call SetThemeInfo before it is seen.
BallThemeItemSc* BallThemeItemSc::Create(engine::Node* parent, std::string name, engine::Vec2 position,
                                         DialogThemes* dialog) {
  engine::Node* row =
      DialogParts::AddSliced(parent, std::move(name), DialogParts::SPRITE_ROW, position, SIZE, DialogParts::ROW_CORNER)
          ->node();
  auto* item = row->AddComponent<BallThemeItemSc>();
  item->themeDialog = dialog;

  item->nameLabel = DialogParts::AddLeftLabel(row, NAME_LABEL_NAME, "", kNameFont, {kLeft + kNameWidth * 0.5f, kNameY},
                                              {kNameWidth, kNameFont * 1.4f}, ui::palette::kNightText);
  item->descLabel = DialogParts::AddLeftLabel(row, DESC_LABEL_NAME, AUTO_DESC, ui::palette::kTextSmall,
                                              {kAutoTextLeft + kNameWidth * 0.5f, kAutoDescY},
                                              {kNameWidth, ui::palette::kTextSmall * 1.4f},
                                              ui::palette::kNightTextSecondary);

  item->secBalls = ui::AddNode(row, SEC_BALLS_NAME, {0.f, kBallsY});
  for (int i = 1; i <= SAMPLE_BALLS; ++i) {
    // Positions are centres, so half a ball is added to the left edge. The first ball is at -410 +
    // 42 = -368 and the fifth at -368 + 4 * 96 = 16. Each node is named by its number, which
    // SetThemeInfo uses both to find it and as the colour id.
    const float x = kLeft + BALL_SIZE * 0.5f + BALL_PITCH * static_cast<float>(i - 1);
    ui::AddImage(item->secBalls, std::to_string(i), "", {x, 0.f}, {BALL_SIZE, BALL_SIZE})->SetPreserveAspect(true);
  }
  item->randomIcon =
      ui::AddImage(row, RANDOM_ICON_NAME, kAutoIcon, {kLeft + kAutoIconSize * 0.5f, 0.f}, {kAutoIconSize, kAutoIconSize})
          ->node();

  engine::Button* use = ui::AddButton(row, BTN_USE_NAME, ui::ButtonStyle::Green, {kActionX, 0.f}, kUseSize, USE_TEXT,
                                      [item] { item->OnClickUse(); });
  DialogParts::SetCaptionSize(use, kUseFont);
  item->btnUse = use;

  item->secUsing = ui::AddNode(row, SEC_USING_NAME, {kActionX, 0.f}, kUseSize);
  // Tick and text share a 230-unit block centred on the action area. The tick's centre is at -115
  // + 31 = -84, the text starts at -84 + 31 + 14 = -39, and 154 units remain for it.
  const float tickX = -kUsingWidth * 0.5f + kUsingTickSize * 0.5f;
  ui::AddImage(item->secUsing, "Tick", DialogParts::SPRITE_TICK, {tickX, 0.f}, {kUsingTickSize, kUsingTickSize})
      ->SetPreserveAspect(true);
  const float textLeft = tickX + kUsingTickSize * 0.5f + kUsingGap;
  const float textWidth = kUsingWidth * 0.5f - textLeft;
  DialogParts::AddLeftLabel(item->secUsing, "Text", USING_TEXT, ui::palette::kTextBody,
                            {textLeft + textWidth * 0.5f, 0.f}, {textWidth, ui::palette::kTextBody * 1.4f},
                            ui::palette::kGreen);
  return item;
}

void BallThemeItemSc::SetThemeInfo(const BallTheme& info) {
  // The row keeps its own copy, which RefreshStatus and OnClickUse read later, so it must be set
  // before the refresh at the end.
  themeInfo = info;
  const bool automatic = info.bid == ThemeConfig::AUTO_BALL_THEME;
  randomIcon->SetActive(automatic);
  secBalls->SetActive(!automatic);
  descLabel->node()->SetActive(automatic);
  nameLabel->SetText(ThemeName(info.bid));
  // The automatic choice's name stands beside its icon; a theme's name above its balls.
  const float left = automatic ? kAutoTextLeft : kLeft;
  nameLabel->node()->SetPosition({left + kNameWidth * 0.5f, automatic ? kAutoNameY : kNameY});
  // The automatic row skips this because its sample balls are hidden. They may keep the sprites of
  // an earlier theme until a real one is set.
  if (!automatic) {
    for (int i = 1; i <= SAMPLE_BALLS; ++i) {
      if (engine::Node* ball = secBalls->FindChild(std::to_string(i)))
        if (auto* image = ball->GetComponent<engine::Image>()) image->SetSprite(ThemeConfig::BallSprite(info.bid, i));
    }
  }
  RefreshStatus();
}

// Updates this row alone. When the theme in use changes, the row that loses the mark needs its own
// call as well.
void BallThemeItemSc::RefreshStatus() {
  const bool inUse = themeInfo.bid == DataBallUtils::currentBallId;
  secUsing->SetActive(inUse);
  btnUse->node()->SetActive(!inUse);
}

void BallThemeItemSc::OnClickUse() {
  AudioManager::Instance().PlayClick();
  // The choice is passed to DataBallUtils first, so the dialog's handler runs after it. This
  // method does not refresh the row itself, and without a dialog the button and mark stay as they
  // were until RefreshStatus is called.
  DataBallUtils::ChangeBallTo(themeInfo.bid);
  if (themeDialog) themeDialog->OnChangeBall(themeInfo.bid);
}
