#include "ballsort/GameBallSortScene.h"

#include <algorithm>

#include "ballsort/BallSortBars.h"
#include "ballsort/BallSortKeys.h"
#include "ballsort/DataBallUtils.h"
#include "ballsort/DialogLevelList.h"
#include "ballsort/DialogThemes.h"
#include "ballsort/GameBallSortController.h"
#include "ballsort/LevelDoneView.h"
#include "ballsort/UtilsBall.h"
#include "dialogs/DialogOptions.h"
#include "dialogs/DialogParts.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "ui/CoinItem.h"
#include "ui/LayoutUtils.h"
#include "ui/MessageDialog.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

// --- layout, design units (y up, origin at the screen centre)
// The header: the level label and number centred, level with the coin counter.
constexpr float kHeaderTopInset = 96.f;  // from the top of the screen to the header's centre line
constexpr float kHeaderHeight = 200.f;
constexpr float kLevelLabelY = 36.f;
constexpr float kLevelNumberY = -30.f;
constexpr float kLevelLabelFont = ui::palette::kTextSmall;
constexpr float kLevelNumberFont = ui::palette::kTextTitle;
constexpr engine::Vec2 kLevelTextSize{360.f, 90.f};
// The bonus mark beside the "Level" caption, clear of the themes button and the counter.
constexpr engine::Vec2 kBonusIconSize{64.f, 64.f};
constexpr engine::Vec2 kBonusIconPosition{112.f, 38.f};
// The bottom bar sits low, so that the lower row of the biggest boards clears it; its buttons
// sit a little above its centre, their captions below them.
constexpr float kBottomBarInset = 116.f;
constexpr float kBottomBarHeight = 180.f;
constexpr float kBottomButtonsY = 30.f;
// The bottles sit a little below the middle, under the header.
constexpr float kBottleAreaY = -40.f;
// The intro text over the bottle area.
constexpr float kIntroY = 40.f;
constexpr engine::Vec2 kIntroSize{1000.f, 320.f};
// The tutorial overlay.
constexpr float kGuideTopInset = 350.f;
constexpr engine::Vec2 kGuidePanelSize{940.f, 300.f};
constexpr float kGuidePanelAlpha = 0.25f;
constexpr float kGuideTitleY = 62.f;
constexpr float kGuideDescY = -58.f;
constexpr engine::Vec2 kGuideTitleSize{900.f, 100.f};
constexpr engine::Vec2 kGuideDescSize{900.f, 140.f};
constexpr engine::Vec2 kHandSize{190.f, 190.f};

constexpr const char* kBonusIconSprite = "Images/game_zandrel/bonus_icon";
constexpr const char* kLevelLabelText = "Level";

namespace pal = ui::palette;
using Bars = BallSortBars;

// The header's buttons from the left edge, the bottom row centred.
float HeaderButtonX(float visibleWidth, int slot) {
  return -visibleWidth * 0.5f + Bars::HEADER_BUTTON_INSET + static_cast<float>(slot) * Bars::HEADER_BUTTON_PITCH;
}
float BottomButtonX(int slot) {
  return (static_cast<float>(slot) - (Bars::BOTTOM_BUTTON_COUNT - 1) * 0.5f) * Bars::BOTTOM_BUTTON_PITCH;
}

void BuildHeaderButtons(GameBallSortController* c, GameBallSortViews& v, engine::Node* header, float visibleWidth) {
  const float size = Bars::HEADER_BUTTON_SIZE;
  v.btnOptions = Bars::AddRoundButton(header, Bars::OPTIONS_NAME, {HeaderButtonX(visibleWidth, 0), 0.f}, size,
                                       pal::kBlue, ui::sprites::kIconOptions, [c] { c->OnClickOptions(); });
  v.btnLevels = Bars::AddRoundButton(header, Bars::LEVELS_NAME, {HeaderButtonX(visibleWidth, 1), 0.f}, size,
                                      pal::kBlue, ui::sprites::kIconLevels, [c] { c->OnClickLevels(); });
  v.btnThemes = Bars::AddRoundButton(header, Bars::THEMES_NAME, {HeaderButtonX(visibleWidth, 2), 0.f}, size,
                                      pal::kBlue, ui::sprites::kIconThemes, [c] { c->OnClickThemes(); });
}

