/*
 * Runs the 1010 scene: it turns touches into moves, asks game_ for the rules and keeps the views
 * in step with its answers. The views live in grids_, blocks_ and pieces_, while game_ holds the
 * board and tray that are saved. A drop goes from OnTouchEnded to DropShape, then CheckMatchLine,
 * the timed crush wave and NextRound, which ends in CheckGameOver. canOperate locks input while a
 * piece is held or an animation runs, so the path that takes it must lead to one that gives it
 * back. The tutorial, hammer and bonus dialogs branch off this loop and rejoin it.
 */
#include "block1010/Game1010Controller.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "block1010/Block1010Sc.h"
#include "block1010/CrushEffectSc.h"
#include "block1010/Data1010Utils.h"
#include "block1010/DialogFirstShapeSc.h"
#include "block1010/DialogKnockSc.h"
#include "block1010/DialogOver1010.h"
#include "block1010/DialogQuest1010Sc.h"
#include "block1010/DialogScoreBonusSc.h"
#include "block1010/GridSc.h"
#include "block1010/Quest1010Complete.h"
#include "block1010/Quest1010Utils.h"
#include "block1010/Shape1010Sc.h"
#include "block1010/core/Shape1010Utils.h"
#include "dialogs/DialogCoinBonus.h"
#include "dialogs/DialogOptions.h"
#include "dialogs/DialogWatchAd.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "profile/GameConfig.h"
#include "profile/UserData.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "services/CommonUtils.h"
#include "shell/SceneController.h"
#include "ui/CoinItem.h"
#include "ui/LayoutUtils.h"
#include "ui/MessageDialog.h"

std::string Game1010Controller::GAME_NAME = GameConfig::GAME_1010;

namespace {

constexpr const char* kNextRoundCall = "NextRound";
constexpr const char* kCheckGameOverCall = "CheckGameOver";

// Row by row: the first cell of row 1 has index COLS. There is no range check, so callers must
// pass a cell on the board.
size_t CellIndex(const Coords& c) { return static_cast<size_t>(c.row * Utils1010::COLS + c.col); }

engine::Vec2 ToVec(Point1010 p) { return {p.x, p.y}; }

void SetActive(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}

AudioManager& Audio() { return AudioManager::Instance(); }

// The whole number a label shows, `fallback` when it shows none.
int64_t ShownNumber(const engine::Label* label, int64_t fallback) {
  if (!label || label->text().empty()) return fallback;
  // strtoll reads leading digits and stops at the first other character, so "120 pts" gives 120.
  // An end that has not moved means there was no number, which is how a real 0 is told from text.
  char* end = nullptr;
  const long long value = std::strtoll(label->text().c_str(), &end, 10);
  return end == label->text().c_str() ? fallback : value;
}

}  // namespace

// The rules draw their random numbers through this function instead of reaching into the engine.
// The upper bound is exclusive: a call with 0 and 3 asks for 0, 1 or 2.
Game1010Controller::Game1010Controller()
    : game_([](int min, int maxExclusive) { return engine::E().random().Range(min, maxExclusive); }) {}

// --- scene -----------------------------------------------------------------------------------

void Game1010Controller::Awake() {
  GAME_NAME = GameConfig::GAME_1010;
  FitSceneToScreen(node()->Root());
  UserData::InitUserData();
  Data1010Utils::InitUserData();
  currentMatchGrids.clear();
  guideMode = needCheckGameOverAfterBonusDialogClose = knockingShape = false;
  currentKnockIndex = -1;
}

// Order matters here: the grid views must exist before InitGame, since the tutorial highlights
// them, and the stored game has to be cleared or accepted before InitGame reads it.
void Game1010Controller::Start() {
  if (views_.comboLabel) views_.comboLabel->SetScale(0.f);
  if (views_.hammerTrans) views_.hammerTrans->SetScale(0.f);
  for (int32_t r = 0; r < Utils1010::ROWS; ++r)
    for (int32_t c = 0; c < Utils1010::COLS; ++c) grids_[CellIndex({r, c})] = GridSc::Create(views_.gridBgLayer, r, c);

  const bool restore = SceneController::START_ARGS.restore;
  // Two flags start out equal and end at different times. guideMode drops when the second tutorial
  // step is done, while tutorialPending_ lasts until CollectFirstShape has put the reward in the
  // tray.
  guideMode = !Data1010Utils::IsShapeCollected(Utils1010::GUIDE_SHAPE_ID);
  tutorialPending_ = guideMode;
  if (guideMode) {
    guideStep = 0;
    guideHighlightGrids.clear();
    SetActive(views_.buttonSection, false);
  }
  UserData::AddPlayTimes();
  AdsManager::ShowBanner();

  currentShape = nullptr;
  currentMatchGrids.clear();
  currentScore = 0;
  // A stored game is continued only when a restore was asked for and that game had not ended.
  // Otherwise board, tray, refresh times and score are cleared, so the reads below start from
  // nothing.
  if (!restore || Data1010Utils::GetGameOver(GAME_NAME)) {
    Data1010Utils::ClearBoardInfo(GAME_NAME);
    Data1010Utils::ClearShapeInfo(GAME_NAME);
    Data1010Utils::ClearRefreshTime(GAME_NAME);
    Data1010Utils::SaveCurrentScore(GAME_NAME, 0);
  }
  // The tutorial plays its own board from nothing, whatever was stored.
  currentScore = guideMode ? 0 : std::max(0, Data1010Utils::GetCurrentScore(GAME_NAME));
  adRefreshTime = Data1010Utils::GetAdReviveTime(GAME_NAME);
  starRefreshTime = Data1010Utils::GetStarReviveTime(GAME_NAME);
  UpdateLabels();

  InitGame();
  // Cleared only now, because the check above needs the flag as the last session left it.
  Data1010Utils::SetGameOver(GAME_NAME, false);
  canOperate = true;
  SaveBoardAndTrayAtEndOfFrame();

  RefreshCoinAmount();
  RefreshQuestCorner();
  engine::E().scheduler().After(this, LOGIN_QUEST_DELAY,
                                [this] { AnnounceQuest(Quest1010Utils::GetCompletedQuestAfterLogin(), false); });
  AnalyticsManager::LevelStart(ANALYTICS_LEVEL_NAME);
}

// The unlocked groups go in first, so that they are known when the tray is set up or filled. Views
// of restored pieces are built next, at rest in their slots, and FillShapes then slides in just
// the pieces it adds.
void Game1010Controller::InitGame() {
  game_.SetUnlockedGroups(Data1010Utils::unlockedGroups);
  if (guideMode) {
    game_.SetUpTutorial();
    BuildBoardViews();
    ShowNextGuide();
  } else {
    SetActive(views_.guidePanel, false);
    // Restore returns a message for each stored entry it had to drop. These are logged and the
    // game goes on with what was kept.
    const std::vector<std::string> dropped =
        game_.Restore(Data1010Utils::GetBoardInfo(GAME_NAME), Data1010Utils::GetShapeInfo(GAME_NAME));
    for (const std::string& message : dropped) engine::Log(engine::LogLevel::Warning, "1010: stored game: %s", message.c_str());
    BuildBoardViews();
  }
  FillShapes();
  engine::E().scheduler().EndOfFrame(this, [this] { OnShapeChanged(); });
  canOperate = true;
  SaveBoardAndTrayAtEndOfFrame();
}

