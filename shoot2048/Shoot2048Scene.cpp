/*
 * Builds the node tree of the Shoot 2048 scene in one pass: board, launcher, aiming area, preview,
 * header, score, tool bar and tool overlay. The controller is made first because the input
 * callbacks capture its pointer; the views it drives are collected in a local struct and moved
 * into it at the end. Siblings added later draw over earlier ones, so the order of the calls is
 * part of the layout. No game rule runs here: touches and clicks go straight to controller
 * methods.
 */
#include "shoot2048/Shoot2048Scene.h"

#include <string>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "shoot2048/GoodsTouchListener.h"
#include "shoot2048/NumberShoot.h"
#include "shoot2048/Shoot2048Controller.h"
#include "shoot2048/Shoot2048Sprites.h"
#include "shoot2048/Shoot2048Utils.h"
#include "shoot2048/TouchListenerShoot.h"
#include "ui/ButtonShine.h"
#include "ui/CoinItem.h"
#include "ui/LayoutUtils.h"
#include "ui/MessageDialog.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

namespace pal = ui::palette;
namespace spr = shoot2048::sprites;
using Cfg = Shoot2048Config;
using C = Shoot2048Controller;

// --- layout, design units (y up, origin at the screen centre)
constexpr float kBoardY = 60.f;
// Added on every side, so the frame image is 2 x 18 = 36 units wider and taller than the board.
constexpr float kBoardFramePad = 18.f;
constexpr float kTopBarInset = 96.f;
constexpr float kHeaderButtonSize = 120.f;
constexpr float kHeaderButtonInset = 100.f;
// Measured centre to centre: discs of 120 leave gaps of 30, and the third one sits 100 + 2 x 150 =
// 400 from the left edge.
constexpr float kHeaderButtonPitch = 150.f;
constexpr float kBadgeSize = 56.f;
// 42 right and 42 up is about 59.4 from the button's centre, close to the 60 unit radius of a
// header disc, so the badge sits on the rim. Adjust it together with kHeaderButtonSize.
constexpr engine::Vec2 kBadgeOffset{42.f, 42.f};
constexpr float kScoreGap = 150.f;  // below the top bar
constexpr float kScoreFont = 96.f;
constexpr engine::Vec2 kScoreBox{520.f, 120.f};
constexpr engine::Vec2 kBestPillSize{300.f, 76.f};
constexpr float kBestPillX = 345.f;
constexpr float kBestFont = 44.f;
constexpr float kBestCaptionFont = 36.f;
constexpr const char* kBestCaption = "BEST";
// The launcher pad and the preview beside it, in board units.
constexpr engine::Vec2 kLauncherPadSize{300.f, 150.f};
// The pad's centre lies this far below the waiting block's centre. With a height of 150 the pad
// runs from 15 above the block's centre to 135 below it.
constexpr float kLauncherPadDrop = 60.f;
constexpr float kNextX = 340.f;
constexpr float kNextFrameSize = 124.f;
constexpr engine::Vec2 kShowNextSize{170.f, 72.f};
constexpr float kNextTimeGap = 96.f;
// The tool bar along the bottom edge.
constexpr float kToolBarBottomInset = 130.f;
constexpr float kToolSize = 124.f;
// The four tools stand at -1.5, -0.5, 0.5 and 1.5 pitches, which is -360, -120, 120 and 360. A
// fifth tool would need new factors to keep the row centred.
constexpr float kToolPitch = 240.f;
constexpr float kPriceGap = 92.f;
constexpr float kPriceFont = 40.f;
constexpr float kPriceCoin = 40.f;
constexpr engine::Color kDisabledShade{0.05f, 0.07f, 0.15f, 0.72f};
// The tool overlay over the launcher and the tool bar.
constexpr float kOverlayHeight = 420.f;
constexpr float kOverlayTitleFont = 64.f;
constexpr float kOverlayDemoX = -330.f;
constexpr float kOverlayDemoSize = 200.f;
constexpr float kDemoBlockSize = 100.f;
constexpr engine::Vec2 kCancelSize{300.f, 110.f};
constexpr const char* kCancelCaption = "Cancel";
constexpr float kStrikeHammerSize = 260.f;
// Aim and tutorial.
constexpr float kComboFont = 110.f;
constexpr float kHandSize = 170.f;
constexpr float kCircleSize = 150.f;
constexpr float kColGuideAlpha = 0.35f;
constexpr float kAimTopPad = 80.f;