void BuildBottomButtons(GameBallSortController* c, GameBallSortViews& v, engine::Node* bottom) {
  const float size = Bars::BOTTOM_BUTTON_SIZE;
  const auto at = [](int slot) { return engine::Vec2{BottomButtonX(slot), kBottomButtonsY}; };
  const auto caption = [&v](engine::Button* button, const char* text) {
    v.lookLabels.push_back(Bars::AddCaption(button, text));
  };

  v.btnDailyTask = Bars::AddRoundButton(bottom, Bars::DAILY_NAME, at(0), size, pal::kBlue, ui::sprites::kIconDaily,
                                         [c] { c->OnClickDailyTask(); });
  caption(v.btnDailyTask, Bars::DAILY_CAPTION);
  v.dailyBadgeText = Bars::AddCountBadge(v.btnDailyTask);
  v.dailyBadge = v.btnDailyTask->node()->FindChild(Bars::DAILY_BADGE_NAME);

  // Day and night share a place: the one that leads to the other look shows.
  v.btnDayMode = Bars::AddRoundButton(bottom, Bars::DAY_MODE_NAME, at(1), size, pal::kBlue, ui::sprites::kIconSun,
                                       [c] { c->OnClickDayMode(); });
  caption(v.btnDayMode, Bars::DAY_CAPTION);
  v.btnDarkMode = Bars::AddRoundButton(bottom, Bars::DARK_MODE_NAME, at(1), size, pal::kBlue,
                                        ui::sprites::kIconMoon, [c] { c->OnClickDarkMode(); });
  caption(v.btnDarkMode, Bars::NIGHT_CAPTION);

  v.btnRestart = Bars::AddRoundButton(bottom, Bars::RESTART_NAME, at(2), size, pal::kBlue,
                                       ui::sprites::kIconRestart, [c] { c->OnClickRestart(); });
  caption(v.btnRestart, Bars::RESTART_CAPTION);

  v.btnUndo = Bars::AddRoundButton(bottom, Bars::UNDO_NAME, at(3), size, pal::kBlue, ui::sprites::kIconUndo,
                                    [c] { c->OnClickUndo(); });
  caption(v.btnUndo, Bars::UNDO_CAPTION);
  Bars::AddPriceChip(v.btnUndo, UtilsBall::UNDO_PRICE);

  v.btnAddTube = Bars::AddRoundButton(bottom, Bars::ADD_TUBE_NAME, at(4), size, pal::kBlue,
                                       ui::sprites::kIconAddTube, [c] { c->OnClickAddBottle(); });
  caption(v.btnAddTube, Bars::ADD_TUBE_CAPTION);
  Bars::AddGoodsBadges(v.btnAddTube);

  v.btnHint = Bars::AddRoundButton(bottom, Bars::HINT_NAME, at(5), size, pal::kBlue, ui::sprites::kIconHint,
                                    [c] { c->OnClickHint(); });
  caption(v.btnHint, Bars::HINT_CAPTION);
  Bars::AddGoodsBadges(v.btnHint);

  // Skipping by video has a button of its own, which nothing shows.
  v.btnSkipLevel = Bars::AddRoundButton(bottom, Bars::SKIP_NAME, at(Bars::BOTTOM_BUTTON_COUNT - 1), size,
                                         pal::kOrange, ui::sprites::kIconSkip, [c] { c->OnClickSkip(); });
  caption(v.btnSkipLevel, Bars::SKIP_CAPTION);
  v.btnSkipLevel->node()->SetActive(false);
}

