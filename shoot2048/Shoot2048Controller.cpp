/*
 * Drives the Shoot 2048 scene: the rules core in game_ decides what happens on the board, and this
 * code turns its answers into moving views. A shot runs from OnChangeCol (aim) to OnReleaseHand
 * (flight) to OnBlockDropComplete, which asks game_ for the result and gets back a list of events.
 * PlayEvents replays that list step by step on timers, then NextRound and SpawnBlock put a new
 * block in the launcher and save. Paid tools feed their events into the same replay. Core blocks
 * and views are matched by blockId, so a view must carry its id before its events are played.
 * Input is held back by gamePaused, by an armed tool in currentGoods, and by currentBlock being
 * null while a shot is under way.
 */
#include "shoot2048/Shoot2048Controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "dialogs/DialogCoinBonus.h"
#include "dialogs/DialogDailyTask.h"
#include "dialogs/DialogOptions.h"
#include "dialogs/DialogWatchAd.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "game2048/DialogGuideDone2048.h"
#include "game2048/DialogNextBuff2048.h"
#include "game2048/DialogOver2048.h"
#include "game2048/DialogRevive2048.h"
#include "game2048/DialogScoreBonus2048.h"
#include "game2048/NextBuffStore.h"
#include "game2048/core/Powers.h"
#include "profile/DailyTaskUtils.h"
#include "profile/GameConfig.h"
#include "profile/UserData.h"
#include "profile/Utils.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "services/CommonUtils.h"
#include "shell/SceneController.h"
#include "shoot2048/DataShootUtils.h"
#include "shoot2048/DialogCollectionShoot.h"
#include "shoot2048/NumberShoot.h"
#include "shoot2048/Shoot2048TailSc.h"
#include "shoot2048/Shoot2048Utils.h"
#include "ui/ButtonShine.h"
#include "ui/CoinItem.h"
#include "ui/LayoutUtils.h"
#include "ui/MessageDialog.h"
#include "ui/ScoreAddText.h"

using game2048::BlockStatus;
using game2048::CombinePriority;
using shoot2048::ShootRules;

namespace {

// The show-next button's shine.
constexpr ShineLoop kShowNextShine{-220.f, 130.f, -190.f, 160.f, 0.9f, 1.2f};
// Local height of the waiting block inside its container, shared by CreateLauncherBlock and the
// undo slide so that both end at the same spot.
constexpr float kLauncherOriginY = 0.f;

// Scene references may be unset, so a null node is skipped here instead of at each call.
void SetActive(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}

// Engine randomness for the rules core's generator.
struct EngineRange {
  // The upper bound is exclusive: Range(1, 4) can give 1, 2 or 3.
  int Range(int min, int maxExclusive) { return engine::E().random().Range(min, maxExclusive); }
};

// Text form of the armed tool for the automation state. The switch has no default, so a new
// GoodsType can draw a compiler warning here, and values outside the list still give "NONE".
const char* GoodsName(GoodsType type) {
  switch (type) {
    case GoodsType::KNOCK: return "KNOCK";
    case GoodsType::SWAP: return "SWAP";
    case GoodsType::UNDO: return "UNDO";
    case GoodsType::WATCH_BONUS: return "WATCH_BONUS";
    case GoodsType::NONE: break;
  }
  return "NONE";
}

}  // namespace

// Flight time grows with the distance from the launcher, counting row 0 as one share and row 6 as
// seven, and is capped at FLIGHT_SECONDS_MAX so that far rows do not feel slow.
float Shoot2048Controller::FlightSeconds(int targetRow) {
  return std::min(FLIGHT_SECONDS_MAX, FLIGHT_SECONDS_PER_ROW * static_cast<float>(targetRow + 1));
}

// --- scene ------------------------------------------------------------------------------------

void Shoot2048Controller::Awake() {
  FitSceneToScreen(node()->Root());
  UserData::InitUserData();
  DataShootUtils::InitUserData();
  currentBlock = nullptr;
  guideMode = false;
  guideStep = 0;
  // Seconds of bought preview still running. Start reads this to choose between the preview and
  // its buy button, so it has to be set by then.
  nextBuffTimeLeft = NextBuffStore::SecondsLeft();
  engine::E().events().Subscribe(this, engine::AppEvent::Resume, [this] { OnApplicationResume(); });
}

void Shoot2048Controller::Start() {
  // -1 stands for no column aimed at. OnChangeCol uses it to tell the first column of a touch from
  // a slide to another one.
  prevTouchCol = -1;
  if (views.numberTarget) views.numberTarget->node()->SetAlpha(0.f);
  if (views.highlightCol) views.highlightCol->node()->SetAlpha(0.f);
  prevMergeAction = MergeAction::NONE;
  HideHandAnimation();
  if (views.textCombo) views.textCombo->SetText("");
  AdsManager::ShowBanner();
  AdsManager::HideBannerRect();
  UpdateNextTimeText();
  StartButtonAnimation();
  // With no preview time left the buy button and the unknown frame are shown together; RestoreGame
  // and SpawnBlock fill the frame otherwise.
  const bool noPreview = nextBuffTimeLeft <= 0.f;
  if (views.showNextBtn) views.showNextBtn->node()->SetActive(noPreview);
  SetActive(views.nextFrameUnknown, noPreview);
  AnalyticsManager::LevelStart(ANALYTICS_LEVEL);
  UpdateUndoButton();
  // Puts the tool overlay into its closed state before either way of starting, since both assume
  // that no tool is armed.
  ResetGoods();
  // Restoring is tried only when the scene was entered with that request. RestoreGame returns
  // false before it changes a member or makes a view, so StartNewGame can follow it directly.
  if (!(SceneController::START_ARGS.restore && RestoreGame())) StartNewGame();
}

void Shoot2048Controller::Update(float /*deltaTime*/) {
  // The preview counts down on real time outside the tutorial, paused or not: it was bought
  // as an end time.
  if (guideMode || nextBuffTimeLeft <= 0.f) return;
  // Clamping to 0 makes the early return above catch the next frame, so the expiry branch below
  // runs once per preview.
  nextBuffTimeLeft = std::max(0.f, nextBuffTimeLeft - engine::E().time().unscaledDeltaTime());
  // On expiry the buy button returns at once, while the block already shown in the frame stays
  // until SpawnBlock next calls HideNextBlock.
  if (nextBuffTimeLeft <= 0.f) {
    if (views.showNextBtn) views.showNextBtn->node()->SetActive(true);
    if (views.nextBuffTimeText) views.nextBuffTimeText->SetText("");
    // No real second equals -1, so a later preview is sure to differ from it and redraw the label.
    lastShownSecond_ = -1;
  } else if (static_cast<int>(nextBuffTimeLeft) != lastShownSecond_) {
    // The text is rebuilt only when the whole second changes: going from 61.02 to 60.99 turns 61
    // into 60 and redraws, while 60.99 to 60.97 does nothing.
    UpdateNextTimeText();
  }
}

// Coming back to the app opens the options dialog as a pause screen, except over a full board or
// another dialog.
void Shoot2048Controller::OnApplicationResume() {
  if (IsBoardFull() || IsDialogOpen()) return;
  // An ad also sends the app away and back. The flag is used up by that one return, so the next
  // real return opens the options again.
  if (playingAds) {
    playingAds = false;
    return;
  }
  OnClickOptions();
}

// --- rules ------------------------------------------------------------------------------------

int Shoot2048Controller::GeneratePower() {
  // Adapts the engine's generator to the interface the core's template expects; the odds of each
  // power stay in the core.
  EngineRange range;
  return shoot2048::GeneratePower(range);
}

// Node name built from the cell: row 2, column 4 gives the prefix followed by "2_4". PlaceBlock
// renames the node when a block moves, so names follow the cells.
std::string Shoot2048Controller::BlockName(int row, int col) {
  return std::string(BLOCK_NAME_PREFIX) + std::to_string(row) + "_" + std::to_string(col);
}

// Collects the views that stand for blocks on the core's board. A block in flight or being crushed
// sits outside this list because of its status or its missing id, and a node marked destroyed is
// skipped even while it is still a child. The list is built anew on each call, so do not keep it
// across frames.
std::vector<NumberShoot*> Shoot2048Controller::RestingBlocks() const {
  std::vector<NumberShoot*> out;
  if (!views.blockLayer) return out;
  for (const auto& child : views.blockLayer->children()) {
    if (child->destroyed()) continue;
    auto* b = child->GetComponent<NumberShoot>();
    if (b && b->blockStatus == BlockStatus::ON_BOARD && b->blockId != game2048::kNoBlock) out.push_back(b);
  }
  return out;
}