// Copies the state of game_ into views, so it must run after SetUpTutorial or Restore and before
// FillShapes, which makes views for its own new pieces.
void Game1010Controller::BuildBoardViews() {
  for (const Board1010::Block& block : game_.GetBoard().GetBlocks()) {
    Block1010Sc* view = Block1010Sc::Create(views_.blockLayer, Utils1010::GetGridName(block.cell.row, block.cell.col),
                                            block.cell.row, block.cell.col, block.color);
    view->node()->SetPosition(ToVec(Utils1010::GetBlockPos(block.cell)));
    blocks_[CellIndex(block.cell)] = view;
  }
  for (const TrayPiece& piece : game_.GetTray().Pieces()) CreatePiece(piece);
}

Shape1010Sc* Game1010Controller::CreatePiece(const TrayPiece& piece) {
  Shape1010Sc* view = Shape1010Sc::Create(views_.shapeLayer, this, piece.shapeId, piece.color, piece.slot);
  pieces_.push_back(view);
  return view;
}

// Starts REFILL_DROP below the slot and moves up to it. Alpha is set to full at once because
// OnTouchBegan refuses a piece that is still partly transparent.
void Game1010Controller::SlideIn(Shape1010Sc* piece) {
  engine::Node* n = piece->node();
  const engine::Vec2 rest = piece->SlotPosition();
  n->SetPosition({rest.x, rest.y - REFILL_DROP});
  n->SetAlpha(1.f);
  engine::Tweens::LocalMove(n, rest, REFILL_SECONDS);
}

// The pointers in pieces_ and currentShape are dropped before the node is destroyed, so later
// touches and checks can't reach a dead view.
void Game1010Controller::RemovePiece(Shape1010Sc* piece) {
  pieces_.erase(std::remove(pieces_.begin(), pieces_.end(), piece), pieces_.end());
  if (currentShape == piece) currentShape = nullptr;
  piece->node()->Destroy();
}

Shape1010Sc* Game1010Controller::PieceAt(int32_t slot) const {
  for (Shape1010Sc* piece : pieces_)
    if (piece->ShapePositionIndex == slot) return piece;
  return nullptr;
}

// Gives null both for a cell off the board and for an empty cell, so callers have to check the
// result.
Block1010Sc* Game1010Controller::GetBlockSc(const Coords& coords) const {
  return Utils1010::IsGridValid(coords) ? blocks_[CellIndex(coords)] : nullptr;
}

GridSc* Game1010Controller::GetGrid(const Coords& coords) const {
  return Utils1010::IsGridValid(coords) ? grids_[CellIndex(coords)] : nullptr;
}

void Game1010Controller::SyncCollection() {
  // A group collected in the quest list joins the very next refill.
  if (game_.GetUnlockedGroups() != Data1010Utils::unlockedGroups) game_.SetUnlockedGroups(Data1010Utils::unlockedGroups);
}

// The groups are brought up to date before the draw. game_ returns just the pieces it added, so
// views already in the tray are not doubled.
void Game1010Controller::FillShapes() {
  SyncCollection();
  for (const TrayPiece& piece : game_.FillShapes()) SlideIn(CreatePiece(piece));
}

// --- touches ---------------------------------------------------------------------------------

bool Game1010Controller::OnTouchBegan(engine::Vec2 worldPos) {
  // Picks the piece under the finger and takes the canOperate lock. The lock is given back by
  // PutBackCurrentShape, DropShape or OnRotateComplete, depending on how the touch ends. Each path
  // returns true, so the result does not tell whether a piece was taken; currentShape does.
  if (knockingShape || !canOperate) return true;
  const engine::Vec2 local = views_.shapeLayer->WorldToLocal(worldPos);
  for (Shape1010Sc* piece : pieces_) {
    if (!piece->GetBounds().Contains(local)) continue;
    if (piece->node()->alpha() < 1.f) return true;
    // In the tutorial just the piece of the current step may be picked up.
    if (guideMode && piece->ShapePositionIndex != currentGuideInfo.shapeIndex) return true;
    // A piece that fits nowhere can still be touched if it can rotate, since another orientation
    // may fit.
    if (!piece->IsEnabled() && !piece->CanRotate()) return true;
    if (piece->IsRotating()) return true;
    canOperate = false;
    currentShape = piece;
    // A piece that can rotate is not lifted yet: the touch may turn out to be a tap, which turns
    // it, or a drag, which lifts it in OnTouchMoved.
    if (!piece->CanRotate()) LiftCurrentShape(worldPos);
    return true;
  }
  return true;
}

// Does in one call what a touch followed by a drag does. A rotatable piece, which OnTouchBegan
// leaves in its slot, is lifted here without waiting for DRAG_THRESHOLD.
bool Game1010Controller::LiftPieceAt(engine::Vec2 worldPos) {
  if (!CanOperate()) return false;
  OnTouchBegan(worldPos);
  if (!currentShape) return false;
  if (!currentShape->IsSelected) LiftCurrentShape(worldPos);
  return true;
}

void Game1010Controller::LiftCurrentShape(engine::Vec2 worldPos) {
  currentShape->node()->SetAsLastSibling();
  currentShape->OnSelectShape(views_.shapeLayer->WorldToLocal(worldPos));
  Audio().PlayPick();
}

void Game1010Controller::OnTouchMoved(engine::Vec2 currentWorldPos, engine::Vec2 deltaPos, engine::Vec2 deltaAll) {
  if (!currentShape) return;
  if (currentShape->IsSelected) {
    currentShape->MoveBy(deltaPos);
    if (IsShapeMatch()) {
      HighlightGridForMatch();
    } else {
      UnHighlightAllGrids();
    }
    return;
  }
  // The distance is that of the whole gesture, not of one event, so slow drags count too. A total
  // of 3 across and 4 up measures 5. Until the threshold is reached the touch can still end as a
  // tap.
  if (currentShape->CanRotate() && std::hypot(deltaAll.x, deltaAll.y) >= DRAG_THRESHOLD) {
    LiftCurrentShape(currentWorldPos);
  }
}

void Game1010Controller::OnTouchEnded(engine::Vec2 /*deltaPos*/) {
  if (!currentShape) return;
  if (currentShape->IsSelected) {
    UnHighlightAllGrids();
    // The match is worked out again at release because DropShape takes its target from
    // currentMatchGrids, which must belong to the final position.
    if (IsShapeMatch()) {
      DropShape();
      return;
    }
    PutBackCurrentShape();
    return;
  }
  if (currentShape->CanRotate()) {
    Audio().PlayPick();
    // After a tap the piece turns by itself and currentShape is let go at once. canOperate stays
    // false until OnRotateComplete, so no other piece can be picked up while it turns.
    currentShape->DoShapeRotate();
    currentShape = nullptr;
  }
}

