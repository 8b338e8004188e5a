/*
 * Runs the Drop 2048 scene by keeping block views, labels and dialogs in step with the rules core
 * in game_. A round goes from NextRound to SpawnBlock, then Update or DoDropNumber brings the
 * block down, OnBlockDropComplete hands it to the core, and PlayNextEvent replays the returned
 * events as animation before the next round or OnNoMoveLeft. The core's cells decide the rules;
 * views are matched to them by blockId. gamePaused halts the timed fall, and closing the last
 * dialog leads to the pause layer, whose tap starts play again.
 */
#include "drop2048/Drop2048Controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "dialogs/DialogCoinBonus.h"
#include "dialogs/DialogDailyTask.h"
#include "dialogs/DialogOptions.h"
#include "drop2048/DataDrop2048Utils.h"
#include "drop2048/DialogCollection2048.h"
#include "drop2048/Drop2048Utils.h"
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
#include "game2048/NumberDrop.h"
#include "game2048/core/Powers.h"
#include "profile/DailyTaskUtils.h"
#include "profile/GameConfig.h"
#include "profile/UserData.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "services/CommonUtils.h"
#include "shell/SceneController.h"
#include "ui/ButtonShine.h"
#include "ui/CoinItem.h"
#include "ui/LayoutUtils.h"
#include "ui/MessageDialog.h"
#include "ui/ScoreAddText.h"

using drop2048::DropRules;
using game2048::BlockStatus;
using game2048::CombinePriority;

namespace {

// The show-next button's shine.
constexpr ShineLoop kShowNextShine{-220.f, 130.f, -190.f, 160.f, 0.9f, 1.2f};

void SetActive(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}

// Engine randomness for the rules core's generator.
struct EngineRange {
  int Range(int min, int maxExclusive) { return engine::E().random().Range(min, maxExclusive); }
};

}  // namespace

// --- scene ------------------------------------------------------------------------------------

void Drop2048Controller::Awake() {
  FitSceneToScreen(node()->Root());
  UserData::InitUserData();
  DataDrop2048Utils::InitUserData();
  currentBlock = nullptr;
  nextBlockCol = DropRules::FIRST_SPAWN_COL;
  guideMode = false;
  guideStep = 0;
  nextBuffTimeLeft = NextBuffStore::SecondsLeft();
  // Coming back to the app opens the options dialog, which pauses the game. This is left out when
  // a dialog is already open or the stack has reached TOP_ROW.
  engine::E().events().Subscribe(this, engine::AppEvent::Resume, [this] {
    if (GetMaxRowOnBoard() < DropRules::TOP_ROW && !IsDialogOpen()) OnClickOptions();
  });
}

void Drop2048Controller::Start() {
  if (views.redLine) views.redLine->node()->SetAlpha(0.f);
  HideGuideHand();
  if (views.comboText) views.comboText->SetText("");
  AdsManager::ShowBanner();
  AdsManager::HideBannerRect();
  UpdateNextTimeText();
  StartShowNextShine();
  const bool noPreview = nextBuffTimeLeft <= 0.f;
  if (views.showNextBtn) views.showNextBtn->node()->SetActive(noPreview);
  SetActive(views.nextFrameUnknown, noPreview);
  AnalyticsManager::LevelStart(ANALYTICS_LEVEL);
  if (!(SceneController::START_ARGS.restore && RestoreGame())) StartNewGame();
}

void Drop2048Controller::Update(float deltaTime) {
  // The preview counts down on real time outside the tutorial, paused or not: it was bought
  // as an end time.
  if (!guideMode && nextBuffTimeLeft > 0.f) {
    // Clamped at zero, so the end is seen once: on the next frame the test above fails and the
    // button is not switched on again.
    nextBuffTimeLeft = std::max(0.f, nextBuffTimeLeft - engine::E().time().unscaledDeltaTime());
    if (nextBuffTimeLeft <= 0.f) {
      if (views.showNextBtn) views.showNextBtn->node()->SetActive(true);
      if (views.nextTimeText) views.nextTimeText->SetText("");
      lastShownSecond_ = -1;
    } else if (static_cast<int>(nextBuffTimeLeft) != lastShownSecond_) {
      // Reached when the whole second changes: going from 59.9 to 59.2 keeps 59 and leaves the
      // label alone, while 58.9 rewrites it.
      UpdateNextTimeText();
    }
  }
  // In the tutorial the block hangs at the top until DoDropNumber sends it down, and neither play
  // time nor speed grows.
  if (guideMode || gamePaused) return;
  playedTime += deltaTime;
  UpdateSpeed();
  // A block in TOUCHED_MOVING belongs to the tween from DoDropNumber; moving it here as well would
  // make the two fight over its position.
  if (!currentBlock || currentBlock->blockStatus != BlockStatus::DROPPING) return;
  engine::Node* n = currentBlock->node();
  engine::Vec2 p = n->position();
  p.y -= deltaTime * currentSpeed;
  // A long frame can carry the block past its cell, so it is put exactly on the target. With the
  // target at 100, a block at 104 that moves 10 would reach 94 and is set to 100.
  if (p.y <= currentBlockTargetPos.y) {
    n->SetPosition(currentBlockTargetPos);
    OnBlockDropComplete();
  } else {
    n->SetPosition(p);
  }
}

// --- rules ------------------------------------------------------------------------------------

int Drop2048Controller::GeneratePower() {
  EngineRange range;
  return drop2048::GeneratePower(range);
}

// Speed depends on playedTime alone, so saving the play seconds is enough to restore it.
float Drop2048Controller::GetCurrentSpeed() const { return DropRules::GetCurrentSpeed(playedTime); }
int Drop2048Controller::GetTargetRowOfCol(int col) const { return game_.Board().GetTargetRowOfCol(col); }
int Drop2048Controller::GetMaxRowOnBoard() const { return game_.Board().GetMaxRowOnBoard(); }
int Drop2048Controller::GetMaxPowerOnBoard() const { return game_.Board().GetMaxPowerOnBoard(); }