// Looks up by the cell stored in the view, which PlaceBlock sets at the start of a move. A block
// still sliding is therefore found at its destination.
NumberShoot* Shoot2048Controller::GetBlock(int row, int col) const {
  for (NumberShoot* b : RestingBlocks())
    if (b->row == row && b->col == col) return b;
  return nullptr;
}

// Looks up by the core's id, which stays with a block while its cell changes. Callers must cope
// with null.
NumberShoot* Shoot2048Controller::FindView(game2048::BlockId id) const {
  if (id == game2048::kNoBlock) return nullptr;
  for (NumberShoot* b : RestingBlocks())
    if (b->blockId == id) return b;
  return nullptr;
}

// Null when the core has nothing to take back, or when the block's view is not at rest. The undo
// button and the undo tool both rely on this one answer.
NumberShoot* Shoot2048Controller::Block4Undo() const { return FindView(game_.UndoBlock()); }

// --- starting -----------------------------------------------------------------------------------

bool Shoot2048Controller::RestoreGame() {
  // A finished game is not resumed. OnNoMove sets the flag as soon as the board fills, and
  // OnRevived clears it.
  if (DataShootUtils::IsGameOver() || !DataShootUtils::HasBoardInfo()) return false;
  shoot2048::ShootBoard board = DataShootUtils::GetBoardInfo();
  // Stored data may be readable and still not playable, so the core judges the board before
  // anything is built from it.
  if (!shoot2048::CanContinueBoard(board)) {
    engine::Log(engine::LogLevel::Info, "Shoot 2048: the stored board cannot be continued; a new game starts");
    return false;
  }
  const auto next = DataShootUtils::GetNextInfo();
  // The waiting block and the one after it are restored as a pair, so leaving and returning does
  // not reroll them. Without a stored pair both are drawn anew.
  if (next) {
    currentPower = next->launcherPower;
    nextPower = next->nextPower;
  } else {
    currentPower = GeneratePower();
    nextPower = GeneratePower();
  }
  bestScore = DataShootUtils::GetBestScore();
  // The core game must exist before MakeRestingViews, which walks its board and copies its ids
  // into the views.
  game_ = shoot2048::ShootGame(board, DataShootUtils::GetCurrentScore(), DataShootUtils::GetBlockStatsOfSavedGame());
  MakeRestingViews();
  reviveTimeAd = DataShootUtils::GetReviveTimeAd();
  reviveTimeCoin = DataShootUtils::GetReviveTimeCoin();
  // The launcher is filled directly here. No NextRound runs on this path, so play can go on as
  // soon as the method returns.
  currentBlock = CreateLauncherBlock(currentPower);
  // Needs nextPower, which was set above; ShowNextBlock does nothing for a power below 1.
  if (nextBuffTimeLeft > 0.f) ShowNextBlock();
  RefreshCoinAmount();
  RefreshDailyProgress();
  UpdateScoreLabel();
  SetActive(views.goodsLayer, true);
  gamePaused = false;
  return true;
}

void Shoot2048Controller::StartNewGame() {
  DataShootUtils::ClearGameData();
  // Not drawn yet: SpawnBlock takes nextPower when it is above 0 and otherwise generates a power
  // for the first block.
  nextPower = -1;
  reviveTimeAd = reviveTimeCoin = 0;
  bestScore = DataShootUtils::GetBestScore();
  // Replaced before UpdateScoreLabel runs, because the label reads its value from game_.
  game_ = shoot2048::ShootGame();
  RefreshCoinAmount();
  RefreshDailyProgress();
  UpdateScoreLabel();
  if (DataShootUtils::IsGuideComplete()) {
    DataShootUtils::AddPlayTimes();
    guideMode = false;
    SetActive(views.nextSection, true);
    SetActive(views.buttonSection, true);
    SetActive(views.goodsLayer, true);
    HideHandAnimation();
    // Offers the preview to players with enough finished games. The dialog is opened before
    // NextRound, whose callback sees it and leaves the game paused.
    if (nextBuffTimeLeft <= 0.f && DataShootUtils::GetCompleteTime() >= PREVIEW_OFFER_AFTER_GAMES) OnClickShowNext();
  } else {
    guideMode = true;
    SetActive(views.nextSection, false);
    SetActive(views.buttonSection, false);
    SetActive(views.goodsLayer, false);
    shoot2048::ShootBoard board;
    // The tutorial starts from a prepared board. It is filled first and then handed to a new
    // ShootGame, and the views are made from that game so that their ids match.
    for (const GuideBlock& g : GUIDE_START_BLOCKS) board.Place({g.row, g.col}, g.power);
    game_ = shoot2048::ShootGame(board);
    MakeRestingViews();
    // A flat list of pairs, column first and then power; SpawnBlock reads two entries per tutorial
    // step.
    guideInfo.assign(std::begin(GUIDE_INFO), std::end(GUIDE_INFO));
    guideStep = 0;
  }
  // Both branches end here. With a delay of 0 the round still starts through the tween queue, and
  // SpawnBlock then fills the empty launcher.
  NextRound(0.f);
}

void Shoot2048Controller::MakeRestingViews() {
  game_.Board().Cells().ForEach(true, [&](const game2048::Coords& c, const game2048::Block& b) {
    CreateRestingBlock(b.id, c.row, c.col, b.power);
  });
}

// --- blocks -------------------------------------------------------------------------------------

NumberShoot* Shoot2048Controller::CreateRestingBlock(game2048::BlockId id, int row, int col, int power) {
  NumberShoot* b = NumberShoot::Create(views.blockLayer, BlockName(row, col));
  // The id ties this view to the core's block. Without it RestingBlocks would pass over the view
  // and later moves and merges would not reach it.
  b->blockId = id;
  b->InitBlock(power, col, row, BlockStatus::ON_BOARD);
  b->node()->SetPosition(Shoot2048Utils::GetBlockPos(row, col));
  return b;
}

// Here DROPPING means waiting in the launcher: OnChangeCol, OnReleaseHand and CanUseGoods all test
// for it. Row and column are -1 because the block has no cell until it lands.
NumberShoot* Shoot2048Controller::CreateLauncherBlock(int power) {
  NumberShoot* b = NumberShoot::Create(views.currentBlockContainer, LAUNCH_BLOCK_NAME);
  b->InitBlock(power, -1, -1, BlockStatus::DROPPING);
  b->SetPriority(CombinePriority::DROP_BY_USER);
  b->node()->SetPosition({0.f, kLauncherOriginY});
  return b;
}

// Changes the bookkeeping only: cell, target row and node name. Moving the node is left to the
// caller, which either sets the position at once or starts a tween.
void Shoot2048Controller::PlaceBlock(NumberShoot* block, int row, int col) {
  block->row = row;
  block->col = col;
  block->targetRow = row;
  block->node()->SetName(BlockName(row, col));
}

// --- the round cycle ------------------------------------------------------------------------------

void Shoot2048Controller::NextRound(float delay) {
  // Starts a round after the given delay. The callback sets gamePaused from the open dialogs,
  // which is also what lifts the pause that a knock or a swap put on.
  engine::Tweens::DelayedCall(this, delay, [this] {
    for (NumberShoot* b : RestingBlocks()) {
      b->blockStatus = BlockStatus::ON_BOARD;
      // Clears priorities left from the last resolution, such as the DROP_ON_CRUSH given to blocks
      // that moved up.
      b->ResetPriority();
    }
    const game2048::RoundStart start = game_.StartRound();
    // A dialog opened at the start of the game (the preview offer) keeps play paused.
    gamePaused = IsDialogOpen();
    // The bonus dialog takes precedence over the combo message when a round start brings both. The
    // launcher is filled in either case.
    if (start.scoreBonusPower > 0) {
      ShowScoreBonusDialog(start.scoreBonusPower);
    } else if (start.comboMessage) {
      ShowMergeComboMessage(*start.comboMessage);
    }
    SpawnBlock();
    UpdateUndoButton();
  });
}