// Lays a tinted circle over the parent's centre; the tint's alpha decides how much shows through.
// The node is returned so that the caller can keep it and switch the shade on and off.
engine::Node* AddShade(engine::Node* parent, const char* name, engine::Vec2 size, engine::Color tint) {
  engine::Image* img = ui::AddImage(parent, name, ui::sprites::kCircle, {}, size);
  img->SetColor(tint);
  return img->node();
}

// A tool button of the bar: a disc with its icon and, under it, the price with a coin.
engine::Button* AddTool(engine::Node* bar, const char* name, engine::Vec2 at, engine::Color face, const char* icon,
                        const std::string& price, std::function<void()> onClick, engine::Image** iconOut = nullptr,
                        const char* iconName = "Icon") {
  engine::Button* b = ui::AddDiscButton(bar, name, at, kToolSize, face, std::move(onClick));
  engine::Image* img = ui::AddDiscIcon(b->node(), iconName, icon);
  // Undo is the one tool that asks for its icon image, under a node name of its own; the others
  // leave iconOut null.
  if (iconOut) *iconOut = img;
  // The label moves right by half a coin, 20 units, to make room for the coin. The coin hangs on
  // the label at -64, so it ends up 44 left of the disc's centre. Both are below the button in the
  // tree and follow it when it moves or is hidden.
  engine::Label* caption = ui::AddLabel(b->node(), ui::kDiscCaptionName, price, kPriceFont, {kPriceCoin * 0.5f, -kPriceGap},
                                        {kToolPitch - kPriceCoin, 56.f}, pal::kGold);
  ui::AddImage(caption->node(), "Coin", ui::sprites::kCoin, {-kPriceCoin * 1.6f, 0.f}, {kPriceCoin, kPriceCoin});
  return b;
}

}  // namespace