void Drop2048Controller::UpdateSpeed() {
  currentSpeed = GetCurrentSpeed();
  if (views.speedBar) views.speedBar->SetFillAmount(DropRules::GetSpeedProgress(currentSpeed));
}

// --- starting -----------------------------------------------------------------------------------

bool Drop2048Controller::RestoreGame() {
  // The refusals come before a member is changed, which lets Start fall back to StartNewGame
  // directly.
  if (DataDrop2048Utils::IsGameOver() || !DataDrop2048Utils::HasBoardInfo()) return false;
  drop2048::DropBoard board = DataDrop2048Utils::GetBoardInfo();
  if (!drop2048::CanContinueBoard(board)) {
    engine::Log(engine::LogLevel::Info, "Drop 2048: the stored board cannot be continued; a new game starts");
    return false;
  }
  const auto next = DataDrop2048Utils::GetNextInfo();
  int power = 0;
  if (next) {
    power = next->power;
    nextBlockCol = next->col;
    nextPower = next->nextPower;
  } else {
    // Without a stored record both powers are drawn afresh, and nextBlockCol keeps the value from
    // Awake.
    power = GeneratePower();
    nextPower = GeneratePower();
  }
  bestScore = DataDrop2048Utils::bestScore;
  // The core is rebuilt before the views, since each view takes its blockId from the core's cells
  // and FindView later relies on that id.
  game_ = drop2048::DropGame(board, DataDrop2048Utils::GetCurrentScore(), DataDrop2048Utils::GetBlockStatsOfSavedGame(),
                             nextBlockCol);
  game_.Board().Cells().ForEach(false, [&](const game2048::Coords& c, const game2048::Block& b) {
    CreateRestingBlock(b.id, c.row, c.col, b.power);
  });
  reviveTimeAd = DataDrop2048Utils::GetReviveTimeAd();
  reviveTimeCoin = DataDrop2048Utils::GetReviveTimeCoin();
  playedTime = DataDrop2048Utils::GetPlaySeconds();
  UpdateSpeed();
  // The block that was falling comes back at the top of its column.
  if (game_.Board().IsColFull(nextBlockCol)) {
    // There is no break, so the highest open column wins: with columns 1 and 3 open, 3 is taken.
    for (int col = 0; col < DropRules::COL_COUNT; ++col)
      if (!game_.Board().IsColFull(col)) nextBlockCol = col;
  }
  // The fall height is not part of the save, so the block starts again at SPAWN_Y. Its row is -1
  // because it has no cell yet.
  currentBlock = NumberDrop::Create(views.blockLayer, FALLING_BLOCK_NAME);
  currentBlock->InitBlock(power, nextBlockCol, -1, BlockStatus::DROPPING);
  currentBlock->SetPriority(CombinePriority::DROP_BY_USER);
  currentBlock->node()->SetPosition({Drop2048Utils::GetBlockPosX(nextBlockCol), SPAWN_Y});
  currentBlockDropCol = nextBlockCol;
  UpdateLanding();
  UpdatePreview();
  RefreshCoinAmount();
  RefreshDailyProgress();
  UpdateScoreLabels();
  UpdateRedLine();
  // The restored block would otherwise start falling on the next frame; the layer holds it until
  // the player taps.
  ShowPauseLayer();
  return true;
}

void Drop2048Controller::StartNewGame() {
  DataDrop2048Utils::ClearGameData();
  playedTime = 0.f;
  UpdateSpeed();
  // A value that is not positive makes SpawnBlock draw the first power itself.
  nextPower = -1;
  reviveTimeAd = reviveTimeCoin = 0;
  bestScore = DataDrop2048Utils::bestScore;
  game_ = drop2048::DropGame();
  RefreshCoinAmount();
  RefreshDailyProgress();
  UpdateScoreLabels();
  UpdateRedLine();
  if (DataDrop2048Utils::IsGuideComplete()) {
    DataDrop2048Utils::AddPlayTimes();
    guideMode = false;
    HideGuideHand();
    // The preview dialog is offered only when no preview is running and at least
    // PREVIEW_OFFER_AFTER_GAMES games are completed; otherwise the usual tap-to-play layer shows.
    if (nextBuffTimeLeft > 0.f || DataDrop2048Utils::GetCompleteTime() < PREVIEW_OFFER_AFTER_GAMES) {
      ShowPauseLayer();
    } else {
      OnClickShowNext();
    }
  } else {
    guideMode = true;
    SetActive(views.goodsLayer, false);
    // The tutorial replaces the empty game with a fixed board, and the views are then made from
    // the core's cells so that they carry its ids.
    drop2048::DropBoard board;
    for (const GuideBlock& g : GUIDE_START_BLOCKS) board.Place({g.row, g.col}, g.power);
    game_ = drop2048::DropGame(board);
    game_.Board().Cells().ForEach(false, [&](const game2048::Coords& c, const game2048::Block& b) {
      CreateRestingBlock(b.id, c.row, c.col, b.power);
    });
    LoadGuide();
  }
  // Neither NextRound nor SpawnBlock looks at gamePaused, so the first block appears behind the
  // layer or dialog and waits there.
  NextRound(0.f);
}

void Drop2048Controller::LoadGuide() {
  // GUIDE_INFO is a flat list of column and power pairs: step 1 reads entry 2 as the column and
  // entry 3 as the power.
  guideInfo.assign(std::begin(GUIDE_INFO), std::end(GUIDE_INFO));
  guideStep = 0;
}

// --- blocks -------------------------------------------------------------------------------------

std::string Drop2048Controller::BlockName(int row, int col) {
  return std::string(BLOCK_NAME_PREFIX) + std::to_string(row) + "_" + std::to_string(col);
}