void Game1010Controller::PutBackCurrentShape() {
  if (!currentShape) return;
  ForgetDraggedPiece();
  canOperate = true;
  SaveBoardAndTrayAtEndOfFrame();
}

bool Game1010Controller::CellNear(engine::Vec2 boardPos, Coords& cell) {
  // Cell centres lie BLOCK_SIZE apart, so at most the nearest one is closer than half of that.
  const float middleCol = (Utils1010::COLS - 1) * 0.5f;
  const float middleRow = (Utils1010::ROWS - 1) * 0.5f;
  // Turns a board position, measured from the centre, into fractional cell numbers. Were there ten
  // columns with blocks 100 wide, x = 130 would give 1.3 + 4.5 = 5.8: column 6, missed by 0.2. A
  // SNAP_DISTANCE of 45 would allow less than 0.45, so it would snap. Halfway between two cells
  // neither is close enough.
  const float col = boardPos.x / Utils1010::BLOCK_SIZE + middleCol;
  const float row = boardPos.y / Utils1010::BLOCK_SIZE + middleRow;
  const float nearCol = std::round(col);
  const float nearRow = std::round(row);
  const float half = SNAP_DISTANCE / Utils1010::BLOCK_SIZE;
  if (std::fabs(col - nearCol) >= half || std::fabs(row - nearRow) >= half) return false;
  // The cell is written even when it turns out to be off the board, so callers may use it only
  // after a true result.
  cell = {static_cast<int32_t>(nearRow), static_cast<int32_t>(nearCol)};
  return Utils1010::IsGridValid(cell);
}

// Decides whether the held piece can land where it hovers. On success currentMatchGrids holds one
// cell per block, in block order, and each block remembers its own cell. On failure both are
// cleared, so no part of an earlier match survives.
bool Game1010Controller::IsShapeMatch() {
  currentMatchGrids.clear();
  if (!currentShape || currentShape->Blocks().empty()) return false;
  const std::vector<Block1010Sc*>& blocks = currentShape->Blocks();
  for (Block1010Sc* block : blocks) block->ClearMatched();

  // Just the first block is snapped to the grid. The other cells follow from the shape, so small
  // offsets between blocks can't pull them to cells that don't belong together.
  const engine::Vec2 anchorAt = views_.gridBgLayer->WorldToLocal(blocks.front()->node()->WorldPosition());
  Coords anchor;
  bool matched = CellNear(anchorAt, anchor) && game_.GetBoard().IsGridEmpty(anchor.row, anchor.col);
  if (matched) {
    const CoordsList cells = game_.GetPlacementCells(currentShape->ShapePositionIndex, anchor);
    // Every block needs a cell: a list shorter or longer than the blocks refuses the drop, and it
    // lets the loop below use one index for both.
    matched = cells.size() == blocks.size();
    for (size_t i = 0; matched && i < cells.size(); ++i) {
      if (!game_.GetBoard().IsGridAvailable(cells[i].row, cells[i].col)) {
        matched = false;
        break;
      }
      blocks[i]->SetMatched(cells[i]);
      currentMatchGrids.push_back(cells[i]);
    }
  }
  // The tutorial accepts a landing on the highlighted target cells and no other, even if the rules
  // would allow it.
  if (matched && guideMode) matched = IsSameList(currentMatchGrids, guideHighlightGrids);
  if (!matched) {
    for (Block1010Sc* block : blocks) block->ClearMatched();
    currentMatchGrids.clear();
  }
  return matched;
}

bool Game1010Controller::IsSameList(std::span<const Coords> list1, std::span<const Coords> list2) {
  // Lists of different length can't match, so a landing that covers just part of the tutorial's
  // target is refused before the cells are compared.
  if (list1.size() != list2.size()) return false;
  return Shape1010Utils::IsSameList(list1, list2);
}

// Marks the landing cells in a table first, then walks the grid once. Cells the piece has moved
// away from are cleared in the same pass, and those not showing a match are left alone. Tutorial
// mode is skipped because its own target highlight uses the same grid views and would be wiped.
void Game1010Controller::HighlightGridForMatch() {
  if (guideMode || !currentShape) return;
  std::array<bool, Utils1010::ROWS * Utils1010::COLS> landing{};
  for (const Coords& c : currentMatchGrids) landing[CellIndex(c)] = true;
  for (size_t i = 0; i < grids_.size(); ++i) {
    if (landing[i]) {
      grids_[i]->ShowMatch(currentShape->ShapeColor);
    } else if (grids_[i]->IsMatchShown()) {
      grids_[i]->HideMatch();
    }
  }
}

void Game1010Controller::UnHighlightAllGrids() {
  if (guideMode) return;
  for (GridSc* grid : grids_)
    if (grid->IsMatchShown()) grid->HideMatch();
}

// Sends the held piece back to its slot and forgets the match. It does not touch canOperate, so a
// caller that wants input back, such as PutBackCurrentShape, sets it itself. With nothing held it
// does nothing.
void Game1010Controller::ForgetDraggedPiece() {
  if (!currentShape) return;
  UnHighlightAllGrids();
  currentShape->BackToPos();
  currentShape = nullptr;
  currentMatchGrids.clear();
}

// --- the drop --------------------------------------------------------------------------------

void Game1010Controller::DropShape() {
  engine::Scheduler& scheduler = engine::E().scheduler();
  // A round check or game-over check left from the previous move would judge a board that is about
  // to change. The line check of this drop starts a new one.
  scheduler.Cancel(this, kNextRoundCall);
  scheduler.Cancel(this, kCheckGameOverCall);

  Shape1010Sc* piece = currentShape;
  // PlacePiece can refill the tray by itself, so newly collected groups must be known to game_
  // before the call.
  SyncCollection();
  // The first matched cell is the anchor, the cell of the piece's first block. IsShapeMatch
  // returned true just before, so the list is not empty.
  const DropEvents events = game_.PlacePiece(piece->ShapePositionIndex, currentMatchGrids.front());
  if (!events.IsPlaced()) {
    // The snap said yes; the rules have the last word.
    ForgetDraggedPiece();
    canOperate = true;
    return;
  }
  engine::Tweens::KillTarget(piece->node());
  // A copy of the block list, because the piece that owns the original is destroyed below. Its
  // blocks become children of blockLayer first, so they outlive it. Block i goes to placed[i], the
  // same order IsShapeMatch used.
  const std::vector<Block1010Sc*> moved = piece->Blocks();
  for (size_t i = 0; i < moved.size() && i < events.placed.size(); ++i) {
    Block1010Sc* block = moved[i];
    const Coords cell = events.placed[i];
    engine::Node* n = block->node();
    engine::Tweens::Kill(n);
    n->SetParent(views_.blockLayer);
    n->SetPosition(ToVec(Utils1010::GetBlockPos(cell)));
    n->SetScale(1.f);
    n->SetName(Utils1010::GetGridName(cell.row, cell.col));
    block->InitBlock(cell.row, cell.col, events.piece.color);
    block->ClearMatched();
    if (block->blockDarkImage) {
      // A fade still running on the dark image would go on changing its alpha after the drop, so
      // it is stopped before the image is hidden.
      engine::Tweens::KillTarget(block->blockDarkImage->node());
      block->blockDarkImage->node()->SetAlpha(0.f);
    }
    blocks_[CellIndex(cell)] = block;
  }
  RemovePiece(piece);
  currentShape = nullptr;
  for (const TrayPiece& added : events.refill) SlideIn(CreatePiece(added));
  scheduler.EndOfFrame(this, [this] { OnShapeChanged(); });

  Audio().PlayDropHit();
  // The delayed line check gets its own copy of the cells. Input is open again by then, and the
  // next drag may overwrite currentMatchGrids before the check runs.
  const std::vector<Coords> landed(events.placed.begin(), events.placed.end());
  currentMatchGrids = landed;
  scheduler.After(this, LINE_CHECK_DELAY, [this, landed] { CheckMatchLine(landed); });
  canOperate = true;
  SaveBoardAndTrayAtEndOfFrame();
}