void Shoot2048Controller::SpawnBlock() {
  engine::E().scheduler().EndOfFrame(this, [this] {
    // The replay is over by now; PlayEvents or OnReleaseHand had set this flag.
    resolving_ = false;
    bool guideEnded = false;
    // After a knock or a swap the waiting block is still in the launcher. Nothing is drawn then,
    // so a tool changes neither the current nor the next power, and only the save below runs.
    if (!currentBlock) {
      int power = 0;
      const int guideSteps = static_cast<int>(guideInfo.size()) / 2;
      if (guideMode && guideStep < guideSteps) {
        // Step n reads entries 2n and 2n + 1: step 1 takes its column from index 2 and its power
        // from index 3. The column goes to guideCol, the only one OnChangeCol and OnReleaseHand
        // accept during the tutorial.
        power = guideInfo[static_cast<size_t>(guideStep * 2 + 1)];
        guideCol = guideInfo[static_cast<size_t>(guideStep * 2)];
        ShowHandAnimation(guideCol);
        ++guideStep;
      } else if (guideMode) {
        // The scripted steps are used up, so this is the first free block. The tutorial is closed
        // further down, once the block is in the launcher.
        power = nextPower > 0 ? nextPower : GeneratePower();
        guideEnded = true;
      } else {
        power = nextPower > 0 ? nextPower : GeneratePower();
      }
      currentBlock = CreateLauncherBlock(power);
      engine::Node* n = currentBlock->node();
      n->SetScale(0.f);
      engine::Tweens::Scale(n, 1.f, SPAWN_GROW_SECONDS).SetEase(engine::Ease::OutBack);
      // Drawn after the current block has taken its power, so the preview shows what really comes
      // next.
      nextPower = GeneratePower();
      if (nextBuffTimeLeft > 0.f) {
        ShowNextBlock();
      } else {
        HideNextBlock();
      }
      // Ends the tutorial: the hidden sections come back and completion is stored. Play stays
      // paused under the dialog, and the board is first saved by the next round's spawn.
      if (guideEnded) {
        guideMode = false;
        guideCol = -1;
        HideHandAnimation();
        gamePaused = true;
        SetActive(views.buttonSection, true);
        SetActive(views.nextSection, true);
        DataShootUtils::SetGuideComplete(true);
        ShowGuideDoneDialog();
        return;
      }
      if (guideMode) return;
    }
    // The scripted tutorial board is kept out of the save, so a tutorial left midway is not
    // offered as a game to resume.
    if (!guideMode) SaveBoardInfo();
  });
}

void Shoot2048Controller::SaveBoardInfo() {
  // Runs at the end of the frame, and the values are read then, not when the save was asked for.
  engine::E().scheduler().EndOfFrame(this, [this] {
    DataShootUtils::SaveBoardInfo(game_.Board());
    // A power of 1 is stored when there is no waiting block or no next power, since RestoreGame
    // passes these values on without a check.
    DataShootUtils::SaveNextInfo({currentBlock ? currentBlock->powerOf2 : 1, nextPower > 0 ? nextPower : 1});
    DataShootUtils::SetCurrentScore(game_.Score());
    DataShootUtils::SetReviveTimeAd(reviveTimeAd);
    DataShootUtils::SetReviveTimeCoin(reviveTimeCoin);
    DataShootUtils::SaveBlockStatsOfGame(game_.Stats());
    // Comes last so that the statistics written just before are part of the flush.
    DataShootUtils::FlushAllBlockStats();
  });
}

// --- aiming and launching -------------------------------------------------------------------------

void Shoot2048Controller::HideAim() {
  // The running fade has to be killed first; otherwise it would go on raising the ghost's alpha
  // after it was set to 0.
  if (views.numberTarget) {
    engine::Tweens::KillTarget(views.numberTarget->node());
    views.numberTarget->node()->SetAlpha(0.f);
  }
  if (views.highlightCol) views.highlightCol->node()->SetAlpha(0.f);
}

void Shoot2048Controller::OnChangeCol(int col) {
  // While a tool waits for its cell, the board's taps are the tool's.
  if (gamePaused || !currentBlock || currentGoods != GoodsType::NONE) return;
  // The sign is tested first, so IsColFull is not asked about -1. Over a full column the aim stays
  // on the last open one.
  if (col >= 0 && IsColFull(col)) return;
  if (guideMode && col != guideCol) return;
  // Repeated reports of the same column are dropped, which saves rebuilding the aim on each
  // pointer move.
  if (currentBlock->blockStatus != BlockStatus::DROPPING || col == prevTouchCol) return;
  if (col < 0) {
    HideAim();
  } else {
    // The row the block would land in now. It sets both the length of the highlight and the place
    // of the ghost.
    const int r = GetTargetRowOfCol(col);
    if (engine::Image* hl = views.highlightCol) {
      engine::Node* n = hl->node();
      engine::Tweens::KillTarget(n);
      // (r - 3) x 170 + 850: from row 0's 340 up to row 6's 1360.
      const float h = Shoot2048Utils::GetBlockPosY(r) + HIGHLIGHT_BASE_HEIGHT;
      // Anchored at the launcher's lower edge, it reaches up to the landing cell.
      n->SetSize({HIGHLIGHT_WIDTH, h});
      // The position is the middle of the bar, so half the height is added to the fixed bottom: a
      // bar 340 high is centred 170 above HIGHLIGHT_BOTTOM_Y.
      n->SetPosition({Shoot2048Utils::GetBlockPosX(col), HIGHLIGHT_BOTTOM_Y + h * 0.5f});
      const engine::Color tint = Shoot2048Utils::GetColorByPower(currentBlock->powerOf2);
      hl->SetColor(tint);
      n->SetAlpha(HIGHLIGHT_ALPHA);
    }
    if (NumberShoot* ghost = views.numberTarget) {
      ghost->InitBlock(currentBlock->powerOf2, col, r, BlockStatus::ON_BOARD);
      ghost->node()->SetPosition(Shoot2048Utils::GetBlockPos(r, col));
      // The ghost fades in only for the first column of a touch. Sliding to another column just
      // moves it and leaves the fade, or the alpha it reached, as it is.
      if (prevTouchCol == -1) {
        engine::Node* g = ghost->node();
        engine::Tweens::KillTarget(g);
        g->SetAlpha(0.f);
        engine::Sequence& s = engine::Tweens::Sequence().SetTarget(g);
        s.AppendInterval(GHOST_WAIT);
        s.Append(engine::Tweens::Fade(g, GHOST_ALPHA, GHOST_FADE));
      }
    }
  }
  // Also stores -1 when the finger leaves the board, so coming back fades the ghost in again.
  prevTouchCol = col;
}

void Shoot2048Controller::OnReleaseHand(int col) {
  // The aim is cleared before the checks below, so a release that launches nothing still leaves no
  // ghost behind.
  HideAim();
  prevTouchCol = -1;
  if (col < 0 || gamePaused || IsColFull(col) || !currentBlock || currentGoods != GoodsType::NONE) return;
  if (guideMode && col != guideCol) return;
  if (currentBlock->blockStatus != BlockStatus::DROPPING) return;
  // Used for the flight's end point and duration. The cell that counts is the one the core reports
  // on arrival.
  const int r = GetTargetRowOfCol(col);
  NumberShoot* block = currentBlock;
  // Emptying the launcher now makes a second release during the flight return early, and it tells
  // SpawnBlock to make a new block afterwards.
  currentBlock = nullptr;
  resolving_ = true;
  // Takes the block out of RestingBlocks while it flies, and stops further aiming with it.
  block->blockStatus = BlockStatus::TOUCHED_MOVING;
  block->col = col;
  block->targetRow = r;
  engine::Node* n = block->node();
  // The growth tween from SpawnBlock may still be running when the player is quick. It is killed
  // and the scale set to 1 below, so the block does not fly half grown.
  engine::Tweens::KillTarget(n);
  n->SetParent(views.blockLayer, false);
  n->SetScale(1.f);
  // The parent has changed, so the block is given a start point in the block layer's own
  // coordinates, in the chosen column.
  n->SetPosition(Shoot2048Utils::GetStartPos(col));
  // The view may be destroyed before the flight ends, so the callback holds a weak reference and
  // tests it.
  engine::WeakRef<NumberShoot> ref(block);
  engine::Tweens::LocalMove(n, Shoot2048Utils::GetBlockPos(r, col), FlightSeconds(r))
      .SetEase(engine::Ease::Linear)
      .OnComplete([this, ref, col] { OnBlockDropComplete(ref, col); });
  if (engine::Image* hl = views.highlightCol) {
    engine::Node* h = hl->node();
    engine::Tweens::KillTarget(h);
    // HideAim has just set this to 0; it is lit fully once more and fades out as a flash along the
    // shot's column.
    h->SetAlpha(1.f);
    engine::Tweens::Fade(h, 0.f, HIGHLIGHT_FADE);
  }
  AudioManager::Instance().PlayShoot();
}