// The hint bar: in the header's place its title, the progress and the steps; Continue where
// the bottom bar's buttons are.
void BuildHintBar(GameBallSortController* c, GameBallSortViews& v, engine::Node* root, engine::Vec2 visible, float bottomBarY) {
  const float top = visible.y * 0.5f;
  engine::Node* section = ui::AddNode(root, Bars::HINT_SECTION_NAME, {}, visible);
  v.hintSection = section;
  v.hintTitle = ui::AddLabel(section, Bars::HINT_TITLE_NAME, Bars::HINT_TITLE, pal::kTextButton,
                              {0.f, top - Bars::HINT_TITLE_INSET}, Bars::HINT_TITLE_SIZE, pal::kNightText);
  v.lookLabels.push_back(v.hintTitle);

  const engine::Vec2 trackAt{Bars::HINT_TRACK_X, top - Bars::HINT_TRACK_INSET};
  engine::Image* track = DialogParts::AddSliced(section, Bars::HINT_TRACK_NAME, DialogParts::SPRITE_BAR_TRACK,
                                                trackAt, Bars::HINT_TRACK_SIZE, Bars::BAR_CORNER,
                                                Bars::HINT_TRACK_SIZE.y * 0.5f / Bars::BAR_CORNER);
  v.hintProgressTrack = track->node();
  v.hintProgress = ui::AddImage(track->node(), Bars::HINT_PROGRESS_NAME, DialogParts::SPRITE_BAR_FILL, {},
                                 Bars::HINT_TRACK_SIZE);
  v.hintProgress->SetType(engine::ImageType::Filled);
  v.hintProgress->SetFillMethod(engine::FillMethod::Horizontal);
  v.hintProgress->SetFillOrigin(0);
  v.hintProgress->SetFillAmount(0.f);

  const float stepsX = trackAt.x + Bars::HINT_TRACK_SIZE.x * 0.5f + Bars::HINT_STEPS_GAP;
  v.hintSteps = ui::AddLabel(section, Bars::HINT_STEPS_NAME, "", Bars::HINT_STEPS_FONT_SIZE,
                              {stepsX, trackAt.y}, Bars::HINT_STEPS_SIZE, pal::kGold);

  v.btnContinue = ui::AddButton(section, Bars::CONTINUE_NAME, ui::ButtonStyle::Green,
                                 {0.f, bottomBarY + kBottomButtonsY}, Bars::CONTINUE_SIZE, Bars::CONTINUE_CAPTION,
                                 [c] { c->OnClickContinue(); });
  v.btnContinue->node()->SetActive(false);
  section->SetActive(false);
}

engine::Image* AddPill(engine::Node* parent, const char* name, engine::Vec2 size, float alpha) {
  engine::Image* pill = ui::AddImage(parent, name, ui::sprites::kRoundedRect, {}, size);
  pill->SetNineSlice(ui::RoundedSlice(std::min(size.x, size.y) * 0.25f));
  pill->SetColor(engine::Color(0.f, 0.f, 0.f, alpha));
  return pill;
}

}  // namespace