void Game1010Controller::CheckMatchLine(const std::vector<Coords>& droppedCells) {
  // This drop opens a new round, so a game over held back for the previous one no longer applies;
  // CheckGameOver sets the flag again if needed.
  needCheckGameOverAfterBonusDialogClose = false;
  const LineCrush crush = game_.CheckMatchLine(droppedCells);
  // Without a full line there is no wave to wait for, so the board is saved and the round ends at
  // once.
  if (crush.lines.empty()) {
    if (MaySave()) SaveBoard();
    NextRound();
    return;
  }
  engine::Scheduler& scheduler = engine::E().scheduler();
  const int32_t points = crush.effectPoints;
  for (const CrushedBlock& crushed : crush.crushed) {
    Block1010Sc* view = GetBlockSc(crushed.cell);
    if (view) {
      view->SetCrushed();
      // Each line through a block adds a distance, and each distance is one effect with its own
      // points. A block with distances 2 and 5 scores twice, after 2 and after 5 times CRUSH_STEP.
      for (int32_t d : crushed.distances) view->AddDistanceToCrushSource(d);
    }
    // Copied into locals because the delayed calls run after `crush` has gone out of scope.
    const Coords cell = crushed.cell;
    const int32_t color = crushed.color;
    for (int32_t d : crushed.distances) {
      const float delay = static_cast<float>(d) * CRUSH_STEP;
      if (delay <= 0.f) {
        ShowCrushEffect(cell, color, points);
      } else {
        scheduler.After(this, delay, [this, cell, color, points] { ShowCrushEffect(cell, color, points); });
      }
    }
    // The block stays on the board until its LastDistance, so a block shared by two lines is not
    // taken away before the second line has reached it.
    const float removeAt = static_cast<float>(crushed.LastDistance()) * CRUSH_STEP;
    if (removeAt <= 0.f) {
      RemoveCrushedBlock(cell);
    } else {
      scheduler.After(this, removeAt, [this, cell] { RemoveCrushedBlock(cell); });
    }
  }
  const float crushDelay = static_cast<float>(crush.lastDistance) * CRUSH_STEP;
  Audio().PlayPop();
  CommonUtils::VibrateShort();
  if (crush.combo > 1) {
    const int32_t combo = crush.combo;
    scheduler.After(this, crushDelay, [this, combo] { ShowCombo(combo); });
  }
  // The tutorial does not enter the normal round loop: input is locked and the next step is timed
  // to start after the wave.
  if (guideMode) {
    canOperate = false;
    OnGuideStepComplete(crushDelay + GUIDE_STEP_PAUSE);
    return;
  }
  // Cancelled first so that one round check is pending at most. It is timed from the last distance
  // of the wave, when the last block should be gone.
  scheduler.Cancel(this, kNextRoundCall);
  scheduler.Schedule(this, kNextRoundCall, crushDelay + NEXT_ROUND_DELAY, [this] { NextRound(); });
}

void Game1010Controller::ShowCrushEffect(const Coords& cell, int32_t color, int32_t points) {
  if (views_.effectLayer) {
    CrushEffectSc::Create(views_.effectLayer, ToVec(Utils1010::GetBlockPos(cell)))->SetScore(color, points);
  }
  // The points are added outside the layer check, so the score is right even without an effect
  // layer. It grows step by step as the wave passes.
  AddScore(points);
}

void Game1010Controller::RemoveCrushedBlock(const Coords& cell) {
  // A cell may have no view, but game_ still has to drop the block, or HasCrushed would stay true
  // and NextRound would keep returning early.
  if (Block1010Sc* view = GetBlockSc(cell)) view->node()->Destroy();
  blocks_[CellIndex(cell)] = nullptr;
  game_.RemoveCrushedBlock(cell);
  if (MaySave()) SaveBoard();
  // Freed cells can make a tray piece fit again, so the pieces are checked after each removed
  // block instead of at the end of the wave.
  SolutionCheckForShapes();
  // A drop without lines during a wave cancelled the wave's own round check and found the
  // wave still running; the last block of the wave runs the check it missed.
  engine::Scheduler& scheduler = engine::E().scheduler();
  if (!tutorialPending_ && !gameOver_ && !game_.HasCrushed() && !scheduler.IsScheduled(this, kNextRoundCall)) {
    scheduler.Schedule(this, kNextRoundCall, NEXT_ROUND_DELAY, [this] { NextRound(); });
  }
}

void Game1010Controller::ShowCombo(int32_t combo) {
  engine::Node* label = views_.comboLabel;
  if (!label || !views_.textCombo) return;
  // The sound index starts at 1 for the first combo shown: CheckMatchLine calls this from a combo
  // of 2 upwards.
  Audio().PlayCombo(combo - 1);
  // A combo that follows quickly would have two sequences moving the same label, so the earlier
  // one is stopped before the label is reset.
  engine::Tweens::Kill(COMBO_TWEEN);
  views_.textCombo->SetText(COMBO_PREFIX + std::to_string(combo) + COMBO_SUFFIX);
  label->SetAlpha(1.f);
  label->SetScale(0.f);
  label->SetPosition(COMBO_START);
  engine::Sequence& s = engine::Tweens::Sequence().SetId(COMBO_TWEEN).SetTarget(label);
  s.Append(engine::Tweens::Scale(label, 1.f, COMBO_GROW_SECONDS).SetEase(engine::Ease::OutBack));
  s.AppendInterval(COMBO_HOLD_SECONDS);
  s.Append(engine::Tweens::Fade(label, 0.f, COMBO_FADE_SECONDS));
  // Insert places the move at a fixed time from the start, so it overlaps the grow, hold and fade
  // instead of following them.
  s.Insert(COMBO_MOVE_AT, engine::Tweens::LocalMove(label, COMBO_END, COMBO_MOVE_SECONDS));
}