NumberDrop* Drop2048Controller::CreateRestingBlock(game2048::BlockId id, int row, int col, int power) {
  NumberDrop* b = NumberDrop::Create(views.blockLayer, BlockName(row, col));
  b->blockId = id;
  // InitBlock takes the column before the row, the reverse of this method's own parameters.
  b->InitBlock(power, col, row, BlockStatus::ON_BOARD);
  b->node()->SetPosition(Drop2048Utils::GetBlockPos(row, col));
  return b;
}

// Changes only the record and the node name. The node's position is the caller's task: a landing
// has already set it, a fall slides it afterwards.
void Drop2048Controller::PlaceBlock(NumberDrop* block, int row, int col) {
  block->row = row;
  block->col = col;
  block->node()->SetName(BlockName(row, col));
}

// Finds the views that stand for cells of the core. A falling block fails the status test, and
// merging or crushed ones have had their id set to kNoBlock, so GetBlock, FindView and the round
// start pass over them. The list is built anew from the layer's children on each call; its
// pointers should not be kept, as a later step may destroy a view.
std::vector<NumberDrop*> Drop2048Controller::RestingBlocks() const {
  std::vector<NumberDrop*> out;
  if (!views.blockLayer) return out;
  for (const auto& child : views.blockLayer->children()) {
    if (child->destroyed()) continue;
    auto* b = child->GetComponent<NumberDrop>();
    if (b && b->blockStatus == BlockStatus::ON_BOARD && b->blockId != game2048::kNoBlock) out.push_back(b);
  }
  return out;
}

NumberDrop* Drop2048Controller::GetBlock(int row, int col) const {
  for (NumberDrop* b : RestingBlocks())
    if (b->row == row && b->col == col) return b;
  return nullptr;
}

NumberDrop* Drop2048Controller::FindView(game2048::BlockId id) const {
  for (NumberDrop* b : RestingBlocks())
    if (b->blockId == id) return b;
  return nullptr;
}

// --- the round cycle ------------------------------------------------------------------------------

void Drop2048Controller::NextRound(float delay) {
  // Ends the drop state of the resting views, lets the core open the round, then spawns a block.
  // The score bonus is tested first, so a round with both shows the dialog and not the combo text.
  engine::Tweens::DelayedCall(this, delay, [this] {
    for (NumberDrop* b : RestingBlocks()) {
      b->OnDropComplete();
      b->ResetPriority();
    }
    const game2048::RoundStart start = game_.StartRound();
    if (start.scoreBonusPower > 0) {
      OpenScoreBonus(start.scoreBonusPower);
    } else if (start.comboMessage) {
      ShowCombo(*start.comboMessage);
    }
    UpdateRedLine();
    // Runs also when the bonus dialog has just been opened; the game is then paused, so the new
    // block waits in place.
    SpawnBlock();
  });
}

void Drop2048Controller::SpawnBlock() {
  engine::E().scheduler().EndOfFrame(this, [this] {
    int power = 0;
    bool guideEnded = false;
    // Both entries of the pair must exist. With 6 entries, steps 0 to 2 pass, since 2 * 2 + 1 is
    // 5, and step 3 would need entry 7 and fails.
    if (guideMode && guideStep * 2 + 1 < static_cast<int>(guideInfo.size())) {
      nextBlockCol = guideInfo[guideStep * 2];
      power = guideInfo[guideStep * 2 + 1];
      guideCol = nextBlockCol;
      ShowGuideHand(guideCol);
      ++guideStep;
    } else {
      // Takes the power drawn at the last spawn, the one the preview showed, so this must come
      // before nextPower is drawn again below. Once the tutorial's pairs are used up, this branch
      // also marks its end.
      power = nextPower > 0 ? nextPower : GeneratePower();
      guideEnded = guideMode;
    }
    // Outside the scripted steps nextBlockCol is the column of the last landing, which may now be
    // full; the highest open column then replaces it.
    if (game_.Board().IsColFull(nextBlockCol)) {
      for (int col = 0; col < DropRules::COL_COUNT; ++col)
        if (!game_.Board().IsColFull(col)) nextBlockCol = col;
    }
    currentBlock = NumberDrop::Create(views.blockLayer, FALLING_BLOCK_NAME);
    currentBlock->InitBlock(power, nextBlockCol, -1, BlockStatus::DROPPING);
    currentBlock->SetPriority(CombinePriority::DROP_BY_USER);
    engine::Node* n = currentBlock->node();
    n->SetPosition({Drop2048Utils::GetBlockPosX(nextBlockCol), SPAWN_Y});
    n->SetScale(0.f);
    engine::Tweens::Scale(n, 1.f, SPAWN_GROW_SECONDS).SetEase(engine::Ease::OutBack);
    currentBlockDropCol = nextBlockCol;
    UpdateLanding();
    // OnBlockDropComplete sets this flag; it is cleared once a new block is in place with its
    // landing cell known.
    resolving_ = false;
    // UpdatePreview and SaveGame read this value, so it is drawn before both.
    nextPower = GeneratePower();
    UpdatePreview();
    // The first block after the scripted ones closes the tutorial. It waits behind the dialog
    // while the game is paused, then falls under the normal rules.
    if (guideEnded) {
      guideMode = false;
      guideCol = -1;
      HideGuideHand();
      Pause();
      DataDrop2048Utils::SetGuideComplete(true);
      OpenGuideDone();
      return;
    }
    // At a spawn the board is settled and the falling block is known, which is the state
    // RestoreGame rebuilds. Tutorial rounds are not stored.
    if (!guideMode) SaveGame();
  });
}

// Caches the landing row and position for the block's current column. It must follow a change of
// currentBlockDropCol, or Update and DoDropNumber would take the block to the old column's cell.
void Drop2048Controller::UpdateLanding() {
  currentBlockTargetRow = GetTargetRowOfCol(currentBlockDropCol);
  currentBlockTargetPos = Drop2048Utils::GetBlockPos(currentBlockTargetRow, currentBlockDropCol);
}

