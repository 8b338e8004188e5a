#include "block1010/Game1010Scene.h"

#include <algorithm>

#include "block1010/Game1010Controller.h"
#include "block1010/Keys1010.h"
#include "block1010/ShapeTouchListner.h"
#include "block1010/Sprites1010.h"
#include "block1010/core/Utils1010.h"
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

namespace pal = ui::palette;
namespace spr = ui::sprites;

// --- layout, design units (y up, origin at the screen centre)
// The header: options and quest at the top left, the coin counter at the top right, the best
// score between them, the score large below.
constexpr float kHeaderTopInset = 96.f;
constexpr float kHeaderButtonSize = 120.f;
constexpr float kHeaderButtonInset = 100.f;
constexpr float kHeaderButtonPitch = 150.f;
constexpr engine::Vec2 kBestPillSize{300.f, 80.f};
constexpr float kBestCaptionFont = pal::kTextSmall;
constexpr float kBestFont = pal::kTextBody;
constexpr float kScoreGap = 140.f;  // below the header line
constexpr float kScoreFont = 110.f;
constexpr engine::Vec2 kScoreBox{700.f, 140.f};
constexpr const char* kBestCaption = "BEST";
// The board sits a little above the middle and the tray below it; on a taller screen both
// move down by a share of the extra height.
constexpr float kBoardY = 90.f;
constexpr float kBoardMargin = 14.f;
constexpr float kTrayGap = 40.f;  // between the board's backing and the tray's
constexpr float kTrayHeight = 340.f;
constexpr float kShareOfExtraHeight = 0.25f;
// The combo label's backing.
constexpr engine::Vec2 kComboSize{480.f, 140.f};
constexpr float kComboFont = 64.f;
// The tutorial text box.
constexpr engine::Vec2 kGuideBoxSize{900.f, 240.f};
constexpr float kGuideTitleY = 44.f;
constexpr float kGuideDescY = -48.f;
constexpr engine::Vec2 kGuideLineSize{860.f, 90.f};
constexpr engine::Vec2 kHandSize{190.f, 190.f};
// The hammer that swings at a stuck piece, and where its picture lies from its pivot.
constexpr float kHammerSize = 260.f;
constexpr engine::Vec2 kHammerImageOffset{-70.f, 70.f};
// The quest button's badge.
constexpr float kBadgeSize = 56.f;
constexpr engine::Vec2 kBadgeOffset{44.f, 44.f};

constexpr float kBoardSide = Utils1010::BLOCK_SIZE * Utils1010::COLS;

engine::Image* AddBacking(engine::Node* parent, const char* name, const char* sprite, engine::Vec2 at, engine::Vec2 size) {
  engine::Image* image = ui::AddImage(parent, name, sprite, at, size);
  image->SetNineSlice(ui::CornerSlice(sprites1010::kBackingCorner));
  return image;
}

}  // namespace