// Compares the score before and after the points to see whether a bonus multiple was passed. Were
// the step 1000, going from 990 to 1010 would open the dialog for 1000, even though 1000 itself
// was never shown.
void Game1010Controller::AddScore(int32_t add) {
  const int32_t old = currentScore;
  currentScore += add;
  if (const std::optional<int32_t> reached = Utils1010::GetScoreBonusReached(old, currentScore)) {
    OpenBonusDialog(*reached);
    // The wave can score while the player is already dragging the next piece. The bonus dialog now
    // covers the board, so that piece goes back to its slot.
    ForgetDraggedPiece();
  }
  if (currentScore > Data1010Utils::bestScore) {
    // The old best is read before it is overwritten, because the quest check looks at the step
    // from the old best to the new one.
    const int32_t previousBest = Data1010Utils::bestScore;
    Data1010Utils::SetBestScore(GAME_NAME, currentScore);
    AnnounceQuest(Quest1010Utils::GetCompletedQuestAfterBestScore(previousBest, currentScore), true);
  }
  UpdateLabels();
}

// Counting starts from the number now on the label, not from the last score. If points arrive
// while it is still counting, it carries on from there without a jump.
void Game1010Controller::UpdateLabels() {
  if (engine::Label* current = views_.textCurrent) {
    current->CountTo(ShownNumber(current, 0), currentScore, LABEL_COUNT_SECONDS);
  }
  if (engine::Label* best = views_.textBest) {
    best->CountTo(ShownNumber(best, Data1010Utils::bestScore), Data1010Utils::bestScore, LABEL_COUNT_SECONDS);
  }
}

void Game1010Controller::NextRound() {
  // A wave is still running, and its blocks would make the board look fuller than it will be.
  // RemoveCrushedBlock schedules this check again when the last block is gone.
  if (game_.HasCrushed()) return;
  Data1010Utils::SaveCurrentScore(GAME_NAME, currentScore);
  SolutionCheckForShapes();
  CheckGameOver();
}

void Game1010Controller::OnShapeChanged() {
  SolutionCheckForShapes();
  if (MaySave()) SaveTray();
}

// The rules decide which pieces fit and the views just show it, so this has to run after each
// change to the board or the tray.
void Game1010Controller::SolutionCheckForShapes() {
  for (Shape1010Sc* piece : pieces_) piece->SetEnable(game_.IsPieceEnabled(piece->ShapePositionIndex), !gameOver_);
}

// Ends a round. If a move is left, input is opened and the game saved. Otherwise the outcome
// depends on an open bonus dialog and the hammer uses left: wait, give up or offer the hammer.
void Game1010Controller::CheckGameOver() {
  if (gameOver_) return;
  if (!game_.IsGameOver()) {
    canOperate = true;
    SaveBoardAndTrayAtEndOfFrame();
    return;
  }
  // Stored before the player has chosen, so leaving during the hammer offer counts as a lost game
  // and Start will not restore it. DoKnock takes the flag back.
  Data1010Utils::SetGameOver(GAME_NAME, true);
  switch (JudgeRoundEnd(true, IsDialogOpen(BONUS_DIALOG_NAME), Quota())) {
    case RoundEnd1010::Play:
      break;
    case RoundEnd1010::WaitForBonus:
      // OnCoinBonusComplete reads this flag and runs the check again after the coins are paid, so
      // the end of the game does not cover the bonus.
      needCheckGameOverAfterBonusDialogClose = true;
      break;
    case RoundEnd1010::GiveUp:
      needCheckGameOverAfterBonusDialogClose = false;
      OnGiveUp();
      break;
    case RoundEnd1010::OfferKnock:
      needCheckGameOverAfterBonusDialogClose = false;
      // The check can run more than once for the same position, so an offer already open is not
      // stacked. front() also needs at least one piece.
      if (!IsDialogOpen(DialogKnockSc::NODE_NAME) && !pieces_.empty()) {
        const Shape1010Sc* first = pieces_.front();
        ShowKnockDialog(true, first->shapeInfo->shapeID, first->ShapeColor, first->ShapePositionIndex);
      }
      break;
  }
}

// Called when a piece has finished turning. game_ does the real rotation and a new view is built
// from its tray, so the screen follows the rules even if the piece expected another shape. The old
// view is taken out of pieces_ but not destroyed here.
void Game1010Controller::OnRotateComplete(int32_t shapeIndex, int32_t shapeId, int32_t /*color*/) {
  Shape1010Sc* old = PieceAt(shapeIndex);
  const RotateResult turned = game_.Rotate(shapeIndex);
  if (old) {
    pieces_.erase(std::remove(pieces_.begin(), pieces_.end(), old), pieces_.end());
  }
  if (!turned.rotated) {
    engine::Log(engine::LogLevel::Error, "1010: the piece in slot %d did not turn: %s", shapeIndex,
                turned.error.c_str());
  } else if (turned.piece.shapeId != shapeId) {
    engine::Log(engine::LogLevel::Error, "1010: slot %d turned into %d, the piece expected %d", shapeIndex,
                turned.piece.shapeId, shapeId);
  }
  if (const TrayPiece* now = game_.GetTray().At(shapeIndex)) {
    Shape1010Sc* piece = CreatePiece(*now);
    piece->SetEnable(game_.IsPieceEnabled(shapeIndex), !gameOver_);
  }
  // Gives back the lock that OnTouchBegan took when the piece was tapped.
  canOperate = true;
  SaveBoardAndTrayAtEndOfFrame();
}

// Uses paid by video and uses paid with stars count against one shared limit, so the two counters
// are added.
bool Game1010Controller::HasReviveQuota() const { return Utils1010::HasReviveQuota(adRefreshTime + starRefreshTime); }

// --- the score-bonus notice and the end ------------------------------------------------------

void Game1010Controller::OpenBonusDialog(int32_t scoreReached) {
  if (!views_.dialogLayer) return;
  DialogScoreBonusSc::Create(views_.dialogLayer, this)->OnShow(scoreReached);
}

// --- the hammer ------------------------------------------------------------------------------

void Game1010Controller::OnClickHammer(int32_t shapeID, int32_t color, int32_t shapeIndex) {
  // The hammer is refused during a swing, while input is locked and after the end, so two knocks
  // can't overlap.
  if (knockingShape || !canOperate || gameOver_) return;
  Audio().PlayKnock();
  ShowKnockDialog(false, shapeID, color, shapeIndex);
}

void Game1010Controller::ShowKnockDialog(bool gameOver, int32_t shapeID, int32_t color, int32_t shapeIndex) {
  if (!views_.dialogLayer) return;
  const HammerQuota1010 quota = Quota();
  DialogKnockSc::Create(views_.dialogLayer, this)->OnShow(gameOver, shapeID, color, shapeIndex, quota.Price(), quota.UsesLeft());
}