// --- input ------------------------------------------------------------------------------------------

void Drop2048Controller::OnChangeCol(int col) {
  if (gamePaused || (guideMode && col != guideCol)) return;
  if (!currentBlock || currentBlock->blockStatus != BlockStatus::DROPPING) return;
  engine::Node* n = currentBlock->node();
  // The core gets the block's height along with both columns; a refused move changes nothing, and
  // an accepted one keeps the height.
  if (!game_.Board().CanSteer(currentBlockDropCol, col, n->position().y)) return;
  n->SetPosition({Drop2048Utils::GetBlockPosX(col), n->position().y});
  currentBlockDropCol = col;
  currentBlock->col = col;
  UpdateLanding();
}

// Sends the block down quickly in the column it is already in. touchedCol is compared only with
// the tutorial's column and does not steer, so a sideways move has to go through OnChangeCol
// first.
void Drop2048Controller::DoDropNumber(int touchedCol) {
  if (gamePaused || !currentBlock || (guideMode && touchedCol != guideCol)) return;
  if (currentBlock->blockStatus != BlockStatus::DROPPING) return;
  // Set before the tween starts: this status stops the fall in Update and makes later steering and
  // drop calls return early.
  currentBlock->blockStatus = BlockStatus::TOUCHED_MOVING;
  engine::Tweens::LocalMove(currentBlock->node(), currentBlockTargetPos, DROP_SECONDS)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] { OnBlockDropComplete(); });
}

// --- landing and resolution -------------------------------------------------------------------------

void Drop2048Controller::OnBlockDropComplete() {
  if (!currentBlock) return;
  if (guideMode) HideGuideHand();
  NumberDrop* block = currentBlock;
  // Cleared before the core is asked, so that Update and the input methods find no block while the
  // events play. The weak reference lets PlayNextEvent notice if the view has been destroyed by
  // then.
  currentBlock = nullptr;
  landingBlock_ = engine::WeakRef<NumberDrop>(block);
  resolving_ = true;
  // The core settles the landing at once and returns what happened as a list, so its board and
  // score are ahead of the views until the list has been played.
  auto events = game_.Land(currentBlockDropCol, block->powerOf2);
  if (!events) {
    // The landing cell was taken meanwhile: the core refuses, nothing may be lost silently.
    engine::Log(engine::LogLevel::Error, "Drop 2048: landing in column %d refused", currentBlockDropCol);
    block->node()->Destroy();
    NextRound(NEXT_ROUND_WAIT);
    return;
  }
  block->node()->SetPosition(currentBlockTargetPos);
  PlayEvents(std::move(*events));
}

void Drop2048Controller::PlayEvents(drop2048::DropEvents events) {
  // Kept in a member because playback is spread over several delayed calls, with eventAt_ as the
  // cursor between them.
  events_ = std::move(events);
  eventAt_ = 0;
  noMoveLeft_ = false;
  PlayNextEvent();
}

void Drop2048Controller::Continue(float delay) {
  // The delay counts from now and is not tied to the end of a tween, so a change to an animation's
  // length also concerns the wait that covers it.
  engine::Tweens::DelayedCall(this, delay, [this] { PlayNextEvent(); });
}

void Drop2048Controller::PlayNextEvent() {
  // Handles events until one needs time on screen, then schedules the next call and returns. The
  // cursor moves on before the event is handled, so no event is played twice. For Landed, Merged,
  // Scored, Fell there are three waits, as the merge takes Scored with it, and a fourth call finds
  // the list empty and ends the round.
  while (eventAt_ < events_.size()) {
    const drop2048::DropEvent& e = events_[eventAt_++];
    if (const auto* landed = std::get_if<game2048::Landed>(&e)) {
      NumberDrop* block = landingBlock_.get();
      if (!block) continue;
      // Id and status together make the view visible to RestingBlocks, so both are set before
      // later events look it up.
      block->blockId = landed->block;
      block->blockStatus = BlockStatus::ON_BOARD;
      PlaceBlock(block, landed->cell.row, landed->cell.col);
      nextBlockCol = landed->cell.col;
      FlashColumn(block);
      // A landing that merges leaves the sound to the merge step below.
      if (!landed->merges) {
        AudioManager::Instance().PlayDropHit();
        block->ShowDropDoneEffect();
      }
      Continue(0.f);
      return;
    }
    if (const auto* fell = std::get_if<drop2048::Fell>(&e)) {
      for (const game2048::BlockMove& m : fell->moves) {
        NumberDrop* b = FindView(m.block);
        if (!b) continue;
        // The cell is recorded at once while the node is still sliding, so lookups by cell follow
        // the core and not the picture.
        PlaceBlock(b, m.to.row, m.to.col);
        b->SetPriority(CombinePriority::DROP_ON_CRUSH);
        engine::Tweens::LocalMove(b->node(), Drop2048Utils::GetBlockPos(m.to.row, m.to.col), FALL_SLIDE_SECONDS)
            .SetEase(engine::Ease::Linear);
      }
      Continue(AFTER_FALL_WAIT);
      return;
    }
    if (const auto* merged = std::get_if<drop2048::Merged>(&e)) {
      NumberDrop* target = FindView(merged->target);
      const engine::Vec2 at = Drop2048Utils::GetBlockPos(merged->cell.row, merged->cell.col);
      if (target) target->node()->SetAsLastSibling();
      for (const drop2048::MergeSource& src : merged->sources) {
        NumberDrop* b = FindView(src.block);
        if (!b) continue;
        // Off the board at once: only the core's cells count.
        b->blockId = game2048::kNoBlock;
        b->blockStatus = BlockStatus::TOUCHED_MOVING;
        b->node()->SetName("Merging");
        // The node may be gone before the slide ends, for example when its layer is cleared; the
        // weak reference then turns the callback into a no-op.
        engine::WeakRef<engine::Node> ref(b->node());
        engine::Tweens::LocalMove(b->node(), at, GATHER_SECONDS).SetEase(engine::Ease::Linear).OnComplete([ref] {
          if (engine::Node* n = ref.get()) n->Destroy();
        });
      }
      // The score of this merge follows it in the events.
      int64_t total = game_.Score();
      // Looks one event ahead and steps over a Scored found there, so the loop does not meet it
      // again. A different event is left for the next call.
      if (eventAt_ < events_.size()) {
        if (const auto* scored = std::get_if<game2048::Scored>(&events_[eventAt_])) {
          total = scored->total;
          ++eventAt_;
        }
      }
      const int power = merged->newPower;
      engine::WeakRef<NumberDrop> targetRef(target);
      // Waits as long as the sources' slide, so the number changes when they arrive. Values are
      // captured rather than the reference into events_, and score and statistics are updated even
      // if the target view is gone.
      engine::Tweens::DelayedCall(this, GATHER_SECONDS, [this, targetRef, at, power, total] {
        AddScore(at, power, total);
        AudioManager::Instance().PlayMerge(static_cast<int>(game2048::NumberOf(power)));
        CommonUtils::VibrateShort();
        if (NumberDrop* t = targetRef.get()) t->UpgradeNumber(power);
        DataDrop2048Utils::AddNumberStats(power, 1);
        if (power >= DAILY_POWER_FROM && power <= DAILY_POWER_TO) RefreshDailyProgress();
      });
      Continue(AFTER_MERGE_WAIT);
      return;
    }
    // Only noted here; the reaction waits until the whole list has been played.
    if (std::holds_alternative<drop2048::NoMoveLeft>(e)) noMoveLeft_ = true;
  }
  // Settled.
  if (noMoveLeft_) {
    OnNoMoveLeft();
  } else {
    NextRound(guideMode ? GUIDE_NEXT_ROUND_WAIT : NEXT_ROUND_WAIT);
  }
}