void BuildGameBallSortScene(engine::Scene& scene) {
  // The canvas follows the screen-shape rule before anything is measured.
  FitSceneToScreen(scene.top());
  const engine::Vec2 visible{LayoutUtils::RealWidth(), LayoutUtils::RealHeight()};
  const float top = visible.y * 0.5f;
  engine::Node* root = scene.root();

  engine::Node* controllerNode = root->AddChild(kControllerNodeName);
  auto* c = controllerNode->AddComponent<GameBallSortController>();
  controllerNode->AddComponent<BallSortKeys>(c);
  GameBallSortViews v;

  // Backgrounds: the night gradient, with the day gradient over it (faded out at night).
  v.backgroundDark = ui::AddBackground(root, "backgroundDark", visible, false)->node();
  v.backgroundWhite = ui::AddBackground(root, "backgroundWhite", visible, true)->node();
  // As the controller will show it (the controller's Awake has read the look): the scene is
  // drawn once before its first frame, and a day backdrop drawn then for nothing costs as
  // much as the night one.
  v.backgroundWhite->SetAlpha(DataBallUtils::darkMode ? 0.f : 1.f);

  // The bottles.
  v.bottleLayer = ui::AddNode(root, "bottleLayer", {0.f, kBottleAreaY});

  // Header: level label and number, the bonus icon beside them, the coin counter top right.
  const float headerY = top - kHeaderTopInset;
  engine::Node* header = ui::AddNode(root, "headerSection", {0.f, headerY}, {visible.x, kHeaderHeight});
  v.headerSection = header;
  v.textLevelLabel = ui::AddLabel(header, "textLevelLabel", kLevelLabelText, kLevelLabelFont,
                                   {0.f, kLevelLabelY}, kLevelTextSize, ui::palette::kNightText);
  v.textLevel = ui::AddLabel(header, "textLevel", "", kLevelNumberFont, {0.f, kLevelNumberY}, kLevelTextSize,
                              ui::palette::kNightText);
  v.bonusIcon = ui::AddImage(header, "bonusIcon", kBonusIconSprite, kBonusIconPosition, kBonusIconSize)->node();
  const engine::Vec2 coinAt = CoinItemTopRightPosition();
  v.coinItem = AddCoinItem(header, {coinAt.x, coinAt.y - headerY}, [c] { c->OnClickCoinItem(); });
  BuildHeaderButtons(c, v, header, visible.x);

  const float bottomY = -top + kBottomBarInset;
  v.bottomSection = ui::AddNode(root, "bottomSection", {0.f, bottomY}, {visible.x, kBottomBarHeight});
  BuildBottomButtons(c, v, v.bottomSection);
  BuildHintBar(c, v, root, visible, bottomY);

  // The intro text of every level from 3 on.
  v.levelStartText = ui::AddLabel(root, "levelStartText", "", ui::palette::kTextHuge, {0.f, kIntroY}, kIntroSize,
                                   ui::palette::kNightText);
  v.levelStartText->node()->SetAlpha(0.f);
  v.lookLabels.push_back(v.levelStartText);

  // The tutorial overlay: a title, a line of help on a soft pill, and the pointing hand.
  engine::Node* guide = ui::AddNode(root, "guidePanel", {0.f, top - kGuideTopInset}, kGuidePanelSize);
  AddPill(guide, "Backing", kGuidePanelSize, kGuidePanelAlpha);
  v.guidePanel = guide;
  v.guideTitle = ui::AddLabel(guide, "guideTitle", "", ui::palette::kTextTitle, {0.f, kGuideTitleY}, kGuideTitleSize,
                               ui::palette::kNightText);
  v.guideDesc = ui::AddLabel(guide, "guideDesc", "", ui::palette::kTextBody, {0.f, kGuideDescY}, kGuideDescSize,
                              ui::palette::kNightText);
  v.guideDesc->SetRichText(true);
  engine::Image* hand = ui::AddImage(guide, "guideCursor", ui::sprites::kHand, {}, kHandSize);
  hand->SetPreserveAspect(true);
  v.guideCursor = hand->node();
  v.guideCursor->SetActive(false);
  guide->SetActive(false);

  // The level-end screen.
  LevelDoneActions actions;
  actions.next = [c] { c->OnClickNextLevel(); };
  actions.home = [c] { c->OnClickHome(); };
  actions.share = [c] { c->OnClickShare(); };
  v.levelDoneLayer = LevelDoneView::Build(root, visible, actions);

  c->optionsDialogTemplate = [](engine::Node* layer, GameBallSortController& owner) {
    return DialogOptions::Create(layer, &owner, DialogOptions::OPTION_DIALOG_NAME)->node();
  };
  c->levelListDialogTemplate = [](engine::Node* layer, GameBallSortController& owner) {
    return DialogLevelList::Open(layer, &owner)->node();
  };
  c->themesDialogTemplate = [](engine::Node* layer, GameBallSortController& owner) {
    DialogThemes* dialog = DialogThemes::Open(layer, &owner);
    dialog->ShowBalls();
    return dialog->node();
  };

  // The toast above everything, and the dialogs' layer.
  v.messageDialog = MessageDialog::AddToScene(scene);
  v.dialogLayer = scene.dialogLayer();
  c->SetViews(std::move(v));

  scene.SetController(c);
}
