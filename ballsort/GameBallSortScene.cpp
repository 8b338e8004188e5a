#include "ballsort/GameBallSortScene.h"

#include <algorithm>

#include "ballsort/GameBallSortController.h"
#include "ballsort/LevelDoneView.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "meta/CoinItem.h"
#include "meta/MessageDialog.h"
#include "meta/ui/Palette.h"
#include "meta/ui/Sprites.h"
#include "meta/ui/Widgets.h"
#include "shell/AppScenes.h"
#include "shell/LayoutUtils.h"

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
constexpr engine::Vec2 kBonusIconSize{92.f, 92.f};
constexpr float kBonusIconX = -140.f;
// The bottom bar keeps the space above the banner free of bottles.
constexpr float kBottomBarInset = 150.f;
constexpr float kBottomBarHeight = 180.f;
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
constexpr float kPillCorner = 32.f;

constexpr const char* kBonusIconSprite = "Images/game_zandrel/bonus_icon";
constexpr const char* kLevelLabelText = "Level";

engine::Image* AddPill(engine::Node* parent, const char* name, engine::Vec2 size, float alpha) {
  engine::Image* pill = ui::AddImage(parent, name, ui::sprites::kRoundedRect, {}, size);
  engine::NineSlice slice;
  slice.left = slice.right = slice.top = slice.bottom = kPillCorner;
  slice.scale = std::min(size.x, size.y) * 0.25f / kPillCorner;
  pill->SetNineSlice(slice);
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

  // Backgrounds: the night gradient, with the day gradient over it (faded out at night).
  c->backgroundDark = ui::AddBackground(root, "backgroundDark", visible, false)->node();
  c->backgroundWhite = ui::AddBackground(root, "backgroundWhite", visible, true)->node();

  // The bottles.
  c->bottleLayer = ui::AddNode(root, "bottleLayer", {0.f, kBottleAreaY});

  // Header: level label and number, the bonus icon beside them, the coin counter top right.
  const float headerY = top - kHeaderTopInset;
  engine::Node* header = ui::AddNode(root, "headerSection", {0.f, headerY}, {visible.x, kHeaderHeight});
  c->headerSection = header;
  c->textLevelLabel = ui::AddLabel(header, "textLevelLabel", kLevelLabelText, kLevelLabelFont,
                                   {0.f, kLevelLabelY}, kLevelTextSize, ui::palette::kNightText);
  c->textLevel = ui::AddLabel(header, "textLevel", "", kLevelNumberFont, {0.f, kLevelNumberY}, kLevelTextSize,
                              ui::palette::kNightText);
  c->bonusIcon = ui::AddImage(header, "bonusIcon", kBonusIconSprite, {kBonusIconX, 0.f}, kBonusIconSize)->node();
  const engine::Vec2 coinAt = CoinItemTopRightPosition();
  c->coinItem = AddCoinItem(header, {coinAt.x, coinAt.y - headerY});

  c->bottomSection =
      ui::AddNode(root, "bottomSection", {0.f, -top + kBottomBarInset}, {visible.x, kBottomBarHeight});

  // The intro text of every level from 3 on.
  c->levelStartText = ui::AddLabel(root, "levelStartText", "", ui::palette::kTextHuge, {0.f, kIntroY}, kIntroSize,
                                   ui::palette::kNightText);
  c->levelStartText->node()->SetAlpha(0.f);
  c->lookLabels.push_back(c->levelStartText);

  // The tutorial overlay: a title, a line of help on a soft pill, and the pointing hand.
  engine::Node* guide = ui::AddNode(root, "guidePanel", {0.f, top - kGuideTopInset}, kGuidePanelSize);
  AddPill(guide, "Backing", kGuidePanelSize, kGuidePanelAlpha);
  c->guidePanel = guide;
  c->guideTitle = ui::AddLabel(guide, "guideTitle", "", ui::palette::kTextTitle, {0.f, kGuideTitleY}, kGuideTitleSize,
                               ui::palette::kNightText);
  c->guideDesc = ui::AddLabel(guide, "guideDesc", "", ui::palette::kTextBody, {0.f, kGuideDescY}, kGuideDescSize,
                              ui::palette::kNightText);
  c->guideDesc->SetRichText(true);
  engine::Image* hand = ui::AddImage(guide, "guideCursor", ui::sprites::kHand, {}, kHandSize);
  hand->SetPreserveAspect(true);
  c->guideCursor = hand->node();
  c->guideCursor->SetActive(false);
  guide->SetActive(false);

  // The level-end screen.
  LevelDoneActions actions;
  actions.next = [c] { c->OnClickNextLevel(); };
  actions.home = [c] { c->OnClickHome(); };
  actions.share = [c] { c->OnClickShare(); };
  c->levelDoneLayer = LevelDoneView::Build(root, visible, actions);

  // The toast above everything, and the dialogs' layer.
  c->messageDialog = MessageDialog::AddToScene(scene);
  c->dialogLayer = scene.dialogLayer();

  scene.SetController(c);
}