void Drop2048Controller::FlashColumn(NumberDrop* block) {
  const int col = block->col;
  if (col < 0 || col >= DropRules::COL_COUNT) return;
  engine::Image* bar = views.colHighlights[static_cast<size_t>(col)];
  if (!bar) return;
  engine::Node* n = bar->node();
  const float y = block->node()->position().y;
  // Heights are measured from the board's centre, so the top edge is half the height. With the top
  // at 400 and the block at -100, the bar is 500 high and centred at 150.
  const float top = Drop2048Utils::GetBoardHeight() * 0.5f;
  n->SetSize({COL_FLASH_WIDTH, top - y});
  n->SetPosition({Drop2048Utils::GetBlockPosX(col), (top + y) * 0.5f});
  const engine::Color tint = NumberDrop::GetColorByPower(block->powerOf2);
  // Stops an earlier flash of the same column, which would otherwise go on setting the alpha
  // against the new one.
  engine::Tweens::KillTarget(n);
  bar->SetColor(engine::Color(tint.r, tint.g, tint.b, 1.f));
  n->SetAlpha(0.f);
  n->SetActive(true);
  engine::Sequence& s = engine::Tweens::Sequence().SetTarget(n);
  s.Append(engine::Tweens::Fade(n, 1.f, COL_FLASH_IN));
  s.Append(engine::Tweens::Fade(n, 0.f, COL_FLASH_OUT));
}

void Drop2048Controller::AddScore(engine::Vec2 localPos, int power, int64_t total) {
  // The total is the running score at this merge. Equalling the best is not a new record and
  // writes nothing.
  if (total > bestScore) {
    DataDrop2048Utils::SetBestScore(total);
    bestScore = total;
  }
  // The floating text shows the number made by the merge, not the total: power 3 shows 8.
  if (views.effectLayer)
    ScoreAddText::Create(views.effectLayer)
        ->ShowScore({localPos.x, localPos.y + SCORE_TEXT_RISE}, static_cast<int>(game2048::NumberOf(power)));
  UpdateScoreLabels();
}

void Drop2048Controller::UpdateScoreLabels() {
  // Each label counts on from the number it shows.
  auto count = [](engine::Label* label, int64_t to) {
    if (!label) return;
    // Text that is not a number, such as an empty label, counts from 0. A label at 120 with a
    // score of 152 runs from 120 to 152; an empty one with score 0 is simply set to 0.
    const auto shown = Utils::ParseDecimalInt(label->text());
    const int64_t from = shown ? *shown : 0;
    if (from == to) {
      label->SetText(std::to_string(to));
      return;
    }
    label->CountTo(from, to, SCORE_COUNT_SECONDS);
  };
  count(views.scoreText, game_.Score());
  count(views.bestText, bestScore);
}

void Drop2048Controller::ShowCombo(const game2048::ComboMessage& message) {
  AudioManager::Instance().PlayCombo(message.soundLevel);
  engine::Label* label = views.comboText;
  if (!label) return;
  engine::Node* n = label->node();
  // Stops a message still on show, then resets the position, scale and alpha that it may have left
  // half changed.
  engine::Tweens::KillTarget(n);
  label->SetText(message.text);
  n->SetPosition({0.f, COMBO_Y});
  n->SetScale(0.f);
  n->SetAlpha(1.f);
  engine::Sequence& s = engine::Tweens::Sequence().SetTarget(n);
  s.Append(engine::Tweens::Scale(n, 1.f, COMBO_GROW_SECONDS).SetEase(engine::Ease::OutBack));
  s.AppendInterval(COMBO_HOLD_SECONDS);
  s.Append(engine::Tweens::Fade(n, 0.f, COMBO_FADE_SECONDS));
  s.Join(engine::Tweens::LocalMoveY(n, COMBO_RISE_Y, COMBO_FADE_SECONDS));
}