// --- landing and resolution -------------------------------------------------------------------------

void Shoot2048Controller::OnBlockDropComplete(engine::WeakRef<NumberShoot> flying, int col) {
  // Brings the shot to the core. Launch works out the whole outcome, and from here on the views
  // only replay the events it returned.
  NumberShoot* block = flying.get();
  if (guideMode) HideHandAnimation();
  if (!block) return;
  auto events = game_.Launch(col, block->powerOf2);
  if (!events) {
    // The column filled meanwhile: the core refuses, and nothing may be lost silently.
    engine::Log(engine::LogLevel::Error, "Shoot 2048: a launch into column %d was refused", col);
    // The view has no counterpart in the core, so it is removed. The launcher is empty, and
    // NextRound therefore supplies a new block.
    block->node()->Destroy();
    NextRound(NEXT_ROUND_WAIT);
    return;
  }
  // An accepted launch must begin with a Landed event; std::get throws for any other type.
  const auto& landed = std::get<game2048::Landed>(events->front());
  // From here FindView can match the block, which the merges and moves in the remaining events
  // depend on.
  block->blockId = landed.block;
  block->OnDropComplete();
  PlaceBlock(block, landed.cell.row, landed.cell.col);
  // Snaps to the cell the core chose, which may differ from the target worked out at release.
  block->node()->SetPosition(Shoot2048Utils::GetBlockPos(landed.cell.row, landed.cell.col));
  // A plain landing gets the hit sound and effect. When it merges, DoCombine plays the merge sound
  // instead.
  if (!landed.merges) {
    AudioManager::Instance().PlayShootHit();
    block->ShowDropDoneEffect();
  } else {
    UpdateUndoButton();
  }
  // The Landed event is still at the front. PlayNextEvent has no branch for it and steps over it
  // without waiting.
  PlayEvents(std::move(*events), 0.f);
}

// Takes over the list and keeps it in members, because the replay stretches over several timer
// callbacks. eventAt_ is the cursor and boardFull_ the result so far; a new list replaces both.
void Shoot2048Controller::PlayEvents(shoot2048::ShootEvents events, float firstDelay) {
  events_ = std::move(events);
  eventAt_ = 0;
  boardFull_ = false;
  resolving_ = true;
  CheckNextAction(firstDelay);
}

void Shoot2048Controller::CheckNextAction(float delay) {
  engine::Tweens::DelayedCall(this, delay, [this] { PlayNextEvent(); });
}

void Shoot2048Controller::PlayNextEvent() {
  // Moves and merges each start their animation, schedule the next call and return. Other events
  // are used up within the loop, and the code after it runs when the list is finished.
  while (eventAt_ < events_.size()) {
    const shoot2048::ShootEvent& e = events_[eventAt_++];
    if (const auto* moved = std::get_if<shoot2048::MovedUp>(&e)) {
      prevMergeAction = MergeAction::DROP;
      for (const game2048::BlockMove& m : moved->moves) {
        NumberShoot* b = FindView(m.block);
        if (!b) continue;
        // The cell is updated at once while the node is still sliding, so later events in the list
        // see where the block belongs.
        PlaceBlock(b, m.to.row, m.to.col);
        b->SetPriority(CombinePriority::DROP_ON_CRUSH);
        engine::Tweens::LocalMove(b->node(), Shoot2048Utils::GetBlockPos(m.to.row, m.to.col),
                                  Shoot2048Config::TIME_DROP_DURING)
            .SetEase(engine::Ease::Linear);
      }
      CheckNextAction(AFTER_GAP_WAIT);
      return;
    }
    if (const auto* merged = std::get_if<shoot2048::Merged>(&e)) {
      // The score of this merge follows it in the events.
      int64_t total = game_.Score();
      // The Scored event right behind a merge is taken together with it and the cursor moved past
      // it. Without one, the core's current score stands in.
      if (eventAt_ < events_.size()) {
        if (const auto* scored = std::get_if<game2048::Scored>(&events_[eventAt_])) {
          total = scored->total;
          ++eventAt_;
        }
      }
      // For a chained merge this wait is counted from now, not from the merge's start, which comes
      // TIME_COMBO_WAIT (0.1 s) later. The wait must therefore cover that pause as well as the
      // animation.
      const float wait = merged->followsMerge ? CHAINED_MERGE_WAIT : MERGE_WAIT;
      // The delayed call below outlives this function, and events_ may hold another list by then,
      // so it gets its own copy.
      const shoot2048::Merged copy = *merged;
      if (merged->followsMerge) {
        engine::Tweens::DelayedCall(this, Shoot2048Config::TIME_COMBO_WAIT, [this, copy, total] { DoCombine(copy, total); });
      } else {
        DoCombine(copy, total);
      }
      prevMergeAction = MergeAction::MERGE;
      CheckNextAction(wait);
      return;
    }
    // Only noted here, so that the animations of the remaining events finish before the game
    // reacts.
    if (std::holds_alternative<shoot2048::BoardFull>(e)) boardFull_ = true;
  }
  // Quiet.
  prevMergeAction = MergeAction::NONE;
  // A full board leads to the revive offer or the end of the game; otherwise the next round
  // starts, with its own waiting time in the tutorial.
  if (boardFull_) {
    OnNoMove();
  } else {
    NextRound(guideMode ? GUIDE_NEXT_ROUND_WAIT : NEXT_ROUND_WAIT);
  }
}

float Shoot2048Controller::DoCombine(const shoot2048::Merged& merged, int64_t total) {
  // One block survives a merge and takes the new power; the sources are removed. The return value
  // is the longest tail time, or 0 when no tail was made.
  NumberShoot* target = FindView(merged.target);
  if (target) {
    // Drawn above its neighbours while it grows.
    target->node()->SetAsLastSibling();
    PlaceBlock(target, merged.cell.row, merged.cell.col);
  }
  float longest = 0.f;
  for (const shoot2048::MergeSource& src : merged.sources) {
    if (NumberShoot* b = FindView(src.block)) {
      // Clearing the id before destroying means no later lookup can return this view.
      b->blockId = game2048::kNoBlock;
      b->node()->Destroy();
    }
    if (views.tailLayer) {
      Shoot2048TailSc* tail = Shoot2048TailSc::Create(views.tailLayer);
      // Each source leaves a tail in its old power's look, running along the direction it came
      // from and ending on the new power.
      tail->InitTailAnimation(merged.cell.row, merged.cell.col, MERGE_TAIL_LENGTH, merged.oldPower, src.direction);
      longest = std::max(longest, tail->StartAnimation(0.f, merged.newPower));
    }
  }
  AudioManager::Instance().PlayMerge(merged.combo);
  if (target) target->UpgradeNumber(merged.newPower);
  // The number changes at once, while score and statistics wait until the longest tail has
  // arrived.
  OnUpgradeBlock(engine::WeakRef<NumberShoot>(target), merged.newPower, total, longest);
  CommonUtils::VibrateShort();
  return longest;
}

void Shoot2048Controller::OnUpgradeBlock(engine::WeakRef<NumberShoot> block, int power, int64_t total, float delay) {
  // A later merge in the chain may destroy this block during the delay. Its position is kept now
  // as a fallback for the score text.
  const engine::Vec2 at = block.get() ? block.get()->node()->position() : engine::Vec2{};
  engine::Tweens::DelayedCall(this, delay, [this, block, at, power, total] {
    const engine::Vec2 pos = block.get() ? block.get()->node()->position() : at;
    AddScore(pos, power, total);
    DataShootUtils::AddNumberStats(power, 1);
    // Merges outside this range of powers cannot change the daily tasks shown here, so the badge
    // is left alone.
    if (power >= DAILY_POWER_FROM && power <= DAILY_POWER_TO) RefreshDailyProgress();
  });
}