void BuildGame1010Scene(engine::Scene& scene) {
  // The canvas follows the screen-shape rule before anything is measured.
  FitSceneToScreen(scene.top());
  const engine::Vec2 visible{LayoutUtils::RealWidth(), LayoutUtils::RealHeight()};
  const float top = visible.y * 0.5f;
  const float shift = std::max(0.f, visible.y - LayoutUtils::DESIGN_HEIGHT) * kShareOfExtraHeight;
  engine::Node* root = scene.root();

  auto* c = root->AddChild(kControllerNodeName)->AddComponent<Game1010Controller>();
  scene.SetController(c);
  Game1010Controller::Views v;
  v.dialogLayer = scene.dialogLayer();

  ui::AddBackground(root, "Background", visible);
  // The play area takes every press the buttons above it leave.
  engine::Node* playArea = ui::AddNode(root, "playArea", {}, visible);
  playArea->AddComponent<ShapeTouchListner>(c);
  playArea->AddComponent<Keys1010>(c);

  // --- the board: backing, cells, blocks, the crush effects and the combo label above them
  const float boardY = kBoardY - shift;
  engine::Node* board = ui::AddNode(root, "Board", {0.f, boardY}, {kBoardSide, kBoardSide});
  AddBacking(board, "Backing", sprites1010::kBoard, {}, {kBoardSide + 2.f * kBoardMargin, kBoardSide + 2.f * kBoardMargin});
  v.gridBgLayer = ui::AddNode(board, "gridBgLayer");
  v.blockLayer = ui::AddNode(board, "blockLayer");
  v.effectLayer = ui::AddNode(board, "effectLayer");
  engine::Image* combo = ui::AddImage(board, "comboLabel", sprites1010::kCombo, Game1010Controller::COMBO_START, kComboSize);
  v.comboLabel = combo->node();
  v.textCombo = ui::AddLabel(v.comboLabel, "textCombo", "", kComboFont, {0.f, 4.f}, kComboSize);

  // --- the tray below the board
  const float boardBottom = boardY - kBoardSide * 0.5f - kBoardMargin;
  const float trayY = boardBottom - kTrayGap - kTrayHeight * 0.5f;
  AddBacking(root, "Tray", sprites1010::kTray, {0.f, trayY},
             {Utils1010::SHAPE_SIZE * Utils1010::SHAPE_COUNT + 2.f * kBoardMargin, kTrayHeight});
  v.shapeLayer = ui::AddNode(root, "shapeLayer", {0.f, trayY});
  // The hammer turns about the end of its handle, so its picture sits up and left of the node.
  v.hammerTrans = ui::AddNode(root, "hammerTrans", Game1010Controller::HAMMER_START);
  ui::AddImage(v.hammerTrans, "Image", sprites1010::kHammerTool, kHammerImageOffset, {kHammerSize, kHammerSize});
  v.hammerTrans->SetScale(0.f);

  // --- the header
  const float headerY = top - kHeaderTopInset;
  engine::Node* header = ui::AddNode(root, "headerSection", {0.f, headerY}, {visible.x, kHeaderButtonSize});
  v.buttonSection = ui::AddNode(header, "buttonSection");
  const float leftX = -visible.x * 0.5f + kHeaderButtonInset;
  engine::Button* options = ui::AddDiscButton(v.buttonSection, kOptionsButtonName, {leftX, 0.f}, kHeaderButtonSize, pal::kBlue,
                                              [c] { c->OnClickOptions(); });
  ui::AddDiscIcon(options->node(), "Icon", spr::kIconOptions);
  engine::Button* quest = ui::AddDiscButton(v.buttonSection, kQuestButtonName, {leftX + kHeaderButtonPitch, 0.f},
                                            kHeaderButtonSize, pal::kOrange, [c] { c->OnClickQuest(); });
  ui::AddDiscIcon(quest->node(), "Icon", spr::kIconRate);
  v.questBtn = quest->node();
  engine::Image* corner = ui::AddImage(v.questBtn, Game1010Controller::QUEST_CORNER_NAME, spr::kBadge, kBadgeOffset, {kBadgeSize, kBadgeSize});
  ui::AddLabel(corner->node(), Game1010Controller::QUEST_COUNT_NAME, "", pal::kTextSmall, {}, {kBadgeSize, kBadgeSize});
  corner->node()->SetActive(false);

  engine::Image* bestPill = ui::AddImage(header, "Best", spr::kRoundedRect, {0.f, 0.f}, kBestPillSize);
  bestPill->SetNineSlice(ui::PillSlice(kBestPillSize.y));
  engine::Color pillColor = pal::kNightBottom;
  pillColor.a = 0.55f;
  bestPill->SetColor(pillColor);
  const float half = kBestPillSize.x * 0.5f;
  engine::Label* bestCaption = ui::AddLabel(bestPill->node(), "Caption", kBestCaption, kBestCaptionFont,
                                            {-half * 0.45f, 0.f}, {half * 0.9f, kBestPillSize.y}, pal::kNightTextSecondary);
  bestCaption->SetAlignment(engine::TextAlign::Center, engine::TextVAlign::Middle);
  v.textBest = ui::AddLabel(bestPill->node(), "textBest", "", kBestFont, {half * 0.4f, 0.f},
                            {half, kBestPillSize.y}, pal::kGold);
  v.textCurrent = ui::AddLabel(root, "textCurrent", "", kScoreFont, {0.f, headerY - kScoreGap}, kScoreBox);
  const engine::Vec2 coinAt = CoinItemTopRightPosition();
  v.coinItem = AddCoinItem(header, {coinAt.x, coinAt.y - headerY}, [c] { c->OnClickCoinItem(); });

  // --- the tutorial: a text box over the board and the pointing hand, above the tray
  v.guidePanel = ui::AddNode(root, "guidePanel", {0.f, boardY});
  engine::Image* box = AddBacking(v.guidePanel, "guideTextBg", sprites1010::kGuideBox, {}, kGuideBoxSize);
  v.guideTextBg = box->node();
  v.guideTitle = ui::AddLabel(v.guideTextBg, "guideTitle", "", pal::kTextTitle, {0.f, kGuideTitleY}, kGuideLineSize);
  v.guideDesc = ui::AddLabel(v.guideTextBg, "guideDesc", "", pal::kTextBody, {0.f, kGuideDescY}, kGuideLineSize,
                             pal::kNightTextSecondary);
  engine::Image* hand = ui::AddImage(v.guidePanel, "guideCursor", spr::kHand, {}, kHandSize);
  hand->SetPreserveAspect(true);
  v.guideCursor = hand->node();
  v.guideCursor->SetActive(false);
  v.guidePanel->SetActive(false);

  // The toast above everything.
  v.messageDialog = MessageDialog::AddToScene(scene);
  c->SetViews(v);
}
