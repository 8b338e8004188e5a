/*
 * Lays out the whole play screen in code and wires its input to one Drop2048Controller. The
 * controller is made first, so that the touch, key and button handlers can capture its pointer;
 * the views are gathered in a local struct on the way and moved into the controller at the end.
 * Board parts are children of the board node and use its local units, while the score, the preview
 * and the bars count from the screen's centre. Siblings are added back to front, so moving a call
 * can change what covers what.
 */
#include "drop2048/Drop2048Scene.h"

#include <string>

#include "drop2048/Drop2048Controller.h"
#include "drop2048/Drop2048Utils.h"
#include "drop2048/TouchListener2048.h"
#include "game2048/ColumnKeys2048.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "ui/ButtonShine.h"
#include "ui/CoinItem.h"
#include "ui/LayoutUtils.h"
#include "ui/MessageDialog.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

namespace pal = ui::palette;

// --- layout, design units (y up, origin at the screen centre)
constexpr float kBoardY = -250.f;
// Shared by the frame, the spawn area, the red line, the input area and the speed bar's place, so
// a change here moves or resizes all of them.
constexpr float kBoardFramePad = 24.f;
constexpr float kTopBarInset = 96.f;
constexpr float kButtonSize = 120.f;
constexpr float kButtonInset = 100.f;
// Centre to centre: with discs of 120 this leaves 30 units between neighbours.
constexpr float kButtonPitch = 150.f;
// Counted from the screen's centre, unlike the controller's SPAWN_Y, which has the same value in
// board units: 660 on the board is 660 - 250 = 410 on the screen.
constexpr float kScoreY = 660.f;
constexpr float kScoreFont = 96.f;
constexpr float kBestFont = 40.f;
constexpr float kScoreCaptionY = 740.f;
constexpr float kBestY = 580.f;
constexpr float kBestCaptionX = -60.f, kBestX = 110.f;
constexpr float kNextY = 700.f;
constexpr float kNextX = 390.f;
constexpr float kNextSize = 150.f;
constexpr engine::Vec2 kShowNextSize{200.f, 84.f};
// From the frame's bottom edge to the bar's centre; as the bar is 28 high, 70 - 14 = 56 units stay
// clear between them.
constexpr float kSpeedBarGap = 70.f;
constexpr engine::Vec2 kSpeedBarSize{600.f, 28.f};
constexpr float kRedLineHeight = 10.f;
constexpr float kComboFont = 110.f;
constexpr float kHandSize = 170.f;
constexpr float kCircleSize = 150.f;
constexpr float kTapFont = 80.f;
constexpr float kPauseAlpha = 0.55f;
constexpr const char* kSpriteBoard = "Images/drop2048/board";
constexpr const char* kSpriteColumn = "Images/drop2048/column";
constexpr const char* kSpriteColFlash = "Images/drop2048/col_flash";
constexpr const char* kSpriteSpawnArea = "Images/drop2048/spawn_area";
constexpr const char* kSpriteRedLine = "Images/drop2048/red_line";
// The keyboard's help lines.
constexpr const char* kSteerHelp = "Steer the falling block";
constexpr const char* kDropHelp = "Drop it";
constexpr const char* kSpriteSpeedTrack = "Images/drop2048/speed_track";
constexpr const char* kSpriteSpeedFill = "Images/drop2048/speed_fill";
constexpr const char* kSpriteNextUnknown = "Images/drop2048/next_unknown";
constexpr const char* kSpriteCollection = "Images/drop2048/icon_collection";
constexpr const char* kSpriteEye = "Images/drop2048/icon_eye";
constexpr const char* kTapToPlay = "Tap to play";

engine::Image* AddTinted(engine::Node* parent, const char* name, const char* sprite, engine::Vec2 at, engine::Vec2 size,
                         engine::Color tint) {
  engine::Image* img = ui::AddImage(parent, name, sprite, at, size);
  img->SetColor(tint);
  return img;
}

}  // namespace