// Starts the hammer on one tray slot. The use is counted and saved before the animation, so
// leaving during the swing does not give it back. The saved tray still holds the old piece, as
// game_ swaps it in OnKnocked. A slot without a view changes nothing.
void Game1010Controller::DoKnock(bool fromStar, int32_t shapeIndex) {
  Shape1010Sc* piece = PieceAt(shapeIndex);
  if (knockingShape || gameOver_ || !piece) return;
  RefreshCoinAmount();
  knockingShape = true;
  HammerQuota1010 quota = Quota();
  quota.Record(fromStar);
  adRefreshTime = quota.adUses;
  starRefreshTime = quota.starUses;
  // The slot is remembered, not the view, because OnKnocked runs after the swing and looks the
  // piece up again.
  currentKnockIndex = shapeIndex;
  // The held piece may be the one about to be struck, so it goes back to its slot before its
  // position is read for the hammer.
  ForgetDraggedPiece();
  SaveBoard();
  SaveTray();
  Data1010Utils::SetAdReviveTime(GAME_NAME, adRefreshTime);
  Data1010Utils::SetStarReviveTime(GAME_NAME, starRefreshTime);
  Data1010Utils::SaveCurrentScore(GAME_NAME, currentScore);
  Data1010Utils::SetGameOver(GAME_NAME, false);

  piece->HideHammer();
  engine::Node* hammer = views_.hammerTrans;
  // Without a hammer node there is no swing to wait for, so the swap happens at once.
  if (!hammer) {
    OnKnocked();
    return;
  }
  engine::Tweens::KillTarget(hammer);
  hammer->SetAsLastSibling();
  hammer->SetPosition(HAMMER_START);
  hammer->SetRotation(0.f);
  hammer->SetScale(0.f);
  const engine::Vec2 centre = piece->node()->WorldPosition();
  const engine::Vec2 strikeAt{centre.x + HAMMER_STRIKE_OFFSET.x, centre.y + HAMMER_STRIKE_OFFSET.y};
  engine::Sequence& swing = engine::Tweens::Sequence().SetTarget(hammer);
  swing.Append(engine::Tweens::Scale(hammer, 1.f, HAMMER_GROW_SECONDS).SetEase(engine::Ease::OutBack));
  swing.Append(engine::Tweens::Move(hammer, strikeAt, HAMMER_MOVE_SECONDS));
  swing.Append(engine::Tweens::Rotate(hammer, HAMMER_WIND_UP, HAMMER_WIND_UP_SECONDS));
  swing.AppendInterval(HAMMER_HOLD);
  swing.Append(engine::Tweens::Rotate(hammer, HAMMER_STRIKE, HAMMER_STRIKE_SECONDS).SetEase(engine::Ease::InQuad));
  // The swap is tied to the end of the swing, so the piece changes when the hammer lands. Scale 0
  // hides the hammer until the next use.
  swing.AppendCallback([this, hammer] {
    hammer->SetScale(0.f);
    OnKnocked();
  });
}

// Replaces the struck piece with the one game_.Knock returns for the same slot. The old view
// leaves pieces_ before the new one enters, so PieceAt never sees two pieces in that slot.
// knockingShape is cleared even if Knock finds nothing, or input would stay blocked.
void Game1010Controller::OnKnocked() {
  Audio().PlayKnock();
  const int32_t slot = currentKnockIndex;
  if (Shape1010Sc* old = PieceAt(slot)) {
    pieces_.erase(std::remove(pieces_.begin(), pieces_.end(), old), pieces_.end());
    old->node()->Destroy();
  }
  if (const std::optional<TrayPiece> single = game_.Knock(slot)) {
    Shape1010Sc* piece = CreatePiece(*single);
    piece->ShowKnockEffect();
  } else {
    engine::Log(engine::LogLevel::Error, "1010: the hammer found no piece in slot %d", slot);
  }
  currentKnockIndex = -1;
  knockingShape = false;
  engine::E().scheduler().EndOfFrame(this, [this] { OnShapeChanged(); });
  Data1010Utils::AddHammerUseTime();
  // The use is added just above because this quest check works on the stored count.
  AnnounceQuest(Quest1010Utils::GetCompletedQuestAfterHammerUse(), true);
  canOperate = true;
  SaveBoardAndTrayAtEndOfFrame();
}

// --- quests ----------------------------------------------------------------------------------

void Game1010Controller::AnnounceQuest(int32_t gid, bool refreshCorner) {
  // Callers pass on whatever the quest check returned, and gids that need no notice stop here. The
  // quest is marked as notified even without a dialog layer to show it on.
  if (!Quest1010Utils::ShouldAnnounce(gid)) return;
  if (views_.dialogLayer) Quest1010Complete::Create(views_.dialogLayer)->OnShow(gid);
  Data1010Utils::OnQuestNotified(gid);
  if (refreshCorner) RefreshQuestCorner();
}

int32_t Game1010Controller::QuestBadge() const { return Quest1010Utils::GetReadyCount(); }

void Game1010Controller::RefreshQuestCorner() {
  if (!views_.questBtn) return;
  const int32_t count = QuestBadge();
  engine::Node* corner = views_.questBtn->FindChild(QUEST_CORNER_NAME);
  if (!corner) return;
  // With nothing to collect, both the corner and its number are hidden and the text is emptied, so
  // a stale count can't show up later.
  corner->SetActive(count > 0);
  if (engine::Node* label = corner->FindChild(QUEST_COUNT_NAME)) {
    label->SetActive(count > 0);
    if (auto* text = label->GetComponent<engine::Label>()) text->SetText(count > 0 ? std::to_string(count) : "");
  }
}

// Ends the game for good. The stored board, tray and score are wiped, while currentScore keeps its
// value for the best score and the final dialog. gameOver_ makes a second call return at once and
// also stops later round checks and knocks.
void Game1010Controller::OnGiveUp() {
  if (gameOver_) return;
  canOperate = false;
  for (Shape1010Sc* piece : pieces_) piece->HideHammer();
  ForgetDraggedPiece();
  Data1010Utils::ClearBoardInfo(GAME_NAME);
  Data1010Utils::ClearShapeInfo(GAME_NAME);
  Data1010Utils::SaveCurrentScore(GAME_NAME, 0);
  Data1010Utils::SetGameOver(GAME_NAME, true);
  gameOver_ = true;

  Audio().PlayNoMove();
  Audio().PlayNoMove();
  ShowMessage(NO_MOVE_TEXT);
  engine::Scheduler& scheduler = engine::E().scheduler();
  scheduler.After(this, NO_MOVE_BEST_DELAY, [this] {
    Data1010Utils::SetBestScore(GAME_NAME, currentScore);
    UpdateLabels();
  });
  scheduler.After(this, NO_MOVE_INTERSTITIAL_DELAY, [] { AdsManager::ShowInterstitial(); });
  scheduler.After(this, NO_MOVE_DIALOG_DELAY, [this] {
    ShowGameOverDialog();
    // Started inside the dialog's own callback, so the quest notice comes GAMES_QUEST_DELAY after
    // the final dialog, not after the end of the game.
    engine::E().scheduler().After(this, GAMES_QUEST_DELAY,
                                  [this] { AnnounceQuest(Quest1010Utils::GetCompletedQustAfterGamePlayed(), false); });
  });
  AnalyticsManager::LevelDone(ANALYTICS_LEVEL_NAME);
}

void Game1010Controller::ShowGameOverDialog() {
  // The finished game is counted even without a dialog layer, and before the quest check for games
  // played, which runs later.
  UserData::OnGameComplete(GAME_NAME);
  if (!views_.dialogLayer) return;
  DialogOver1010* dialog = DialogOver1010::Create(views_.dialogLayer, this);
  dialog->OnShow(currentScore, Data1010Utils::bestScore);
  dialog->AdoptCoinItem(views_.coinItem);
}