// Picks the line's alpha from the highest filled row: row 2 gives 0, rows 3 and 4 have their own
// values, and row 5 and above share the last.
float Drop2048Controller::RedLineAlpha(int maxRow) {
  if (maxRow >= 5) return RED_LINE_ALPHA_ROW5;
  if (maxRow == 4) return RED_LINE_ALPHA_ROW4;
  if (maxRow == 3) return RED_LINE_ALPHA_ROW3;
  return 0.f;
}

void Drop2048Controller::UpdateRedLine() {
  if (views.redLine) views.redLine->node()->SetAlpha(RedLineAlpha(GetMaxRowOnBoard()));
}

// --- preview ------------------------------------------------------------------------------------------

std::string Drop2048Controller::FormatTimeLeft(float seconds) {
  // Fractions are cut off and minutes are not turned into hours: 125.8 gives 02:05, 3700 gives
  // 61:40, and 0.4 still shows 00:00.
  if (seconds <= 0.f) return "";
  const int whole = static_cast<int>(seconds);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", whole / 60, whole % 60);
  return buf;
}

void Drop2048Controller::UpdateNextTimeText() {
  // Remembers the whole second now on show; Update compares with it to avoid rewriting the label
  // on each frame.
  lastShownSecond_ = static_cast<int>(nextBuffTimeLeft);
  if (views.nextTimeText) views.nextTimeText->SetText(FormatTimeLeft(nextBuffTimeLeft));
}

void Drop2048Controller::UpdatePreview() {
  if (views.nextContainer) views.nextContainer->DestroyChildren();
  // Preview time alone is not enough: before the first spawn of a new game nextPower is -1 and
  // there is no block to show.
  if (nextBuffTimeLeft > 0.f && nextPower > 0) {
    if (views.nextContainer) {
      NumberDrop* b = NumberDrop::Create(views.nextContainer, "NextBlock");
      b->InitBlock(nextPower, 0, -1, BlockStatus::ON_BOARD);
      b->node()->SetScale(PREVIEW_BLOCK_SCALE);
    }
    SetActive(views.nextFrameUnknown, false);
    if (views.showNextBtn) views.showNextBtn->node()->SetActive(false);
  } else {
    if (views.nextTimeText) views.nextTimeText->SetText("");
    if (views.showNextBtn) views.showNextBtn->node()->SetActive(true);
    SetActive(views.nextFrameUnknown, true);
  }
}

void Drop2048Controller::StartShowNextShine() {
  if (views.showNextBtn) ButtonShine::Play(views.showNextBtn->node(), kShowNextShine);
}

// --- saving -------------------------------------------------------------------------------------------

void Drop2048Controller::SaveGame() {
  // The values are read when the frame ends, not when SaveGame is called, so changes made later in
  // the same frame are included.
  engine::E().scheduler().EndOfFrame(this, [this] {
    DataDrop2048Utils::SaveBoardInfo(game_.Board());
    // Power 1 is written when there is no falling block or no drawn power. RestoreGame reads the
    // three values back as power, column and next power.
    DataDrop2048Utils::SaveNextInfo({currentBlock ? currentBlock->powerOf2 : 1, currentBlockDropCol,
                                     nextPower > 0 ? nextPower : 1});
    DataDrop2048Utils::SetCurrentScore(game_.Score());
    DataDrop2048Utils::SetPlaySeconds(playedTime);
    DataDrop2048Utils::SetReviveTimeAd(reviveTimeAd);
    DataDrop2048Utils::SetReviveTimeCoin(reviveTimeCoin);
    DataDrop2048Utils::SaveBlockStatsOfGame(game_.Stats());
    DataDrop2048Utils::FlushAllBlockStats();
  });
}

// --- pause and buttons ------------------------------------------------------------------------------

void Drop2048Controller::ShowPauseLayer() {
  Pause();
  SetActive(views.pauseLayer, true);
  if (engine::Label* label = views.tapToPlayText) {
    engine::Node* n = label->node();
    n->SetActive(true);
    // The pulse loops without end, so an earlier one is killed and the scale put back to 1;
    // repeated calls would otherwise start from a half-grown size.
    engine::Tweens::KillTarget(n);
    n->SetScale(1.f);
    engine::Tweens::Scale(n, TAP_PULSE_SCALE, TAP_PULSE_SECONDS).SetLoops(-1, engine::LoopType::Yoyo);
  }
}

void Drop2048Controller::OnClickPauseLayer() {
  if (engine::Label* label = views.tapToPlayText) {
    engine::Tweens::KillTarget(label->node());
    label->node()->SetActive(false);
  }
  SetActive(views.pauseLayer, false);
  // Update goes on from the height where the block stopped; nothing about the fall is reset.
  gamePaused = false;
}

void Drop2048Controller::OnClickOptions() {
  // Tested before Pause, so that a refused click does not pause a running game with no dialog to
  // close. The other dialog buttons below keep the same order.
  if (!CanUseButtons() || !views.dialogLayer) return;
  Pause();
  AudioManager::Instance().PlayDialogOpen();
  DialogOptions::Create(views.dialogLayer, this, DialogOptions::OPTIONS_DIALOG_NAME);
}

void Drop2048Controller::OnClickDailyTask() {
  if (!CanUseButtons() || !views.dialogLayer) return;
  Pause();
  AudioManager::Instance().PlayDialogOpen();
  DialogDailyTask::Create(views.dialogLayer, this, DAILY_DIALOG_NAME);
}

void Drop2048Controller::OnClickShowNext() {
  if (!CanUseButtons() || !views.dialogLayer) return;
  Pause();
  AudioManager::Instance().PlayDialogOpen();
  DialogNextBuff2048::Create(views.dialogLayer, this, SHOW_NEXT_DIALOG_NAME);
}