void Shoot2048Controller::AddScore(engine::Vec2 localPos, int power, int64_t total) {
  // Best score is stored as soon as it is passed, not at the end of the game, so leaving midway
  // does not lose it.
  if (total > bestScore) {
    DataShootUtils::SetBestScore(total);
    bestScore = total;
  }
  if (views.scoreLayer)
    ScoreAddText::Create(views.scoreLayer)
        ->ShowScore({localPos.x, localPos.y - SCORE_TEXT_DROP}, static_cast<int>(game2048::NumberOf(power)),
                    ScoreDirection::DOWN);
  UpdateScoreLabel();
}

void Shoot2048Controller::UpdateScoreLabel() {
  // Each label counts on from the number it shows.
  auto count = [](engine::Label* label, int64_t to) {
    if (!label) return;
    // Reading the label's own text lets a count that was interrupted go on from the number on
    // screen. Text that is not a number counts from 0.
    const auto shown = Utils::ParseDecimalInt(label->text());
    const int64_t from = shown ? *shown : 0;
    // Nothing to animate, but the text is still written: an empty label with a target of 0 shows
    // "0".
    if (from == to) {
      label->SetText(std::to_string(to));
      return;
    }
    label->CountTo(from, to, SCORE_COUNT_SECONDS);
  };
  count(views.currentText, game_.Score());
  count(views.bestText, bestScore);
}

void Shoot2048Controller::ShowMergeComboMessage(const game2048::ComboMessage& message) {
  AudioManager::Instance().PlayCombo(message.soundLevel);
  engine::Label* label = views.textCombo;
  if (!label) return;
  engine::Node* n = label->node();
  // Two combos may follow closely. The old sequence is stopped so that its fade does not hide the
  // new text.
  engine::Tweens::KillTarget(n);
  label->SetText(message.text);
  n->SetPosition({0.f, COMBO_Y});
  n->SetScale(0.f);
  n->SetAlpha(1.f);
  engine::Sequence& s = engine::Tweens::Sequence().SetTarget(n);
  s.Append(engine::Tweens::Scale(n, 1.f, COMBO_GROW_SECONDS).SetEase(engine::Ease::OutBack));
  s.AppendInterval(COMBO_HOLD_SECONDS);
  s.Append(engine::Tweens::Fade(n, 0.f, COMBO_FADE_SECONDS));
  // Insert places the rise at a fixed time in the sequence, so it overlaps the steps appended
  // above instead of waiting for them.
  s.Insert(COMBO_RISE_AT, engine::Tweens::LocalMoveY(n, COMBO_RISE_Y, COMBO_RISE_SECONDS));
}

// --- tutorial ---------------------------------------------------------------------------------------

void Shoot2048Controller::ShowHandAnimation(int col) {
  // Ends the loop of the previous step first; otherwise two sequences would drive the same nodes.
  HideHandAnimation();
  engine::Node* hand = views.handCursor;
  engine::Node* circle = views.clickCircle;
  if (!hand || !circle) return;
  const engine::Vec2 at{Shoot2048Utils::GetBlockPosX(col), HAND_Y};
  for (engine::Node* n : {hand, circle}) {
    n->SetPosition(at);
    n->SetAlpha(1.f);
    n->SetColor(engine::Color::White());
    n->SetActive(true);
  }
  engine::Sequence& s = engine::Tweens::Sequence().SetTarget(hand);
  // Each loop leaves hand and circle faded out, so this first step resets both before they animate
  // again.
  s.AppendCallback([hand, circle] {
    hand->SetScale(HAND_PRESS_SCALE);
    hand->SetAlpha(1.f);
    circle->SetScale(0.f);
    circle->SetAlpha(1.f);
  });
  s.Append(engine::Tweens::Scale(hand, HAND_REST_SCALE, HAND_PRESS_SECONDS));
  s.Insert(CIRCLE_AT, engine::Tweens::Scale(circle, CIRCLE_SCALE, CIRCLE_GROW_SECONDS));
  s.Insert(CIRCLE_FADE_AT, engine::Tweens::Fade(circle, 0.f, CIRCLE_FADE_SECONDS));
  s.Append(engine::Tweens::Fade(hand, 0.f, HAND_FADE_SECONDS));
  s.AppendInterval(HAND_REST_SECONDS);
  // Repeats until HideHandAnimation. The whole sequence has the hand as its target, so killing the
  // hand's tweens stops the circle too.
  s.SetLoops(-1, engine::LoopType::Restart);
  if (engine::Node* guide = views.colGuide) {
    // The column marker takes only the x of the hand and keeps y at 0.
    guide->SetPosition({at.x, 0.f});
    guide->SetScale(1.f);
    guide->SetActive(true);
  }
}

void Shoot2048Controller::HideHandAnimation() {
  for (engine::Node* n : {views.handCursor, views.clickCircle, views.colGuide}) {
    if (!n) continue;
    engine::Tweens::KillTarget(n);
    // Hidden by scale, with the nodes left active. ShowHandAnimation has to set the scales again,
    // for the hand and circle in its first callback.
    n->SetScale(0.f);
  }
}

void Shoot2048Controller::ShowGuideDoneDialog() {
  if (!views.dialogLayer) return;
  AudioManager::Instance().PlayMagic();
  DialogGuideDone2048::Create(views.dialogLayer, GUIDE_DONE_DIALOG_NAME)->SetGame(GameConfig::GAME_SHOOT_2048);
}

// --- tools ------------------------------------------------------------------------------------------

bool Shoot2048Controller::CanUseGoods() const {
  // Tools need a block waiting in the launcher. This shuts them out while a shot is flying, while
  // a paused animation plays and during the tutorial.
  return !gamePaused && currentBlock && !guideMode && currentBlock->blockStatus == BlockStatus::DROPPING;
}

void Shoot2048Controller::ShowMessage(const char* text) {
  if (views.messageDialog) views.messageDialog->ShowMessage(text);
}

void Shoot2048Controller::ShowGoodsOverlay(const char* title, const char* desc) {
  engine::Node* layer = views.useGoodsLayer;
  if (!layer) return;
  // A fade from an earlier opening is stopped first, so only the new one drives the alpha.
  engine::Tweens::KillTarget(layer);
  layer->SetActive(true);
  layer->SetAlpha(0.f);
  engine::Tweens::Fade(layer, 1.f, GOODS_FADE_IN);
  if (views.goodsTitle) views.goodsTitle->SetText(title);
  if (views.goodsDesc) views.goodsDesc->SetText(desc);
  // From now on taps on cells arrive in OnGoodsTouchOn, while aiming is refused because
  // currentGoods is set.
  SetActive(views.goodsTouchArea, true);
}

// Both demo animations call this before starting, so hammer and swap demo are not shown together.
void Shoot2048Controller::StopGoodsAnimations() {
  for (engine::Node* n : {views.goodsHammer, views.swapDemoBlock1, views.swapDemoBlock2}) {
    if (n) engine::Tweens::KillTarget(n);
  }
  SetActive(views.goodsHammerLayer, false);
  SetActive(views.goodsSwapLayer, false);
}

void Shoot2048Controller::StartKnockAnimation() {
  StopGoodsAnimations();
  SetActive(views.goodsHammerLayer, true);
  engine::Node* hammer = views.goodsHammer;
  if (!hammer) return;
  engine::Sequence& s = engine::Tweens::Sequence().SetTarget(hammer);
  // Sets the starting tilt at the beginning of each loop, because the swing leaves the hammer at
  // its end angle.
  s.AppendCallback([hammer] { hammer->SetRotation(HAMMER_TILT_FROM); });
  s.Append(engine::Tweens::Rotate(hammer, HAMMER_TILT_TO, HAMMER_SWING_SECONDS));
  s.AppendInterval(HAMMER_REST_SECONDS);
  s.SetLoops(-1, engine::LoopType::Restart);
}