// --- the tutorial ----------------------------------------------------------------------------

void Game1010Controller::ShowNextGuide() {
  // Waits for the end of the frame, so the views made in the same call, such as the pieces from
  // BuildBoardViews and FillShapes, are in place before the cursor path is measured.
  engine::E().scheduler().EndOfFrame(this, [this] { DoShowNextGuide(); });
}

void Game1010Controller::DoShowNextGuide() {
  // Keeps the index inside the guide tables: a step below 0 uses the first entry and one past the
  // end uses the last.
  const size_t step = static_cast<size_t>(std::clamp(guideStep, 0, Guide1010Utils::STEP_COUNT - 1));
  currentGuideInfo = Guide1010Utils::GUIDE_INFO[step];
  SetActive(views_.guidePanel, true);
  if (engine::Node* box = views_.guideTextBg) {
    engine::Tweens::KillTarget(box);
    box->SetActive(true);
    box->SetScale(1.f);
    box->SetAlpha(1.f);
    box->SetPosition({0.f, currentGuideInfo.textY});
  }
  if (views_.guideTitle) views_.guideTitle->SetText(std::string(Guide1010Utils::GUIDE_TITLE[step]));
  if (views_.guideDesc) views_.guideDesc->SetText(std::string(Guide1010Utils::GUIDE_DESC[step]));
  StopCursorTween();

  engine::Node* hand = views_.guideCursor;
  // A step with a shape asks for a drag: target cells light up and the hand shows the way. A step
  // without one closes the tutorial further down.
  if (currentGuideInfo.shapeIndex != Guide1010Utils::NO_SHAPE) {
    Shape1010Sc* piece = PieceAt(currentGuideInfo.shapeIndex);
    const int32_t color = piece ? piece->ShapeColor : 0;
    for (const Coords& cell : currentGuideInfo.targetPositionOnBoard) {
      // The list does two jobs: IsShapeMatch accepts just these cells, and OnGuideStepComplete
      // uses it to switch the highlight off.
      guideHighlightGrids.push_back(cell);
      if (GridSc* grid = GetGrid(cell)) grid->ShowMatch(color);
    }
    if (!hand || !piece) return;
    engine::Node* handParent = hand->parent();
    // The piece and the target lie under different layers, so both points are converted to the
    // space of the hand's parent, where LocalMove works.
    const engine::Vec2 from = handParent->WorldToLocal(piece->node()->WorldPosition());
    const engine::Vec2 to = handParent->WorldToLocal(
        views_.gridBgLayer->LocalToWorld(ToVec(Utils1010::GetBlockPos(currentGuideInfo.cursorDestination))));
    const engine::Vec2 tip = CURSOR_TIP_OFFSET;
    hand->SetActive(true);
    hand->SetScale(1.f);
    hand->SetAlpha(0.f);
    // -1 repeats without end, so the loop needs its id: StopCursorTween kills it by that id when
    // the step is done.
    engine::Sequence& loop = engine::Tweens::Sequence().SetId(CURSOR_TWEEN_ID).SetTarget(hand).SetLoops(-1);
    // Run at the start of each pass, this puts the hand back on the piece while it is still
    // invisible, so the jump back is not seen.
    loop.AppendCallback([hand, from, tip] { hand->SetPosition({from.x + tip.x, from.y + tip.y}); });
    loop.Append(engine::Tweens::Fade(hand, 1.f, CURSOR_FADE_IN));
    loop.AppendInterval(CURSOR_WAIT);
    loop.Append(engine::Tweens::LocalMove(hand, {to.x + tip.x, to.y + tip.y}, CURSOR_MOVE_SECONDS));
    loop.AppendInterval(CURSOR_HOLD);
    loop.Append(engine::Tweens::Fade(hand, 0.f, CURSOR_FADE_OUT));
    return;
  }
  SetActive(hand, false);
  SetActive(views_.buttonSection, true);
  engine::Sequence& end = engine::Tweens::Sequence().SetTarget(this);
  end.AppendInterval(GUIDE_END_WAIT);
  // The fade is left out when there is no text box, and the callback after it still leads on to
  // the first-shape dialog.
  if (views_.guideTextBg) end.Append(engine::Tweens::Fade(views_.guideTextBg, 0.f, GUIDE_FADE_SECONDS));
  end.AppendCallback([this] { ShowGetFirstShape(); });
}

void Game1010Controller::StopCursorTween() { engine::Tweens::Kill(CURSOR_TWEEN_ID); }

void Game1010Controller::OnGuideStepComplete(float delay) {
  StopCursorTween();
  canOperate = false;
  SetActive(views_.guidePanel, false);
  // The highlight is removed cell by cell, because UnHighlightAllGrids does nothing while
  // guideMode is on.
  for (const Coords& cell : guideHighlightGrids)
    if (GridSc* grid = GetGrid(cell)) grid->HideMatch();
  guideHighlightGrids.clear();
  engine::Scheduler& scheduler = engine::E().scheduler();
  if (guideStep == 0) {
    guideStep = 1;
    scheduler.After(this, delay, [this] {
      ShowNextGuide();
      canOperate = true;
      SaveBoardAndTrayAtEndOfFrame();
    });
    return;
  }
  // The last step turns guideMode off, yet canOperate stays false and tutorialPending_ stays true.
  // That keeps RemoveCrushedBlock from starting a round check, which could open input before the
  // first shape is collected. EnableUserOp opens it later.
  guideStep = 2;
  guideMode = false;
  scheduler.After(this, delay, [this] { ShowNextGuide(); });
}

void Game1010Controller::ShowGetFirstShape() {
  Audio().PlayComplete();
  if (!views_.dialogLayer) return;
  DialogFirstShapeSc::Create(views_.dialogLayer)
      ->OnShow(this, Shape1010Utils::GetFirstShapeOfGroup(Utils1010::GUIDE_SHAPE_ID).shapeID,
               Guide1010Utils::FIRST_SHAPE_COLOR);
}