void BuildDrop2048Scene(engine::Scene& scene) {
  FitSceneToScreen(scene.top());
  const engine::Vec2 visible{LayoutUtils::RealWidth(), LayoutUtils::RealHeight()};
  const float top = visible.y * 0.5f;
  engine::Node* root = scene.root();

  engine::Node* controllerNode = root->AddChild(kControllerNodeName);
  auto* c = controllerNode->AddComponent<Drop2048Controller>();
  Drop2048Views v;

  // Added before the other views, so that it lies behind them.
  ui::AddBackground(root, "background", visible, false);

  // The board: its frame, the spawn area above it, the columns, then the blocks.
  const float boardW = Drop2048Utils::GetBoardWidth();
  const float boardH = Drop2048Utils::GetBoardHeight();
  engine::Node* board = ui::AddNode(root, "board", {0.f, kBoardY}, {boardW, boardH});
  v.board = board;
  // Reaches from the board's top edge to the top of a block waiting at SPAWN_Y, plus the frame's
  // padding. A board 900 high with blocks of 150 would give 660 - 450 + 75 + 24 = 309.
  const float spawnH = Drop2048Controller::SPAWN_Y - boardH * 0.5f + Drop2048Config::BLOCK_SIZE * 0.5f + kBoardFramePad;
  // Centred half its own height above the board's top edge, so its lower side meets that edge
  // whatever the height is.
  ui::AddImage(board, "spawnArea", kSpriteSpawnArea, {0.f, boardH * 0.5f + spawnH * 0.5f},
               {boardW + 2.f * kBoardFramePad, spawnH});
  ui::AddImage(board, "boardFrame", kSpriteBoard, {}, {boardW + 2.f * kBoardFramePad, boardH + 2.f * kBoardFramePad});
  for (int col = 0; col < Drop2048Config::COL_COUNT; ++col) {
    // Each strip is 8 units narrower than a block, so a block in the column overhangs it by 4 on
    // either side.
    ui::AddImage(board, "Column" + std::to_string(col), kSpriteColumn, {Drop2048Utils::GetBlockPosX(col), 0.f},
                 {Drop2048Config::BLOCK_SIZE - 8.f, boardH});
  }
  // A second loop rather than part of the one above: every flash comes after every column strip,
  // so no strip covers a neighbour's flash.
  for (int col = 0; col < Drop2048Config::COL_COUNT; ++col) {
    engine::Image* flash = ui::AddImage(board, Drop2048Controller::COL_HIGHLIGHT_PREFIX + std::to_string(col),
                                        kSpriteColFlash, {Drop2048Utils::GetBlockPosX(col), 0.f},
                                        {Drop2048Controller::COL_FLASH_WIDTH, boardH});
    // Hidden by alpha while the node stays active, so showing a flash is a matter of raising its
    // alpha.
    flash->node()->SetAlpha(0.f);
    // The array is sized by DropRules::COL_COUNT while the loop runs to Drop2048Config::COL_COUNT;
    // the two must stay equal or the index leaves the array.
    v.colHighlights[static_cast<size_t>(col)] = flash;
  }
  // Built at the board's centre, which is not yet a choice of column; its x has to be set before
  // it can point at one.
  engine::Node* guideColumn = ui::AddImage(board, "guideColumn", kSpriteColFlash, {}, {Drop2048Config::BLOCK_SIZE, boardH})->node();
  guideColumn->SetAlpha(0.35f);
  v.guideColumn = guideColumn;
  // Centred on the board's top edge, so 5 of its 10 units lie above the edge and 5 below.
  v.redLine = AddTinted(board, "redLine", kSpriteRedLine, {0.f, boardH * 0.5f}, {boardW + 2.f * kBoardFramePad, kRedLineHeight},
                        engine::Color(1.f, 0.f, 0.f, 1.f));
  // These three calls set the drawing order: crushed blocks pass behind the resting ones, and
  // score texts rise in front of both.
  v.crushLayer = ui::AddNode(board, "crushLayer");
  v.blockLayer = ui::AddNode(board, "blockLayer");
  v.effectLayer = ui::AddNode(board, "effectLayer");

  // The input area: as wide as the screen, from below the board to above the spawn point.
  const float areaTop = Drop2048Controller::SPAWN_Y + Drop2048Config::BLOCK_SIZE;
  const float areaBottom = -boardH * 0.5f - kBoardFramePad;
  // The area reaches further up than down, so its centre is off the board's. With a board 900 high
  // and blocks of 150 it runs from -474 to 810: centre 168, height 1284. Only y is shifted, which
  // the column lookup doesn't use.
  engine::Node* input = ui::AddNode(board, "touchListener", {0.f, (areaTop + areaBottom) * 0.5f},
                                    {visible.x, areaTop - areaBottom});
  // Columns are read from the board's x, so the area keeps x = 0 under the board's centre.
  input->AddComponent<TouchListener2048>(TouchListener2048::Handlers{
      [c](int col) { c->OnChangeCol(col); }, [c](int col) { c->DoDropNumber(col); }});
  // Keys call the same two controller methods as touch, so a change to steering or dropping there
  // applies to both. Keys have no finger position to read a column from, hence the extra handler
  // that returns the falling block's current column.
  input->AddComponent<ColumnKeys2048>(
      drop2048::DropRules::COL_COUNT,
      ColumnKeys2048::Handlers{[c] { return c->currentBlockDropCol; }, [c](int col) { c->OnChangeCol(col); },
                               [c](int col) { c->DoDropNumber(col); }},
      ColumnKeys2048::Help{kSteerHelp, kDropHelp});

  // The tutorial's hand and its click circle, above the blocks.
  engine::Image* circle = ui::AddImage(board, "guideCircle", ui::sprites::kCircle, {}, {kCircleSize, kCircleSize});
  circle->SetColor(engine::Color(1.f, 1.f, 1.f, 0.5f));
  v.guideCircle = circle->node();
  // Added after the circle, so that the hand is drawn over the click mark.
  engine::Image* hand = ui::AddImage(board, "guideHand", ui::sprites::kHand, {}, {kHandSize, kHandSize});
  hand->SetPreserveAspect(true);
  v.guideHand = hand->node();

  // The combo message, over the board's upper half.
  v.comboText = ui::AddLabel(root, "comboText", "", kComboFont, {0.f, Drop2048Controller::COMBO_Y}, {visible.x, 160.f},
                             pal::kGold);

  // The speed bar under the board.
  const float barY = kBoardY - boardH * 0.5f - kBoardFramePad - kSpeedBarGap;
  engine::Image* track = ui::AddImage(root, "speedTrack", kSpriteSpeedTrack, {0.f, barY}, kSpeedBarSize);
  // A child of the track at its centre and of the same size, so it covers the track exactly when
  // full.
  v.speedBar = ui::AddImage(track->node(), "speedBar", kSpriteSpeedFill, {}, kSpeedBarSize);
  // Progress is shown through the fill amount, not the width, so the size above stays fixed; the
  // amount starts at 0 and the bar is empty.
  v.speedBar->SetType(engine::ImageType::Filled);
  v.speedBar->SetFillMethod(engine::FillMethod::Horizontal);
  v.speedBar->SetFillOrigin(0);
  v.speedBar->SetFillAmount(0.f);

  // Score and best.
  ui::AddLabel(root, "scoreCaption", "SCORE", pal::kTextSmall, {0.f, kScoreCaptionY}, {400.f, 50.f}, pal::kNightTextSecondary);
  v.scoreText = ui::AddLabel(root, "scoreText", "0", kScoreFont, {0.f, kScoreY}, {560.f, 120.f});
  ui::AddLabel(root, "bestCaption", "BEST", pal::kTextSmall, {kBestCaptionX, kBestY}, {160.f, 50.f},
               pal::kNightTextSecondary);
  v.bestText = ui::AddLabel(root, "bestText", "0", kBestFont, {kBestX, kBestY}, {200.f, 60.f}, pal::kGold);
  // The box is 200 wide around x = 110, so the number starts at x = 10 and grows to the right,
  // away from its caption.
  v.bestText->SetAlignment(engine::TextAlign::Left, engine::TextVAlign::Middle);

  // The next-number preview on the right, its question mark, its buy button and count-down.
  const engine::Vec2 nextAt{kNextX, kNextY};
  // The question mark and the container share one centre and size, so a preview block centred in
  // the container sits right over the mark.
  v.nextFrameUnknown = ui::AddImage(root, "nextFrameUnknown", kSpriteNextUnknown, nextAt, {kNextSize, kNextSize})->node();
  v.nextContainer = ui::AddNode(root, "nextContainer", nextAt, {kNextSize, kNextSize});
  engine::Image* fx = ui::AddImage(root, "nextBlockEffect", ui::sprites::kGlow, nextAt, {kNextSize * 2.f, kNextSize * 2.f});
  fx->SetColor(pal::kGold);
  v.nextBlockEffect = fx->node();
  v.nextBlockEffect->SetActive(false);
  v.nextTimeText = ui::AddLabel(root, "nextTimeText", "", pal::kTextSmall, {nextAt.x, nextAt.y - kNextSize * 0.5f - 40.f},
                                {260.f, 50.f}, pal::kNightText);
  // Takes nearly the same place as the count-down: its centre is at 700 - 75 - 60 = 565 and the
  // text's at 585. Shown together they would overlap.
  v.showNextBtn = ui::AddButton(root, "showNextBtn", ui::ButtonStyle::Orange,
                                {nextAt.x, nextAt.y - kNextSize * 0.5f - 60.f}, kShowNextSize, "",
                                [c] { c->OnClickShowNext(); }, kSpriteEye);
  ButtonShine::AddMask(v.showNextBtn, -220.f);

  // The top bar: options and daily tasks on the left, the coin counter on the right.
  const float barTopY = top - kTopBarInset;
  // Groups the three disc buttons, so that one switch on this node hides them all. The coin
  // counter hangs on the root instead and is not affected by it.
  engine::Node* goods = ui::AddNode(root, "goodsLayer");
  v.goodsLayer = goods;
  // Places count from the screen's left edge: on a screen 1080 wide the three discs stand at x =
  // -440, -290 and -140.
  v.btnOptions = ui::AddDiscButton(goods, "Options", {-visible.x * 0.5f + kButtonInset, barTopY}, kButtonSize, pal::kBlue,
                                   [c] { c->OnClickOptions(); });
  ui::AddDiscIcon(v.btnOptions->node(), "Icon", ui::sprites::kIconOptions);
  v.btnDailyTask = ui::AddDiscButton(goods, "DailyTask", {-visible.x * 0.5f + kButtonInset + kButtonPitch, barTopY},
                                     kButtonSize, pal::kBlue, [c] { c->OnClickDailyTask(); });
  ui::AddDiscIcon(v.btnDailyTask->node(), "Icon", ui::sprites::kIconDaily);
  // 42 units right and up is about 59 from the centre, so the badge sits on the rim of the disc,
  // whose radius is 60.
  engine::Image* badge = ui::AddImage(v.btnDailyTask->node(), "dailyBadge", ui::sprites::kBadge, {42.f, 42.f}, {56.f, 56.f});
  v.dailyBadge = badge->node();
  v.dailyBadgeText = ui::AddLabel(v.dailyBadge, "dailyBadgeText", "", pal::kTextSmall, {}, {56.f, 56.f});
  v.dailyBadge->SetActive(false);
  v.btnCollection = ui::AddDiscButton(goods, "Collection", {-visible.x * 0.5f + kButtonInset + 2.f * kButtonPitch, barTopY},
                                      kButtonSize, pal::kGreen, [c] { c->OnClickCollection(); });
  ui::AddDiscIcon(v.btnCollection->node(), "Icon", kSpriteCollection);
  v.coinItem = AddCoinItem(root, CoinItemTopRightPosition());

  // The pause layer over the play area, under the dialogs.
  engine::Node* pause = ui::AddNode(root, "pauseLayer", {}, visible);
  engine::Image* dim = ui::AddImage(pause, "Dim", ui::sprites::kSquare, {}, visible);
  dim->SetColor(engine::Color(0.f, 0.f, 0.f, kPauseAlpha));
  // The button is on the layer's own node, which is as large as the screen, so a tap anywhere on
  // it counts and not just one on the label.
  engine::Button* tap = pause->AddComponent<engine::Button>();
  tap->AddOnClick([c] { c->OnClickPauseLayer(); });
  v.tapToPlayText = ui::AddLabel(pause, "tapToPlayText", kTapToPlay, kTapFont, {0.f, kBoardY}, {visible.x, 140.f});
  // Starts inactive, so that the layer neither dims the board nor takes its touches until the game
  // is paused.
  pause->SetActive(false);
  v.pauseLayer = pause;

  v.messageDialog = MessageDialog::AddToScene(scene);
  v.dialogLayer = scene.dialogLayer();
  // Comes after the last field is filled, because the struct is moved away here: a view added to v
  // below this line would not reach the controller.
  c->SetViews(std::move(v));
  scene.SetController(c);
}