void Shoot2048Controller::StartSwapAnimation() {
  StopGoodsAnimations();
  SetActive(views.goodsSwapLayer, true);
  struct Slide {
    engine::Node* block;
    engine::Vec2 from, to;
  };
  // The two demo blocks run the same slide in opposite directions, so they seem to trade places.
  for (const Slide& sl : {Slide{views.swapDemoBlock1, SWAP_DEMO_A, SWAP_DEMO_B}, Slide{views.swapDemoBlock2, SWAP_DEMO_B, SWAP_DEMO_A}}) {
    engine::Node* b = sl.block;
    if (!b) continue;
    // The Slide objects live only as long as this loop, so the callback must capture a copy and
    // not a reference to sl.
    const engine::Vec2 from = sl.from;
    engine::Sequence& s = engine::Tweens::Sequence().SetTarget(b);
    s.AppendCallback([b, from] { b->SetPosition(from); });
    s.Append(engine::Tweens::LocalMove(b, sl.to, SWAP_DEMO_SECONDS));
    s.AppendInterval(SWAP_DEMO_REST);
    s.SetLoops(-1, engine::LoopType::Restart);
  }
}

void Shoot2048Controller::OnClickGoodsKnock() {
  if (!CanUseGoods()) return;
  AudioManager::Instance().PlayClick();
  // Only a check: the coins are taken in DoKnockBlock when the hammer lands, so cancelling the
  // tool costs nothing.
  if (UserData::coinAmount < Shoot2048Config::GoodsPrice(GoodsType::KNOCK)) {
    ShowMessage(NOT_ENOUGH_COINS_TEXT);
    return;
  }
  // Must come before currentGoods is set, because ResetGoods puts it back to NONE. It also closes
  // a swap that was armed before.
  ResetGoods();
  currentGoods = GoodsType::KNOCK;
  ShowGoodsOverlay(KNOCK_TITLE, KNOCK_DESC);
  StartKnockAnimation();
}

void Shoot2048Controller::OnClickGoodsSwap() {
  if (!CanUseGoods()) return;
  AudioManager::Instance().PlayClick();
  if (UserData::coinAmount < Shoot2048Config::GoodsPrice(GoodsType::SWAP)) {
    ShowMessage(NOT_ENOUGH_COINS_TEXT);
    return;
  }
  // Drops a block picked in an earlier swap and its selection mark, and must run before the tool
  // is armed. As with the knock, payment waits until the tool acts.
  ResetGoods();
  currentGoods = GoodsType::SWAP;
  ShowGoodsOverlay(SWAP_TITLE, SWAP_DESC);
  swapBlocks.clear();
  StartSwapAnimation();
}

void Shoot2048Controller::OnCancelGoods() {
  AudioManager::Instance().PlayClick();
  ResetGoods();
}

void Shoot2048Controller::ResetGoods() {
  currentGoods = GoodsType::NONE;
  StopGoodsAnimations();
  // A picked block may be gone by now; the weak reference then gives null and there is nothing to
  // unselect.
  for (auto& ref : swapBlocks)
    if (NumberShoot* b = ref.get()) b->UnSelect();
  swapBlocks.clear();
  if (engine::Node* layer = views.useGoodsLayer) {
    engine::Tweens::KillTarget(layer);
    // Alpha goes back to 0 together with switching off, so the next opening starts its fade from
    // there.
    layer->SetAlpha(0.f);
    layer->SetActive(false);
  }
  SetActive(views.goodsTouchArea, false);
}

void Shoot2048Controller::OnGoodsTouchOn(game2048::Coords coords) {
  // A touch with no tool armed just closes the overlay.
  if (currentGoods == GoodsType::NONE) {
    ResetGoods();
    return;
  }
  NumberShoot* block = GetBlock(coords.row, coords.col);
  // An empty cell is ignored and the tool stays armed for another try.
  if (!block) return;
  if (currentGoods == GoodsType::KNOCK) {
    StrikeBlock(block);
    return;
  }
  if (currentGoods == GoodsType::SWAP) {
    // First tap of a swap, or a tap after the earlier pick was destroyed: the touched block
    // becomes the pick and the tool waits for a second one.
    if (swapBlocks.empty() || !swapBlocks.front().get()) {
      swapBlocks.clear();
      block->OnSelected();
      swapBlocks.emplace_back(block);
      AudioManager::Instance().PlayMerge(1);
      return;
    }
    NumberShoot* picked = swapBlocks.front().get();
    picked->UnSelect();
    DoSwapBlocks(picked, block);
    swapBlocks.clear();
  }
}

void Shoot2048Controller::StrikeBlock(NumberShoot* block) {
  // The demo hammer and the touch area go first, so no second block can be chosen during the
  // strike.
  SetActive(views.goodsHammerLayer, false);
  SetActive(views.goodsTouchArea, false);
  engine::WeakRef<NumberShoot> ref(block);
  engine::Node* hammer = views.goodsHammer4Knock;
  // Without a hammer node there is no animation to wait for and the knock happens directly.
  if (!hammer) {
    DoKnockBlock(ref);
    return;
  }
  // The strike plays with no other tap or launch taken: the tool is spent on this block.
  currentGoods = GoodsType::NONE;
  // Holds input during the swing. DoKnockBlock lifts it if the knock is not carried out; otherwise
  // the next round does.
  gamePaused = true;
  engine::Tweens::KillTarget(hammer);
  hammer->SetActive(true);
  hammer->SetPosition(block->node()->position() + STRIKE_OFFSET);
  hammer->SetRotation(0.f);
  engine::Sequence& s = engine::Tweens::Sequence().SetTarget(hammer);
  s.Append(engine::Tweens::Rotate(hammer, STRIKE_BACK, STRIKE_BACK_SECONDS));
  s.AppendInterval(STRIKE_HOLD);
  s.Append(engine::Tweens::Rotate(hammer, STRIKE_HIT, STRIKE_HIT_SECONDS).SetEase(engine::Ease::OutExpo));
  // Runs when the hit rotation has finished, so coins and block go at the moment of impact.
  s.AppendCallback([this, ref] { DoKnockBlock(ref); });
}

void Shoot2048Controller::DoKnockBlock(engine::WeakRef<NumberShoot> ref) {
  AudioManager::Instance().PlayDropHit();
  SetActive(views.goodsHammer4Knock, false);
  currentGoods = GoodsType::NONE;
  NumberShoot* block = ref.get();
  // The order matters: a block that vanished during the swing stops the test before any coins are
  // spent.
  if (block && UserData::UseCoin(Shoot2048Config::GoodsPrice(GoodsType::KNOCK))) {
    RefreshCoinAmount();
    gamePaused = true;
    // The cell is read and the core updated before CrushView cuts the view's tie to the board.
    auto events = game_.Knock(block->GetCoords());
    CrushView(block);
    if (events) {
      // The first event is the removal just shown.
      events->erase(events->begin());
      resolving_ = true;
      // The remaining events, such as blocks moving up and merging, go through the same replay as
      // a shot and start after the crush has had time to show.
      PlayEvents(std::move(*events), KNOCK_RESOLVE_WAIT);
    }
    UpdateUndoButton();
  } else {
    if (block) ShowMessage(KNOCK_CHARGE_FAILED_TEXT);
    gamePaused = false;
  }
  ResetGoods();
}

void Shoot2048Controller::DoSwapBlocks(NumberShoot* picked, NumberShoot* touched) {
  AudioManager::Instance().PlayShoot();
  StopGoodsAnimations();
  currentGoods = GoodsType::NONE;
  if (UserData::UseCoin(Shoot2048Config::GoodsPrice(GoodsType::SWAP))) {
    RefreshCoinAmount();
    gamePaused = true;
    // Both cells are copied first, because PlaceBlock below overwrites the coordinates stored in
    // the views.
    const game2048::Coords a = picked->GetCoords();
    const game2048::Coords b = touched->GetCoords();
    auto events = game_.Swap(a, b);
    if (events) {
      // Both blocks are raised above the others so that they pass over the board while trading
      // places.
      picked->node()->SetAsLastSibling();
      touched->node()->SetAsLastSibling();
      PlaceBlock(picked, b.row, b.col);
      PlaceBlock(touched, a.row, a.col);
      for (NumberShoot* s : {picked, touched}) {
        // The views already hold their new cells here, so each one slides to the place the other
        // had.
        engine::Tweens::LocalMove(s->node(), Shoot2048Utils::GetBlockPos(s->row, s->col), SWAP_MOVE_SECONDS);
      }
      // The first event is the exchange itself, already shown by the two slides. What follows is
      // replayed after SWAP_RESOLVE_WAIT.
      events->erase(events->begin());
      resolving_ = true;
      PlayEvents(std::move(*events), SWAP_RESOLVE_WAIT);
    }
    UpdateUndoButton();
  } else {
    ShowMessage(SWAP_CHARGE_FAILED_TEXT);
  }
  ResetGoods();
}