// A node's parent decides its coordinates: children of the board use board units around the
// board's centre, which is kBoardY above the screen's, while header, score and tools are placed
// from the screen edges under root. Moving a view to another parent means converting its position
// too.
void BuildShoot2048Scene(engine::Scene& scene) {
  FitSceneToScreen(scene.top());
  const engine::Vec2 visible{LayoutUtils::RealWidth(), LayoutUtils::RealHeight()};
  // With a visible height of 1920, top is 960 and bottom -960. The header then lies at 960 - 96 =
  // 864, the score at 714, the tool bar at -830 and the overlay's centre at -750.
  const float top = visible.y * 0.5f;
  const float bottom = -top;
  engine::Node* root = scene.root();

  engine::Node* controllerNode = root->AddChild(C::NODE_NAME);
  // The lambdas below keep this raw pointer, while the component belongs to its node. The node
  // must therefore live as long as the buttons and touch listeners do.
  auto* c = controllerNode->AddComponent<Shoot2048Controller>();
  Shoot2048Views v;

  ui::AddBackground(root, "background", visible, false);

  // --- the board: frame and lanes, the column highlight and the ghost, then the blocks
  const float boardW = Shoot2048Utils::GetBoardWidth();
  const float boardH = Shoot2048Utils::GetBoardHeight();
  engine::Node* board = ui::AddNode(root, "board", {0.f, kBoardY}, {boardW, boardH});
  v.board = board;
  ui::AddImage(board, "boardFrame", spr::kBoard, {}, {boardW + 2.f * kBoardFramePad, boardH + 2.f * kBoardFramePad});
  // The start height of column 0 serves as the launch height for the whole scene: the pad, the
  // launcher, the preview and the aiming area's lower edge all derive from it.
  const float startY = Shoot2048Utils::GetStartPos(0).y;
  ui::AddImage(board, "launcherPad", spr::kLauncher, {0.f, startY - kLauncherPadDrop}, kLauncherPadSize);
  engine::Image* highlight = ui::AddImage(board, "highlightCol", spr::kColHighlight, {0.f, C::HIGHLIGHT_BOTTOM_Y},
                                          {C::HIGHLIGHT_WIDTH, C::HIGHLIGHT_BASE_HEIGHT});
  highlight->node()->SetAlpha(0.f);
  v.highlightCol = highlight;
  engine::Image* guide = ui::AddImage(board, "colGuide", spr::kColHighlight, {}, {Cfg::BLOCK_SIZE, boardH});
  guide->node()->SetAlpha(kColGuideAlpha);
  // Hidden by scale, with its alpha already at the value for showing. The highlight and
  // numberTarget are hidden by alpha instead, so code that reveals one of the three has to change
  // the matching property.
  guide->node()->SetScale(0.f);
  v.colGuide = guide->node();
  v.numberTarget = NumberShoot::Create(board, "numberTarget");
  v.numberTarget->node()->SetAlpha(0.f);
  // These four layers share the board's origin, so a board position means the same place in each
  // and a view can change layer without being moved. Their order puts tails beneath the blocks and
  // scores above them.
  v.tailLayer = ui::AddNode(board, "tailLayer");
  v.blockLayer = ui::AddNode(board, "blockLayer");
  v.blockCrushingLayer = ui::AddNode(board, "blockCrushingLayer");
  v.scoreLayer = ui::AddNode(board, "scoreLayer");
  // The launcher: its origin is where the waiting block sits, at the middle column's start.
  v.currentBlockContainer = ui::AddNode(board, "currentBlockContainer", {0.f, startY}, {Cfg::BLOCK_SIZE, Cfg::BLOCK_SIZE});

  // The aiming area: as wide as the screen, from under the launcher to over the board's top.
  const float aimTop = boardH * 0.5f + kAimTopPad;
  // Half a block below the launch height, so the waiting block itself lies inside the touch area.
  const float aimBottom = startY - Cfg::BLOCK_SIZE * 0.5f;
  // Centre and height come from the two edges: edges at 600 and -700 would give a centre of -50
  // and a height of 1300. The two handlers added next both take a column number, so swapping them
  // would still compile.
  engine::Node* aim = ui::AddNode(board, "touchListener", {0.f, (aimTop + aimBottom) * 0.5f}, {visible.x, aimTop - aimBottom});
  // Columns are read from the board's x, so the area keeps x = 0 under the board's centre.
  aim->AddComponent<TouchListenerShoot>(
      TouchListenerShoot::Handlers{[c](int col) { c->OnChangeCol(col); }, [c](int col) { c->OnReleaseHand(col); }});

  // The tools' cell taps: over the board alone, and only while a tool is in use.
  engine::Node* goodsArea = ui::AddNode(board, "goodsTouchArea", {}, {boardW, boardH});
  goodsArea->AddComponent<GoodsTouchListener>([c](game2048::Coords cell) { c->OnGoodsTouchOn(cell); });
  // Starts inactive so that ordinary aiming isn't taken for a cell pick.
  goodsArea->SetActive(false);
  v.goodsTouchArea = goodsArea;
  engine::Image* strike = ui::AddImage(board, "goodsHammer4Knock", spr::kHammer, {}, {kStrikeHammerSize, kStrikeHammerSize});
  strike->SetPreserveAspect(true);
  // This hammer lives on the board, where it can be placed at the struck block. The one in the
  // overlay is a separate image for the demonstration.
  strike->node()->SetActive(false);
  v.goodsHammer4Knock = strike->node();

  // The tutorial's hand and click circle, above the blocks; the combo message over the board.
  engine::Image* circle = ui::AddImage(board, "clickCircle", ui::sprites::kCircle, {}, {kCircleSize, kCircleSize});
  circle->SetColor(engine::Color(1.f, 1.f, 1.f, 0.5f));
  v.clickCircle = circle->node();
  engine::Image* hand = ui::AddImage(board, "handCursor", ui::sprites::kHand, {}, {kHandSize, kHandSize});
  hand->SetPreserveAspect(true);
  v.handCursor = hand->node();
  v.textCombo = ui::AddLabel(board, "textCombo", "", kComboFont, {0.f, C::COMBO_Y}, {visible.x, 160.f}, pal::kGold);

  // --- the preview beside the launcher: its frame, its block, its buy button and count-down
  const engine::Vec2 nextAt{kNextX, startY};
  // Has no offset of its own, so its children use board positions such as nextAt. Hiding this one
  // node hides the whole preview.
  v.nextSection = ui::AddNode(board, "nextSection");
  engine::Image* fx = ui::AddImage(v.nextSection, "nextBlockEffect", ui::sprites::kGlow, nextAt,
                                   {kNextFrameSize * 1.8f, kNextFrameSize * 1.8f});
  fx->SetColor(pal::kGold);
  fx->node()->SetAlpha(0.6f);
  v.nextBlockEffect = fx->node();
  v.nextFrameUnknown = ui::AddImage(v.nextSection, "nextFrameUnknown", spr::kNextUnknown, nextAt,
                                    {kNextFrameSize, kNextFrameSize})->node();
  v.nextNumberContainer = ui::AddNode(v.nextSection, "nextNumberContainer", nextAt, {kNextFrameSize, kNextFrameSize});
  // The countdown and the buy button below are centred on the same point, so they would overlap if
  // both were shown at once.
  v.nextBuffTimeText = ui::AddLabel(v.nextSection, "nextBuffTimeText", "", pal::kTextSmall,
                                    {nextAt.x, nextAt.y - kNextTimeGap}, {240.f, 50.f}, pal::kNightText);
  v.showNextBtn = ui::AddButton(v.nextSection, "showNextBtn", ui::ButtonStyle::Orange, {nextAt.x, nextAt.y - kNextTimeGap},
                                kShowNextSize, "", [c] { c->OnClickShowNext(); }, spr::kIconEye);
  ButtonShine::AddMask(v.showNextBtn, -220.f);

  // --- the header: options, daily tasks and the collection on the left, the coin counter right
  const float barY = top - kTopBarInset;
  // Holds the three left buttons only. The coin counter and the score are children of root, so
  // hiding this section leaves them visible.
  v.buttonSection = ui::AddNode(root, "buttonSection", {0.f, barY});
  const float leftX = -visible.x * 0.5f + kHeaderButtonInset;
  engine::Button* options = ui::AddDiscButton(v.buttonSection, "Options", {leftX, 0.f}, kHeaderButtonSize, pal::kBlue,
                                              [c] { c->OnClickOptions(); });
  ui::AddDiscIcon(options->node(), "Icon", ui::sprites::kIconOptions);
  engine::Button* daily = ui::AddDiscButton(v.buttonSection, "DailyTask", {leftX + kHeaderButtonPitch, 0.f},
                                            kHeaderButtonSize, pal::kBlue, [c] { c->OnClickDailyTask(); });
  ui::AddDiscIcon(daily->node(), "Icon", ui::sprites::kIconDaily);
  engine::Image* badge = ui::AddImage(daily->node(), "roundCorner", ui::sprites::kBadge, kBadgeOffset, {kBadgeSize, kBadgeSize});
  v.roundCorner = badge->node();
  v.dailyTaskCountText = ui::AddLabel(v.roundCorner, "dailyTaskCountText", "", pal::kTextSmall, {}, {kBadgeSize, kBadgeSize});
  // The count label is a child of the badge, so this hides both until there is something to show.
  v.roundCorner->SetActive(false);
  engine::Button* collection = ui::AddDiscButton(v.buttonSection, "Collection", {leftX + 2.f * kHeaderButtonPitch, 0.f},
                                                 kHeaderButtonSize, pal::kGreen, [c] { c->OnClickCollection(); });
  ui::AddDiscIcon(collection->node(), "Icon", spr::kIconCollection);
  v.coinItem = AddCoinItem(root, CoinItemTopRightPosition(), [c] { c->OnClickCoinItem(); });

  // --- the score under the header, the best beside it
  const float scoreY = barY - kScoreGap;
  v.currentText = ui::AddLabel(root, "currentText", "0", kScoreFont, {0.f, scoreY}, kScoreBox);
  engine::Image* bestPill = ui::AddImage(root, "Best", ui::sprites::kRoundedRect, {kBestPillX, scoreY}, kBestPillSize);
  bestPill->SetNineSlice(ui::PillSlice(kBestPillSize.y));
  // A local copy, so the alpha can be lowered without touching the shared palette colour.
  engine::Color pillColor = pal::kNightBottom;
  pillColor.a = 0.55f;
  bestPill->SetColor(pillColor);
  const float half = kBestPillSize.x * 0.5f;
  // With half = 150 the caption is centred at -78 and 120 wide, and the number at 57 and 165 wide.
  // Both boxes stay within the pill's edges at -150 and 150.
  ui::AddLabel(bestPill->node(), "Caption", kBestCaption, kBestCaptionFont, {-half * 0.52f, 0.f}, {half * 0.8f, kBestPillSize.y},
               pal::kNightTextSecondary);
  v.bestText = ui::AddLabel(bestPill->node(), "bestText", "0", kBestFont, {half * 0.38f, 0.f}, {half * 1.1f, kBestPillSize.y},
                            pal::kGold);

  // --- the tool bar along the bottom
  const float toolY = bottom + kToolBarBottomInset;
  v.goodsLayer = ui::AddNode(root, "goodsLayer", {0.f, toolY});
  // Turns a configured amount into text once, while the scene is built; the labels don't follow
  // later changes by themselves.
  const auto price = [](GoodsType t) { return std::to_string(Cfg::GoodsPrice(t)); };
  AddTool(v.goodsLayer, "GoodsKnock", {-1.5f * kToolPitch, 0.f}, pal::kBlue, spr::kIconHammer, price(GoodsType::KNOCK),
          [c] { c->OnClickGoodsKnock(); });
  AddTool(v.goodsLayer, "GoodsSwap", {-0.5f * kToolPitch, 0.f}, pal::kBlue, spr::kIconSwap, price(GoodsType::SWAP),
          [c] { c->OnClickGoodsSwap(); });
  v.btnUndo = AddTool(v.goodsLayer, "GoodsUndo", {0.5f * kToolPitch, 0.f}, pal::kBlue, ui::sprites::kIconUndo,
                      price(GoodsType::UNDO), [c] { c->OnClickGoodsUndo(); }, &v.undoImage, "undoImage");
  // Made after the button's icon and the same size as the disc, so it darkens the whole face.
  v.undoImageDisabled = AddShade(v.btnUndo->node(), "undoImageDisabled", {kToolSize, kToolSize}, kDisabledShade);
  // Here the configured amount is what the player receives, hence the plus sign. The button isn't
  // stored in the views, and the cast below only keeps the unused variable from raising a warning.
  engine::Button* watch = AddTool(v.goodsLayer, "WatchCoin", {1.5f * kToolPitch, 0.f}, pal::kOrange, ui::sprites::kIconVideo,
                                  "+" + price(GoodsType::WATCH_BONUS), [c] { c->OnClickWatchCoin(); });
  (void)watch;

  // --- the tool overlay: over the launcher and the bar while a tool is in use
  const float overlayY = bottom + kOverlayHeight * 0.5f;
  engine::Node* overlay = ui::AddNode(root, "useGoodsLayer", {0.f, overlayY}, {visible.x, kOverlayHeight});
  ui::AddBackdrop(overlay, {visible.x, kOverlayHeight}, "Dim");
  ui::AddPanel(overlay, "Panel", {}, {visible.x - 40.f, kOverlayHeight - 30.f});
  v.goodsTitle = ui::AddLabel(overlay, "goodsTitle", "", kOverlayTitleFont, {120.f, 110.f}, {700.f, 90.f}, pal::kGold);
  v.goodsDesc = ui::AddLabel(overlay, "goodsDesc", "", pal::kTextBody, {120.f, 30.f}, {700.f, 70.f}, pal::kNightTextSecondary);
  ui::AddButton(overlay, "CancelGoods", ui::ButtonStyle::Red, {120.f, -100.f}, kCancelSize, kCancelCaption,
                [c] { c->OnCancelGoods(); });
  const engine::Vec2 demoAt{kOverlayDemoX, 0.f};
  // The hammer and swap demonstrations occupy the same spot, so only the layer of the tool in use
  // should be active.
  v.goodsHammerLayer = ui::AddNode(overlay, "goodsHammerLayer", demoAt, {kOverlayDemoSize, kOverlayDemoSize});
  engine::Image* demoTile = ui::AddImage(v.goodsHammerLayer, "Target", spr::kBlock, {-20.f, -40.f}, {kDemoBlockSize, kDemoBlockSize});
  demoTile->SetColor(Shoot2048Utils::GetColorByPower(3));
  engine::Image* swing = ui::AddImage(v.goodsHammerLayer, "goodsHammer", spr::kHammer, {30.f, 20.f},
                                      {kOverlayDemoSize, kOverlayDemoSize});
  swing->SetPreserveAspect(true);
  v.goodsHammer = swing->node();
  v.goodsSwapLayer = ui::AddNode(overlay, "goodsSwapLayer", demoAt, {kOverlayDemoSize, kOverlayDemoSize});
  // Centres at (-55, 55) and (55, -55) with tiles of 100 leave a gap of 10 between the two on each
  // axis. These are also the controller's demo positions, shared so that the picture and its
  // animation agree.
  engine::Image* b1 = ui::AddImage(v.goodsSwapLayer, "Block1", spr::kBlock, C::SWAP_DEMO_A, {kDemoBlockSize, kDemoBlockSize});
  b1->SetColor(Shoot2048Utils::GetColorByPower(2));
  engine::Image* b2 = ui::AddImage(v.goodsSwapLayer, "Block2", spr::kBlock, C::SWAP_DEMO_B, {kDemoBlockSize, kDemoBlockSize});
  b2->SetColor(Shoot2048Utils::GetColorByPower(5));
  v.swapDemoBlock1 = b1->node();
  v.swapDemoBlock2 = b2->node();
  v.useGoodsLayer = overlay;
  // Switched off as a whole, which also keeps Cancel out of reach until a tool is chosen.
  overlay->SetActive(false);

  v.messageDialog = MessageDialog::AddToScene(scene);
  v.dialogLayer = scene.dialogLayer();
  // Must come after the last assignment to v: the struct is moved away here, and a view stored in
  // it later would not reach the controller.
  c->SetViews(std::move(v));
  scene.SetController(c);
}