void Drop2048Controller::OnClickCollection() {
  if (!CanUseButtons() || !views.dialogLayer) return;
  Pause();
  AudioManager::Instance().PlayDialogOpen();
  DialogCollection2048::Create(views.dialogLayer, this);
}

bool Drop2048Controller::IsDialogOpen() const { return !OpenDialogNames().empty(); }

std::vector<std::string> Drop2048Controller::OpenDialogNames() const {
  std::vector<std::string> names;
  if (!views.dialogLayer) return names;
  // A destroyed child can still be in the list; counting it would make IsDialogOpen report a
  // dialog that has gone.
  for (const auto& child : views.dialogLayer->children())
    if (!child->destroyed()) names.push_back(child->name());
  return names;
}

// --- tutorial -------------------------------------------------------------------------------------------

void Drop2048Controller::ShowGuideHand(int col) {
  engine::Node* hand = views.guideHand;
  engine::Node* circle = views.guideCircle;
  if (!hand || !circle) return;
  engine::Tweens::KillTarget(hand);
  engine::Tweens::KillTarget(circle);
  const engine::Vec2 at = Drop2048Utils::GetBlockPos(GUIDE_HAND_ROW, col);
  for (engine::Node* n : {hand, circle}) {
    n->SetPosition(at);
    n->SetAlpha(1.f);
    n->SetColor(engine::Color::White());
    n->SetActive(true);
  }
  engine::Sequence& s = engine::Tweens::Sequence().SetTarget(hand);
  // Each loop begins with this reset, since the steps after it leave the hand and the circle
  // transparent and at other sizes.
  s.AppendCallback([hand, circle] {
    hand->SetScale(HAND_PRESS_SCALE);
    hand->SetAlpha(1.f);
    circle->SetScale(0.f);
    circle->SetAlpha(1.f);
  });
  s.Append(engine::Tweens::Scale(hand, HAND_REST_SCALE, HAND_PRESS_SECONDS));
  // Inserted at fixed times, so the circle spreads alongside the hand's own steps rather than
  // after them.
  s.Insert(CIRCLE_AT, engine::Tweens::Scale(circle, CIRCLE_SCALE, CIRCLE_GROW_SECONDS));
  s.Insert(CIRCLE_FADE_AT, engine::Tweens::Fade(circle, 0.f, CIRCLE_FADE_SECONDS));
  s.Append(engine::Tweens::Fade(hand, 0.f, HAND_FADE_SECONDS));
  s.AppendInterval(HAND_REST_SECONDS);
  s.SetLoops(-1, engine::LoopType::Restart);
  if (engine::Node* guide = views.guideColumn) {
    guide->SetPosition({Drop2048Utils::GetBlockPosX(col), 0.f});
    guide->SetScale(1.f);
    guide->SetActive(true);
  }
}

void Drop2048Controller::HideGuideHand() {
  for (engine::Node* n : {views.guideHand, views.guideCircle, views.guideColumn}) {
    if (!n) continue;
    // The endless sequence must stop first, or it would give the hand its size again. Scale zero
    // hides the nodes without switching them off, and ShowGuideHand sets the scales anew.
    engine::Tweens::KillTarget(n);
    n->SetScale(0.f);
  }
}

void Drop2048Controller::OpenGuideDone() {
  if (!views.dialogLayer) return;
  AudioManager::Instance().PlayMagic();
  DialogGuideDone2048::Create(views.dialogLayer, GUIDE_DONE_DIALOG_NAME)->SetGame(GameConfig::GAME_DROP_2048);
}

// --- no move left, revive, game over -------------------------------------------------------------------

void Drop2048Controller::OnNoMoveLeft() {
  // Marked before the revive choice: if the app is closed at that dialog, RestoreGame refuses the
  // finished game. OnRevived takes the mark back.
  DataDrop2048Utils::SetGameOver(true);
  DataDrop2048Utils::FlushAllBlockStats();
  // Revives by ad and by coin are counted together when deciding whether another is offered.
  if (!drop2048::IsReviveOffered(reviveTimeAd + reviveTimeCoin)) {
    OnGiveUp();
    return;
  }
  Pause();
  engine::Tweens::DelayedCall(this, REVIVE_DIALOG_DELAY, [this] { OpenReviveDialog(); });
}

void Drop2048Controller::OpenReviveDialog() {
  AudioManager::Instance().PlayNoMove();
  if (views.dialogLayer) DialogRevive2048::Create(views.dialogLayer, this)->OnShow(reviveTimeAd, reviveTimeCoin);
}

void Drop2048Controller::OnRevived(bool byCoin) {
  (byCoin ? reviveTimeCoin : reviveTimeAd) += 1;
  DataDrop2048Utils::SetReviveTimeCoin(reviveTimeCoin);
  DataDrop2048Utils::SetReviveTimeAd(reviveTimeAd);
  RefreshCoinAmount();
  AudioManager::Instance().PlayMagic();
  // The core clears its cells first and names the removed blocks by id; the views are then matched
  // to that list.
  for (const drop2048::DropEvent& e : game_.ClearReviveRows()) {
    const auto* removed = std::get_if<game2048::Removed>(&e);
    if (!removed) continue;
    NumberDrop* b = FindView(removed->block);
    if (!b) continue;
    // Cleared before the crush animation, so that lookups and the next round start no longer take
    // the view for a resting block.
    b->blockId = game2048::kNoBlock;
    if (views.crushLayer) b->node()->SetParent(views.crushLayer, true);
    b->ShineAndCrush();
  }
  DataDrop2048Utils::SetGameOver(false);
  Pause();
  // Both calls use the same delay, so the new block and the pause layer come up together and the
  // fall waits for a tap.
  NextRound(REVIVE_RESUME_DELAY);
  engine::Tweens::DelayedCall(this, REVIVE_RESUME_DELAY, [this] { ShowPauseLayer(); });
}