// Takes over the shape view shown in the dialog and makes it the piece in slot 0. game_ gets the
// matching piece through PutPiece, so view and rules agree. It works once: tutorialPending_ is
// cleared here and blocks a second call.
void Game1010Controller::CollectFirstShape(Shape1010Sc* shapeObj) {
  if (!shapeObj || !tutorialPending_) return;
  constexpr int32_t kFirstSlot = 0;
  Data1010Utils::UnlockShape(Utils1010::GUIDE_SHAPE_ID);
  game_.SetUnlockedGroups(Data1010Utils::unlockedGroups);
  Audio().PlayComplete();
  if (!game_.PutPiece(kFirstSlot, shapeObj->shapeInfo->shapeID, shapeObj->ShapeColor)) {
    engine::Log(engine::LogLevel::Error, "1010: the first shape %d did not fit the tray", shapeObj->shapeInfo->shapeID);
  }
  engine::Node* n = shapeObj->node();
  n->SetParent(views_.shapeLayer, true);
  n->SetName(Shape1010Sc::NAME_PREFIX + std::to_string(kFirstSlot));
  // These fields are set by hand because the view was not made by CreatePiece. Touches, drops and
  // PieceAt all find a piece by its slot index.
  shapeObj->gameController = this;
  shapeObj->ShapePositionIndex = kFirstSlot;
  if (shapeObj->CanRotate()) shapeObj->ShowRotateIcon();
  pieces_.push_back(shapeObj);
  engine::Tweens::KillTarget(n);
  engine::Tweens::LocalMove(n, shapeObj->SlotPosition(), FIRST_SHAPE_MOVE_SECONDS);
  // Input opens when the piece has reached full size, not when it is handed over, so it can't be
  // grabbed on its way to the slot.
  engine::Tweens::Scale(n, 1.f, FIRST_SHAPE_MOVE_SECONDS).OnComplete([this] { EnableUserOp(); });
  tutorialPending_ = false;
  SaveBoardAndTrayAtEndOfFrame();
  Data1010Utils::SaveCurrentScore(GAME_NAME, currentScore);
  RefreshQuestCorner();
}

void Game1010Controller::EnableUserOp() {
  canOperate = true;
  SaveBoardAndTrayAtEndOfFrame();
}

// --- buttons ---------------------------------------------------------------------------------

void Game1010Controller::OnClickOptions() {
  if (knockingShape || !canOperate || guideMode || !views_.dialogLayer) return;
  Audio().PlayClick();
  DialogOptions::Create(views_.dialogLayer, this, OPTION_DIALOG_NAME);
}

void Game1010Controller::OnClickQuest() {
  // The quest list stays closed during a knock, while input is locked and in the tutorial, when a
  // piece may be moving or a step has to be finished first.
  if (knockingShape || !canOperate || guideMode || !views_.dialogLayer) return;
  Audio().PlayClick();
  Audio().PlayQuestOpen();
  DialogQuest1010Sc::Create(views_.dialogLayer, this);
}

void Game1010Controller::RestartGame() { SceneController::GotoGame1010(false); }

void Game1010Controller::OnClickCoinItem() {
  if (!views_.dialogLayer) return;
  Audio().PlayDialogOpen();
  DialogWatchAd::Create(views_.dialogLayer)->OnShow(this);
}

void Game1010Controller::ShowMessage(const std::string& msg) {
  if (views_.messageDialog) views_.messageDialog->ShowMessage(msg);
}

std::vector<std::string> Game1010Controller::OpenDialogNames() const {
  std::vector<std::string> names;
  if (!views_.dialogLayer) return names;
  // A destroyed child can still be in the layer's list for a while, so it is skipped and a closing
  // dialog does not count as open.
  for (const auto& child : views_.dialogLayer->children())
    if (!child->destroyed()) names.push_back(child->name());
  return names;
}

bool Game1010Controller::IsDialogOpen(const std::string& name) const {
  const std::vector<std::string> names = OpenDialogNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// --- saving ----------------------------------------------------------------------------------

void Game1010Controller::SaveBoardAndTrayAtEndOfFrame() {
  // Many steps of one move ask for a save. The first request in a frame queues it and the others
  // return here, so board and tray are written once, in their final state.
  if (!MaySave() || saveQueued_) return;
  saveQueued_ = true;
  engine::E().scheduler().EndOfFrame(this, [this] {
    saveQueued_ = false;
    // Checked again because the state may have changed between the request and the end of the
    // frame.
    if (!MaySave()) return;
    SaveBoard();
    SaveTray();
  });
}

void Game1010Controller::SaveBoard() { Data1010Utils::SaveBoardInfo(GAME_NAME, game_.SaveBoard()); }

void Game1010Controller::SaveTray() { Data1010Utils::SaveShapeInfo(GAME_NAME, game_.SaveTray()); }

// --- IGameCallback ---------------------------------------------------------------------------

void Game1010Controller::RefreshCoinAmount() {
  if (views_.coinItem) views_.coinItem->RefreshCoinCount();
}

void Game1010Controller::OnRestart() {
  Audio().PlayClick();
  RestartGame();
}

void Game1010Controller::GiveCoinBonus(engine::Vec2 /*worldPos*/, int amount, bool showAdsOnComplete) {
  if (views_.dialogLayer) DialogCoinBonus::Create(views_.dialogLayer)->ShowBonus(this, amount, showAdsOnComplete);
}

engine::Node* Game1010Controller::GetCoinItem() { return views_.coinItem ? views_.coinItem->node() : nullptr; }

// With a counter in the scene the coins go through it, so the shown number changes too. Without
// one they are added to the user data directly, and the reward is not lost.
void Game1010Controller::AddCoinAmount(int amount) {
  if (views_.coinItem) {
    views_.coinItem->AddLandedCoins(amount);
  } else {
    UserData::AddCoin(amount);
  }
}

// Runs after a coin bonus has been paid. The interstitial is left out when no move remains, since
// OnGiveUp shows one of its own. If CheckGameOver had been waiting for the bonus, it runs again
// after a short delay with input locked.
void Game1010Controller::OnCoinBonusComplete(bool showAds) {
  if (!game_.IsGameOver() && showAds) AdsManager::ShowInterstitial();
  if (!needCheckGameOverAfterBonusDialogClose) return;
  needCheckGameOverAfterBonusDialogClose = false;
  canOperate = false;
  // Scheduled by name so that DropShape can cancel it if a new drop makes the check outdated.
  engine::E().scheduler().Schedule(this, kCheckGameOverCall, GAME_OVER_RECHECK_DELAY, [this] { CheckGameOver(); });
}

// --- automation ------------------------------------------------------------------------------

nlohmann::json Game1010Controller::AutomationStateJson() const {
  // Board entries are written as [row, col, color], so a block of color 2 in the top-index row,
  // column 3, reads [0, 3, 2]. The board comes from game_, but the tray comes from the views,
  // because "enabled" is what the player sees on the piece.
  nlohmann::json board = nlohmann::json::array();
  for (const Board1010::Block& block : game_.GetBoard().GetBlocks())
    board.push_back({block.cell.row, block.cell.col, block.color});
  nlohmann::json tray = nlohmann::json::array();
  for (const Shape1010Sc* piece : pieces_) {
    tray.push_back({{"slot", piece->ShapePositionIndex},
                    {"shapeId", piece->shapeInfo->shapeID},
                    {"color", piece->ShapeColor},
                    {"enabled", piece->IsEnabled()}});
  }
  return {
      {"score", currentScore},
      {"best", Data1010Utils::bestScore},
      {"board", std::move(board)},
      {"tray", std::move(tray)},
      {"canOperate", canOperate},
      {"guideMode", guideMode},
      {"guideStep", guideStep},
      {"coins", UserData::coinAmount},
      {"dialogs", OpenDialogNames()},
      {"hammerUsesLeft", Quota().UsesLeft()},
      {"knocking", knockingShape},
      {"gameOver", gameOver_},
      {"questBadge", QuestBadge()},
  };
}