void Shoot2048Controller::CrushView(NumberShoot* block) {
  // With its id cleared and its status changed, the block no longer counts as resting, although
  // its node lives on to play the effect. Knock and revive both remove blocks this way.
  block->blockId = game2048::kNoBlock;
  block->blockStatus = BlockStatus::TOUCHED_MOVING;
  block->node()->SetName("Crushing");
  if (views.blockCrushingLayer) block->node()->SetParent(views.blockCrushingLayer, true);
  block->ShineAndCrush();
}

void Shoot2048Controller::OnClickGoodsUndo() {
  if (!CanUseGoods()) return;
  // Fetched before game_.Undo() is called, since the lookup depends on the undo block the core
  // still remembers.
  NumberShoot* lifted = Block4Undo();
  if (!lifted) return;
  // Undo has no target to choose, so it is charged at once. The early returns above make sure
  // there is something to take back.
  if (!UserData::UseCoin(Shoot2048Config::GoodsPrice(GoodsType::UNDO))) {
    AudioManager::Instance().PlayClick();
    ShowMessage(NOT_ENOUGH_COINS_TEXT);
    return;
  }
  AudioManager::Instance().PlayMagic();
  RefreshCoinAmount();
  gamePaused = true;
  // The waiting block goes back to being the next one, replacing the power drawn before. It has to
  // be read before the block is destroyed.
  nextPower = currentBlock->powerOf2;
  currentBlock->node()->Destroy();
  currentBlock = nullptr;
  game_.Undo();
  // Turns the landed view into a launcher block: no id, waiting status, user priority and no cell,
  // matching what CreateLauncherBlock sets up.
  lifted->blockId = game2048::kNoBlock;
  lifted->blockStatus = BlockStatus::DROPPING;
  lifted->ResetPriority();
  lifted->SetPriority(CombinePriority::DROP_BY_USER);
  lifted->row = lifted->col = lifted->targetRow = -1;
  engine::Node* n = lifted->node();
  n->SetName(LAUNCH_BLOCK_NAME);
  n->SetParent(views.currentBlockContainer, true);
  currentBlock = lifted;
  // The pause lasts until the block is back in the launcher, so it cannot be shot or exchanged
  // while sliding.
  engine::Tweens::LocalMove(n, {0.f, kLauncherOriginY}, UNDO_SLIDE_SECONDS).OnComplete([this] { gamePaused = false; });
  UpdateUndoButton();
}

void Shoot2048Controller::UpdateUndoButton() {
  // Evaluated at the end of the frame, so it sees the board as the calling code leaves it,
  // whichever order that code works in.
  engine::E().scheduler().EndOfFrame(this, [this] {
    NumberShoot* undo = Block4Undo();
    if (views.btnUndo) views.btnUndo->SetInteractable(undo != nullptr);
    if (engine::Node* off = views.undoImageDisabled) {
      engine::Tweens::KillTarget(off);
      // The disabled picture lies over the button as a layer of its own and is made transparent
      // when undo is possible.
      off->SetAlpha(undo ? 0.f : 1.f);
    }
    if (undo && views.undoImage) {
      engine::Image* icon = views.undoImage;
      engine::Tweens::KillTarget(icon->node());
      // Tints the icon gradually toward the colour of the block that would come back. The tween's
      // target is set to the icon's node so that the KillTarget above finds it next time.
      engine::Tweener& t = engine::Tweens::To([icon] { return icon->color(); }, [icon](engine::Color c) { icon->SetColor(c); },
                                              Shoot2048Utils::GetColorByPower(undo->powerOf2), UNDO_TINT_SECONDS);
      t.SetTarget(icon->node());
    }
  });
}

void Shoot2048Controller::OnClickWatchCoin() {
  if (!CanUseGoods()) return;
  if (!AdsManager::IsRewardedAdReady()) {
    AudioManager::Instance().PlayClick();
    ShowMessage(AdsManager::ADS_NOT_READY_TEXT);
    return;
  }
  // Set before the ad opens, so that OnApplicationResume does not take the return from it for a
  // pause.
  playingAds = true;
  AdsManager::ShowRewardedAd(this);
}

// Closing the video gives nothing by itself; the coins come from OnAdComplete.
void Shoot2048Controller::OnAdClosed() {}

void Shoot2048Controller::OnAdComplete() {
  // Waits a moment after the video before the bonus dialog. The amount is the WATCH_BONUS entry of
  // the price table, 100 coins, and false asks for no further ad afterwards.
  engine::Tweens::DelayedCall(this, WATCH_COIN_GRANT_DELAY,
                              [this] { GiveCoinBonus({}, Shoot2048Config::GoodsPrice(GoodsType::WATCH_BONUS), false); });
}

// --- the preview --------------------------------------------------------------------------------------

std::string Shoot2048Controller::GetTimeText() const {
  if (nextBuffTimeLeft <= 0.f) return "";
  const int whole = static_cast<int>(nextBuffTimeLeft);
  char buf[16];
  // Minutes are not split into hours: 125.9 seconds give "02:05" and 3725 give "62:05".
  std::snprintf(buf, sizeof buf, "%02d:%02d", whole / 60, whole % 60);
  return buf;
}

void Shoot2048Controller::UpdateNextTimeText() {
  // Remembered so that Update writes the label again only when this number changes.
  lastShownSecond_ = static_cast<int>(nextBuffTimeLeft);
  if (views.nextBuffTimeText) views.nextBuffTimeText->SetText(GetTimeText());
}

void Shoot2048Controller::StartButtonAnimation() {
  if (views.showNextBtn) ButtonShine::Play(views.showNextBtn->node(), kShowNextShine);
}

void Shoot2048Controller::ShowNextBlock() {
  engine::Node* box = views.nextNumberContainer;
  // A power below 1 means that none has been drawn yet, so there is nothing to show.
  if (!box || nextPower < 1) return;
  box->SetActive(true);
  box->SetScale(1.f);
  // The old preview block is removed first, since a new one is made on each call.
  box->DestroyChildren();
  // Drawn at half its size, it fills the preview's frame.
  NumberShoot* b = NumberShoot::Create(box, "NextBlock", box->size().x / PREVIEW_BLOCK_SCALE);
  // It has the resting status but lies outside the block layer, so RestingBlocks does not count
  // it.
  b->InitBlock(nextPower, -1, -1, BlockStatus::ON_BOARD);
  b->node()->SetScale(PREVIEW_BLOCK_SCALE);
  SetActive(views.nextFrameUnknown, false);
}

// Returns the frame to its unbought look. SpawnBlock calls this for each new block while no
// preview is running.
void Shoot2048Controller::HideNextBlock() {
  if (views.nextBuffTimeText) views.nextBuffTimeText->SetText("");
  if (views.showNextBtn) views.showNextBtn->node()->SetActive(true);
  SetActive(views.nextFrameUnknown, true);
  if (engine::Node* box = views.nextNumberContainer) {
    box->DestroyChildren();
    box->SetScale(0.f);
    box->SetActive(false);
  }
}

void Shoot2048Controller::OnClickShowNext() {
  if (!CanUseButtons() || !views.dialogLayer) return;
  // Paused until the dialog is closed or the preview is granted in OnRefreshNextBuff.
  gamePaused = true;
  AudioManager::Instance().PlayDialogOpen();
  DialogNextBuff2048::Create(views.dialogLayer, this, SHOW_NEXT_DIALOG_NAME);
}

void Shoot2048Controller::OnRefreshNextBuff(bool /*byCoin*/) {
  AudioManager::Instance().PlayMagic();
  RefreshCoinAmount();
  if (engine::Node* fx = views.nextBlockEffect) {
    // Switching off and on again restarts the effect when it is still active from an earlier
    // purchase.
    fx->SetActive(false);
    fx->SetActive(true);
  }
  // Read from the store again, which holds the bought time; Update then counts it down.
  nextBuffTimeLeft = NextBuffStore::SecondsLeft();
  UpdateNextTimeText();
  if (views.showNextBtn) views.showNextBtn->node()->SetActive(false);
  SetActive(views.nextFrameUnknown, false);
  ShowNextBlock();
  gamePaused = false;
}

// --- other buttons ------------------------------------------------------------------------------------