void Drop2048Controller::OnGiveUp() {
  if (views.messageDialog) views.messageDialog->ShowMessage(GAME_OVER_TEXT);
  AudioManager::Instance().PlayGameOver();
  DataDrop2048Utils::AddCompleteTime();
  Pause();
  AnalyticsManager::LevelDone(ANALYTICS_LEVEL);
  // The ad and the dialog run on separate delays, both counted from here; the dialog is not
  // chained to the ad.
  engine::Tweens::DelayedCall(this, GAME_OVER_AD_DELAY, [] { AdsManager::ShowInterstitial(); });
  engine::Tweens::DelayedCall(this, GAME_OVER_DIALOG_DELAY, [this] { OpenGameOverDialog(); });
}

void Drop2048Controller::OpenGameOverDialog() {
  if (!views.dialogLayer) return;
  Pause();
  DialogOver2048* dialog = DialogOver2048::Create(views.dialogLayer, this);
  dialog->OnShow(game_.Score(), DataDrop2048Utils::bestScore, game_.Stats());
  // The counter moves into the dialog so that it stays visible above it and the coins fly to it.
  if (views.coinItem) dialog->AdoptCoinItem(views.coinItem);
}

void Drop2048Controller::OpenScoreBonus(int power) {
  Pause();
  if (views.dialogLayer) DialogScoreBonus2048::Create(views.dialogLayer, this)->OnShow(power);
}

// --- IGameCallback ------------------------------------------------------------------------------------

void Drop2048Controller::OnDialogClosed() {
  // When one dialog was opened over another, the pause layer comes back only after the last of
  // them has closed.
  if (!IsDialogOpen()) ShowPauseLayer();
}

void Drop2048Controller::RefreshCoinAmount() {
  if (views.coinItem) views.coinItem->RefreshCoinCount();
}

void Drop2048Controller::RefreshDailyProgress() {
  const int n = DailyTaskUtils::GetReadyTaskCount();
  // With no ready task the badge is hidden and keeps its old text, unseen, until a count above 0
  // replaces it.
  SetActive(views.dailyBadge, n > 0);
  if (n > 0 && views.dailyBadgeText) views.dailyBadgeText->SetText(std::to_string(n));
}

void Drop2048Controller::OnRestart() { SceneController::GotoGameDrop2048(false); }

void Drop2048Controller::OnRefreshNextBuff(bool /*byCoin*/) {
  AudioManager::Instance().PlayMagic();
  RefreshCoinAmount();
  if (views.nextBlockEffect) {
    engine::Node* fx = views.nextBlockEffect;
    engine::Tweens::KillTarget(fx);
    fx->SetActive(true);
    fx->SetScale(0.f);
    fx->SetAlpha(1.f);
    engine::Sequence& s = engine::Tweens::Sequence().SetTarget(fx);
    // Growing and fading take half of PREVIEW_PAUSE_DELAY each, so the effect ends as the pause
    // layer appears.
    s.Append(engine::Tweens::Scale(fx, 1.f, PREVIEW_PAUSE_DELAY * 0.5f).SetEase(engine::Ease::OutBack));
    s.Append(engine::Tweens::Fade(fx, 0.f, PREVIEW_PAUSE_DELAY * 0.5f));
  }
  // The time left is read again from the store rather than added up here, and must be set before
  // the label and UpdatePreview use it.
  nextBuffTimeLeft = NextBuffStore::SecondsLeft();
  UpdateNextTimeText();
  if (views.showNextBtn) views.showNextBtn->node()->SetActive(false);
  SetActive(views.nextFrameUnknown, false);
  UpdatePreview();
  engine::Tweens::DelayedCall(this, PREVIEW_PAUSE_DELAY, [this] { ShowPauseLayer(); });
}

void Drop2048Controller::GiveCoinBonus(engine::Vec2 /*worldPos*/, int amount, bool showAdsOnComplete) {
  if (views.dialogLayer) DialogCoinBonus::Create(views.dialogLayer)->ShowBonus(this, amount, showAdsOnComplete);
}

engine::Node* Drop2048Controller::GetCoinItem() { return views.coinItem ? views.coinItem->node() : nullptr; }

void Drop2048Controller::AddCoinAmount(int amount) {
  if (views.coinItem) views.coinItem->AddLandedCoins(amount);
}

void Drop2048Controller::OnCoinBonusComplete(bool showAds) {
  if (showAds) AdsManager::ShowInterstitial();
  // Shown whether or not an ad was asked for, so a tap is needed before the block falls again.
  ShowPauseLayer();
}

// --- automation -----------------------------------------------------------------------------------------

nlohmann::json Drop2048Controller::AutomationStateJson() const {
  nlohmann::json board = nlohmann::json::array();
  game_.Board().Cells().ForEach(false, [&](const game2048::Coords& c, const game2048::Block& b) {
    // Entries are row, column, power: a block of power 3 in row 0, column 2 is written as [0, 2,
    // 3].
    board.push_back({c.row, c.col, b.power});
  });
  // Stays null between a landing and the next spawn, while score and board already hold the core's
  // settled result.
  nlohmann::json falling = nullptr;
  if (currentBlock) {
    falling = {{"power", currentBlock->powerOf2},
               {"col", currentBlockDropCol},
               {"y", currentBlock->node()->position().y},
               {"targetRow", currentBlockTargetRow}};
  }
  return {
      {"score", game_.Score()},
      {"best", bestScore},
      {"board", std::move(board)},
      {"falling", std::move(falling)},
      {"next", nextPower},
      {"speed", currentSpeed},
      {"gamePaused", gamePaused},
      {"guideMode", guideMode},
      {"guideCol", guideCol},
      {"previewLeft", nextBuffTimeLeft},
      {"reviveCount", reviveTimeAd + reviveTimeCoin},
      {"coins", UserData::coinAmount},
      {"dialogs", OpenDialogNames()},
  };
}