void Shoot2048Controller::OnClickOptions() {
  // Also reached from OnApplicationResume, so the same checks cover a tap and a return to the app.
  if (!CanUseButtons() || !views.dialogLayer) return;
  AudioManager::Instance().PlayDialogOpen();
  gamePaused = true;
  DialogOptions::Create(views.dialogLayer, this, DialogOptions::OPTIONS_DIALOG_NAME);
}

void Shoot2048Controller::OnClickDailyTask() {
  if (!CanUseButtons() || !views.dialogLayer) return;
  gamePaused = true;
  AudioManager::Instance().PlayDialogOpen();
  DialogDailyTask::Create(views.dialogLayer, this, DAILY_DIALOG_NAME);
}

void Shoot2048Controller::OnClickCoinItem() {
  if (!views.dialogLayer) return;
  AudioManager::Instance().PlayDialogOpen();
  DialogWatchAd::Create(views.dialogLayer)->OnShow(this);
}

void Shoot2048Controller::OnClickCollection() {
  if (!CanUseButtons() || !views.dialogLayer) return;
  gamePaused = true;
  AudioManager::Instance().PlayDialogOpen();
  DialogCollectionShoot::Create(views.dialogLayer, this);
}

// Any live node in the dialog layer counts as an open dialog, so nothing else should be placed
// there.
bool Shoot2048Controller::IsDialogOpen() const { return !OpenDialogNames().empty(); }

std::vector<std::string> Shoot2048Controller::OpenDialogNames() const {
  std::vector<std::string> names;
  if (!views.dialogLayer) return names;
  // A closed dialog may remain in the child list for a while after Destroy and must not keep the
  // game paused.
  for (const auto& child : views.dialogLayer->children())
    if (!child->destroyed()) names.push_back(child->name());
  return names;
}

// --- board full, revive, game over --------------------------------------------------------------------

void Shoot2048Controller::OnNoMove() {
  // Set even when a revive is still on offer: if the app is left now, RestoreGame refuses the full
  // board. OnRevived takes the flag back.
  DataShootUtils::SetGameOver(true);
  DataShootUtils::FlushAllBlockStats();
  // Revives by ad and by coins count against one shared limit, which the core holds.
  if (!shoot2048::IsReviveOffered(reviveTimeAd + reviveTimeCoin)) {
    OnGiveUp();
    return;
  }
  gamePaused = true;
  engine::Tweens::DelayedCall(this, REVIVE_DIALOG_DELAY, [this] { OpenReviveDialog(); });
}

void Shoot2048Controller::OpenReviveDialog() {
  AudioManager::Instance().PlayNoMove();
  if (views.dialogLayer) DialogRevive2048::Create(views.dialogLayer, this)->OnShow(reviveTimeAd, reviveTimeCoin);
}

void Shoot2048Controller::OnRevived(bool byCoin) {
  (byCoin ? reviveTimeCoin : reviveTimeAd) += 1;
  RefreshCoinAmount();
  AudioManager::Instance().PlayMagic();
  // The core empties the rows first and reports each removed block; the views only follow with the
  // crush effect.
  for (const shoot2048::ShootEvent& e : game_.ClearReviveRows()) {
    const auto* removed = std::get_if<game2048::Removed>(&e);
    if (!removed) continue;
    if (NumberShoot* b = FindView(removed->block)) CrushView(b);
  }
  DataShootUtils::SetGameOver(false);
  gamePaused = true;
  // Clearing rows starts no replay, so the next round is started directly. It fills the launcher
  // if a shot had emptied it.
  NextRound(REVIVE_NEXT_ROUND_DELAY);
  engine::Tweens::DelayedCall(this, REVIVE_RESUME_DELAY, [this] { gamePaused = false; });
}

void Shoot2048Controller::OnGiveUp() {
  ShowMessage(GAME_OVER_TEXT);
  AudioManager::Instance().PlayGameOver();
  // This count of finished games decides in StartNewGame whether the preview is offered.
  DataShootUtils::AddCompleteTime();
  gamePaused = true;
  AnalyticsManager::LevelDone(ANALYTICS_LEVEL);
  engine::Tweens::DelayedCall(this, GAME_OVER_AD_DELAY, [this] {
    // Marks the coming return to the app as an ad's, just as for the rewarded video.
    playingAds = true;
    AdsManager::ShowInterstitial();
  });
  // Runs on its own timer and does not wait for the ad to report back.
  engine::Tweens::DelayedCall(this, GAME_OVER_DIALOG_DELAY, [this] { OpenGameOverDialog(); });
}

void Shoot2048Controller::OpenGameOverDialog() {
  if (!views.dialogLayer) return;
  gamePaused = true;
  DialogOver2048* dialog = DialogOver2048::Create(views.dialogLayer, this);
  dialog->OnShow(game_.Score(), DataShootUtils::GetBestScore(), game_.Stats());
  // The counter moves into the dialog so that it stays visible above it and the coins fly to it.
  if (views.coinItem) dialog->AdoptCoinItem(views.coinItem);
}

void Shoot2048Controller::ShowScoreBonusDialog(int powerGet) {
  gamePaused = true;
  if (views.dialogLayer) DialogScoreBonus2048::Create(views.dialogLayer, this)->OnShow(powerGet);
}

// --- IGameCallback ------------------------------------------------------------------------------------

void Shoot2048Controller::OnDialogClosed() {
  // A dialog can close while another is still open. The pause is lifted only when the last one is
  // gone.
  if (!IsDialogOpen()) gamePaused = false;
}

void Shoot2048Controller::RefreshCoinAmount() {
  if (views.coinItem) views.coinItem->RefreshCoinCount();
}

void Shoot2048Controller::RefreshDailyProgress() {
  const int n = DailyTaskUtils::GetReadyTaskCount();
  SetActive(views.roundCorner, n > 0);
  // With no task ready the badge is hidden and its old text is left unchanged.
  if (n > 0 && views.dailyTaskCountText) views.dailyTaskCountText->SetText(std::to_string(n));
}

void Shoot2048Controller::OnRestart() { SceneController::GotoGameShoot2048(false); }

// The start position offered by the interface is not used; the bonus dialog presents the coins
// itself.
void Shoot2048Controller::GiveCoinBonus(engine::Vec2 /*worldPos*/, int amount, bool showAdsOnComplete) {
  if (views.dialogLayer) DialogCoinBonus::Create(views.dialogLayer)->ShowBonus(this, amount, showAdsOnComplete);
}

engine::Node* Shoot2048Controller::GetCoinItem() { return views.coinItem ? views.coinItem->node() : nullptr; }

void Shoot2048Controller::AddCoinAmount(int amount) {
  if (views.coinItem) views.coinItem->AddLandedCoins(amount);
}

void Shoot2048Controller::OnCoinBonusComplete(bool showAds) {
  if (showAds) {
    playingAds = true;
    AdsManager::ShowInterstitial();
  }
  // Released one frame later, so the game still ignores input for the rest of the frame in which
  // the bonus ends.
  engine::E().scheduler().NextFrame(this, [this] { gamePaused = false; });
}

// --- automation -----------------------------------------------------------------------------------------

nlohmann::json Shoot2048Controller::AutomationStateJson() const {
  nlohmann::json board = nlohmann::json::array();
  // Each block is written as row, column and power, read from the core and so independent of
  // animations still running.
  game_.Board().Cells().ForEach(true, [&](const game2048::Coords& c, const game2048::Block& b) {
    board.push_back({c.row, c.col, b.power});
  });
  // While a shot is flying or resolving there is no waiting block, and the launcher is reported as
  // -1.
  const bool waiting = currentBlock && currentBlock->blockStatus == BlockStatus::DROPPING;
  return {
      {"score", game_.Score()},
      {"best", bestScore},
      {"board", std::move(board)},
      {"launcher", waiting ? currentBlock->powerOf2 : -1},
      {"next", nextPower},
      {"gamePaused", gamePaused},
      {"guideMode", guideMode},
      {"guideStep", guideStep},
      {"guideCol", guideCol},
      {"combo", game_.MergeCombo()},
      {"coins", UserData::coinAmount},
      {"dialogs", OpenDialogNames()},
      {"currentGoods", GoodsName(currentGoods)},
      {"undoAvailable", Block4Undo() != nullptr},
      {"previewLeft", nextBuffTimeLeft},
      {"reviveCount", reviveTimeAd + reviveTimeCoin},
  };
}
