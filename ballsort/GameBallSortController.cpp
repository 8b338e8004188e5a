/*
 * Runs one ball-sort board from loading a level to leaving its end screen. RestartLevel loads the
 * level, InitTubes builds the bottles, and OnInitComplete opens the board once they have arrived.
 * The player's touches and the hint playback meet in DoTouchBottle, which lifts and moves balls;
 * OnBottleComplete then decides whether the level is won and starts the end sequence, whose coin
 * bonus leads to the next level. A handful of flags read by CanOperate shut the board while
 * something else is going on. Delayed work compares a captured boardGeneration_ or hintRun_ with
 * the present one, so steps of a replaced board or hint do nothing.
 */
#include "ballsort/GameBallSortController.h"

#include <algorithm>

#include "ballsort/BallSc.h"
#include "ballsort/BallSortBars.h"
#include "ballsort/BottleLayout.h"
#include "ballsort/BottleSc.h"
#include "ballsort/DataBallUtils.h"
#include "ballsort/DialogHint.h"
#include "ballsort/LevelDoneView.h"
#include "ballsort/SortLevelConfig.h"
#include "ballsort/UtilsBall.h"
#include "dialogs/DialogCoinBonus.h"
#include "dialogs/DialogDailyTask.h"
#include "dialogs/DialogWatchAd.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "profile/DailyTaskUtils.h"
#include "profile/GameConfig.h"
#include "profile/UserData.h"
#include "profile/Utils.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "services/CommonUtils.h"
#include "shell/SceneController.h"
#include "ui/CoinItem.h"
#include "ui/LayoutUtils.h"
#include "ui/MessageDialog.h"

std::string GameBallSortController::GAME_NAME = GameConfig::GAME_BALL_SORT;
// Static, so it outlives the controller of one scene. OnClickSort sets it and RestartLevel hands
// it to the level loader.
bool GameBallSortController::sortMark = false;

namespace {

constexpr float kOpaque = 1.f;

// Scene views may be missing, so a null node is skipped here and callers need no check of their
// own.
void SetActive(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}

// Room for `count` bottles of `capacity` slots: values past them are never shown and go, new
// slots are empty.
void ResizeSlots(SortLevelInfo& info, int count) {
  // Bottle i owns the slots from i * capacity up to the next bottle's first. With capacity 4, 5
  // bottles need 20 slots and bottle 2 has slots 8 to 11. The lower bound of 0 keeps a negative
  // product from turning into a huge size_t.
  info.colorInfo.resize(static_cast<size_t>(std::max(0, count * info.capacity)), SortLevelInfo::EMPTY_SLOT);
}

}  // namespace

// --- scene ------------------------------------------------------------------------------------

void GameBallSortController::Awake() {
  GAME_NAME = GameConfig::GAME_BALL_SORT;
  FitSceneToScreen(node()->Root());
  UserData::InitUserData();
  DataBallUtils::InitUserData();
  moveHistory.clear();
  solutionStepsForHint.clear();
  // The board starts shut. canOperate opens at the end of the first board's appearance in
  // OnInitComplete; later restarts shut the board through initingLevel instead.
  canOperate = initingLevel = levelComplete = givingReward = showingHint = false;
  engine::E().events().Subscribe(this, engine::AppEvent::Resume, [this] { OnApplicationResume(); });
}

void GameBallSortController::Start() {
  // Must be read before StartNextLevel, because the intro moves this label away from its place.
  // Read after an intro had begun, the rest position would be wrong and the text would drift from
  // level to level.
  if (views.levelStartText) introRestPosition_ = views.levelStartText->node()->position();
  UpdateDarkMode(false);
  SetActive(views.bonusIcon, false);
  AdsManager::ShowBanner();
  StartNextLevel();
  RefreshCoinAmount();
}

void GameBallSortController::StartNextLevel() {
  // The level the router asked for (0: the player's current level), taken once.
  GameStartArgs& args = SceneController::START_ARGS;
  if (args.level > 0) {
    const int level = args.level;
    RestartLevel(level);
    args.level = 0;
  } else {
    RestartLevel(DataBallUtils::currentLevel);
  }
}

// Start, next level, restart, skip and sort come through here. The level is loaded before anything
// changes, so a refused level leaves the old board, history and flags as they were.
void GameBallSortController::RestartLevel(int level) {
  ContentResult<SortLevelInfo> loaded = SortLevelConfig::GetLevelInfo(level, sortMark);
  if (!loaded) {
    // Shipped levels are made by our own tools; a broken one is refused, not played.
    engine::Log(engine::LogLevel::Error, "Ball Sort: level %d cannot be played: %s", level, loaded.error().c_str());
    return;
  }

  SetBarsVisible(true);
  SetActive(views.hintSection, false);
  if (views.btnSkipLevel) views.btnSkipLevel->node()->SetActive(false);
  moveHistory.clear();
  levelComplete = false;
  SetActive(views.levelDoneLayer, false);

  levelInfo = std::move(loaded).value();
  // The layouts go up to MAX_LAID_OUT_BOTTLES bottles, which CanAddBottle never passes; a
  // stored count that would is played with as many as fit.
  const int extra = std::min(DataBallUtils::GetExtraBottle(levelInfo.level),
                             std::max(0, BottleLayout::MAX_LAID_OUT_BOTTLES - levelInfo.bottleCount));
  if (extra > 0) {
    // Bought extra bottles are empty bottles after the level's own.
    ResizeSlots(levelInfo, levelInfo.bottleCount);
    // The slots were first fitted to the level's own bottles, so no surplus value can land in a
    // bought one. With capacity 4, 5 own bottles and 1 extra, the list is set to 20 slots and then
    // grown to 24, where slots 20 to 23 are empty.
    levelInfo.bottleCount += extra;
    ResizeSlots(levelInfo, levelInfo.bottleCount);
  }

  showingHint = false;
  // Hint steps still waiting on a timer hold the old run number and stop when they compare it, so
  // an interrupted playback cannot touch the new board.
  ++hintRun_;
  solutionStepsForHint.clear();
  playTime = 0.f;
  initingLevel = true;
  guideMoveDone_ = false;
  leftEndScreen_ = false;
  // Levels below FIRST_NORMAL_LEVEL are played without the bars and without the level title; their
  // bottles are built at once instead of after the intro.
  const bool tutorial = levelInfo.level < FIRST_NORMAL_LEVEL;
  if (tutorial) SetBarsVisible(false);

  ClearAllTubes();
  ShowCursorStep(CURSOR_STEP_NONE);

  if (views.levelStartText) {
    engine::Node* text = views.levelStartText->node();
    // An intro left over from an earlier restart would go on writing position and alpha to the
    // same label.
    engine::Tweens::KillTarget(text);
    if (!tutorial) {
      const std::string prefix = levelInfo.challengeMode ? BONUS_LEVEL_TEXT_PREFIX : LEVEL_TEXT_PREFIX;
      views.levelStartText->SetText(prefix + std::to_string(levelInfo.level));
      SetActive(views.bonusIcon, levelInfo.challengeMode);
      const engine::Vec2 rest = introRestPosition_;
      text->SetPosition({rest.x, rest.y - INTRO_RISE});
      text->SetAlpha(0.f);
      // Taken after ClearAllTubes raised the number, so it stands for this restart. If another
      // restart comes during the intro, the numbers differ and this callback does not build a
      // second board.
      const unsigned generation = boardGeneration_;
      engine::Sequence& s = engine::Tweens::Sequence().SetTarget(text);
      s.Append(engine::Tweens::LocalMove(text, rest, INTRO_IN_DURATION));
      s.Join(engine::Tweens::Fade(text, 1.f, INTRO_IN_DURATION));
      s.AppendInterval(INTRO_HOLD);
      s.Append(engine::Tweens::LocalMove(text, {rest.x, rest.y + INTRO_RISE}, INTRO_OUT_DURATION));
      s.Join(engine::Tweens::Fade(text, 0.f, INTRO_OUT_DURATION));
      s.AppendCallback([this, generation] {
        if (generation == boardGeneration_) InitTubes();
      });
    } else {
      views.levelStartText->SetText("");
      text->SetAlpha(0.f);
      SetActive(views.bonusIcon, false);
      InitTubes();
    }
  } else {
    InitTubes();
  }

  UpdateLevelLabels();
  UpdateGoodsBtn();
  RefreshDailyProgress();
  AnalyticsManager::LevelStart(levelInfo.level);
}

BottleSc* GameBallSortController::CreateBottle(int index) {
  BottleSc* b = BottleSc::Create(views.bottleLayer, index, this);
  b->gameController = this;
  return b;
}

// Builds the board from levelInfo. Moves are not written back to its colorInfo, so calling this
// again in the middle of a level brings back the starting layout, which is how RestartAndShowHint
// rewinds. The bottle layer must exist; unlike many other views it is used without a null check.
void GameBallSortController::InitTubes() {
  ClearAllTubes();
  const unsigned generation = boardGeneration_;
  const int count = levelInfo.bottleCount;
  const int capacity = levelInfo.capacity;
  const bool dark = DataBallUtils::darkMode;

  for (int i = 0; i < count; ++i) {
    BottleSc* b = CreateBottle(i);
    std::vector<int32_t> slots(static_cast<size_t>(capacity), SortLevelInfo::EMPTY_SLOT);
    for (int k = 0; k < capacity; ++k) {
      // With capacity 4, slot 1 of bottle 2 reads colorInfo[9]. A list that is too short leaves
      // the remaining slots empty rather than reading past its end.
      const size_t at = static_cast<size_t>(i * capacity + k);
      if (at < levelInfo.colorInfo.size()) slots[static_cast<size_t>(k)] = levelInfo.colorInfo[at];
    }
    b->InitBottle(i, capacity, levelInfo.theme, slots, levelInfo.level);
    b->ShowShadow(!dark);
    bottles_.push_back(b);

    engine::Node* bn = b->node();
    const engine::Vec2 place = UtilsBall::GetBottlePos(capacity, i, count);
    // The bottle begins off its place and transparent, then slides and fades in. Bottle i waits i
    // staggers first, so they arrive one after another.
    bn->SetPosition({place.x, place.y + BOTTLE_APPEAR_DROP});
    bn->SetAlpha(0.f);
    engine::Sequence& s = engine::Tweens::Sequence().SetTarget(bn);
    s.AppendInterval(static_cast<float>(i) * BOTTLE_APPEAR_STAGGER);
    s.AppendCallback([] { AudioManager::Instance().PlayBottleShow(); });
    s.Append(engine::Tweens::LocalMove(bn, place, BOTTLE_APPEAR_DURATION));
    s.Join(engine::Tweens::Fade(bn, 1.f, BOTTLE_APPEAR_DURATION));
  }

  // The end arrangement scales this layer with a tween; one still running would overwrite the
  // scale set for the new board.
  engine::Tweens::KillTarget(views.bottleLayer);
  views.bottleLayer->SetScale(BottleLayout(count, capacity).scale);

  // Touches open after the last bottle has arrived, plus one frame. The generation is compared at
  // both stops, since a restart may fall into either wait, and opening the board then would let
  // the player touch bottles that are still appearing.
  engine::Tweens::DelayedCall(this, AppearDuration(count), [this, generation] {
    if (generation != boardGeneration_) return;
    engine::E().scheduler().NextFrame(this, [this, generation] {
      if (generation == boardGeneration_) OnInitComplete();
    });
  });
}

float GameBallSortController::AppearDuration(int count) {
  // The last bottle starts after count - 1 staggers and then needs one full appearance: 5 bottles
  // take 4 staggers plus one duration. With no bottles the maximum keeps the stagger part at 0
  // instead of below it.
  return static_cast<float>(std::max(count - 1, 0)) * BOTTLE_APPEAR_STAGGER + BOTTLE_APPEAR_DURATION;
}

void GameBallSortController::ClearAllTubes() {
  for (BottleSc* b : bottles_) b->node()->Destroy();
  bottles_.clear();
  // The selection is a plain pointer into the bottles just destroyed, so it has to go together
  // with them.
  currentBottle = nullptr;
  // The history names the bottles that are gone.
  moveHistory.clear();
  // Makes pending callbacks of the old board see a different number and return. InitTubes calls
  // this method too, so code that captures the generation must do so after the call.
  ++boardGeneration_;
}

void GameBallSortController::OnInitComplete() {
  canOperate = true;
  initingLevel = false;
  ShowGuide();
}

void GameBallSortController::ShowGuide() {
  const int level = levelInfo.level;
  if (level == GUIDE_LEVEL_1 || level == GUIDE_LEVEL_2) {
    // The fade belongs to a hidden panel. When a guide level is restarted with the panel already
    // up, the texts are set again without a flicker.
    if (views.guidePanel && !views.guidePanel->active()) {
      views.guidePanel->SetActive(true);
      engine::Tweens::KillTarget(views.guidePanel);
      views.guidePanel->SetAlpha(0.f);
      engine::Tweens::Fade(views.guidePanel, 1.f, GUIDE_FADE_IN);
    }
    if (views.guideTitle) views.guideTitle->SetText(level == GUIDE_LEVEL_1 ? GUIDE_TITLE_1 : GUIDE_TITLE_2);
    if (views.guideDesc) views.guideDesc->SetText(level == GUIDE_LEVEL_1 ? GUIDE_DESC_1 : GUIDE_DESC_2);
    ShowCursorStep(level == GUIDE_LEVEL_1 ? CURSOR_STEP_SOURCE : CURSOR_STEP_NONE);
    return;
  }
  if (views.guideTitle) views.guideTitle->SetText("");
  if (views.guideDesc) views.guideDesc->SetText("");
  SetActive(views.guidePanel, false);
  ShowCursorStep(CURSOR_STEP_NONE);
}

void GameBallSortController::ShowCursorStep(int step) {
  // CURSOR_STEP_NONE and a bottle that is not on the board both end with the hand hidden. The
  // bottle's position is read once, at this call, so the hand must be placed after the bottles
  // have reached their places; ShowGuide does so from OnInitComplete.
  cursorStep_ = step;
  if (!views.guideCursor) return;
  engine::Tweens::KillTarget(views.guideCursor);
  BottleSc* bottle = nullptr;
  if (step == CURSOR_STEP_SOURCE) bottle = GetBottleByPos(GUIDE_SOURCE_BOTTLE);
  if (step == CURSOR_STEP_TARGET) bottle = GetBottleByPos(GUIDE_TARGET_BOTTLE);
  if (!bottle) {
    // The hand stops and leaves the screen with its loop.
    views.guideCursor->SetAlpha(0.f);
    views.guideCursor->SetActive(false);
    return;
  }
  engine::Node* hand = views.guideCursor;
  const engine::Vec2 at = bottle->node()->WorldPosition();
  hand->SetActive(true);
  hand->SetWorldPosition({at.x + CURSOR_OFFSET_X, at.y + CURSOR_OFFSET_Y});
  hand->SetAlpha(0.f);
  hand->SetRotation(0.f);
  engine::Sequence& s = engine::Tweens::Sequence().SetTarget(hand).SetLoops(-1);
  // Each pass ends with the hand turned but faded out. Turning it back at the start of the next
  // pass therefore happens while it cannot be seen.
  s.AppendCallback([hand] { hand->SetRotation(0.f); });
  s.Append(engine::Tweens::Fade(hand, 1.f, CURSOR_FADE_IN));
  s.Append(engine::Tweens::Rotate(hand, CURSOR_TURN_DEGREES, CURSOR_TURN_DURATION));
  s.AppendInterval(CURSOR_HOLD);
  s.Append(engine::Tweens::Fade(hand, 0.f, CURSOR_FADE_OUT));
  s.AppendInterval(CURSOR_REST);
}

bool GameBallSortController::CanOperate() const {
  // The gate for the player's input. initingLevel covers the time from a restart until the bottles
  // stand, givingReward a reward being applied, levelComplete the end sequence, and showingHint
  // the playback and its Continue button. One flag is enough to shut the board, so code that
  // raises one must also see to it that it falls.
  return canOperate && !givingReward && !initingLevel && !levelComplete && !showingHint;
}

bool GameBallSortController::HasMovingBalls() const {
  return std::any_of(bottles_.begin(), bottles_.end(), [](const BottleSc* b) { return b->HasBallMovingIn(); });
}

BottleSc* GameBallSortController::GetBottleByPos(int pos) const {
  for (BottleSc* b : bottles_)
    if (b->bottleIndex == pos) return b;
  return nullptr;
}

// --- touches ----------------------------------------------------------------------------------

void GameBallSortController::OnTouchBottle(BottleSc* bottle) {
  if (!CanOperate()) return;
  DoTouchBottle(bottle, 0.f);
}

// Does not ask CanOperate, because the hint playback comes this way while showingHint is set.
// Touches from the player are checked in OnTouchBottle.
void GameBallSortController::DoTouchBottle(BottleSc* bottle, float delay) {
  if (!bottle) return;
  if (delay > 0.f) {
    // The bottle may be destroyed during the delay, by a restart for example. The weak reference
    // then yields null and the touch is dropped.
    engine::WeakRef<BottleSc> target(bottle);
    engine::Tweens::DelayedCall(this, delay, [this, target] {
      if (BottleSc* b = target.get()) DoTouchBottle(b, 0.f);
    });
    return;
  }
  if (levelInfo.level == GUIDE_LEVEL_1)
    TouchGuideLevel(bottle);
  else
    TouchNormal(bottle);
}

void GameBallSortController::TouchNormal(BottleSc* bottle) {
  if (!currentBottle) {
    // With nothing lifted, a touch can only lift. A finished bottle, an empty one, and one with a
    // ball still flying in refuse, and the selection stays empty.
    if (bottle->IsBottleComplete() || bottle->IsBottleEmpty() || bottle->HasBallMovingIn()) return;
    currentBottle = bottle;
    bottle->OnSelected();
    return;
  }
  if (currentBottle != bottle) {
    BottleSc* source = currentBottle;
    // A bottle that accepts the lifted colour receives the ball. One that refuses takes over the
    // lift instead: the old source puts its ball down, currentBottle becomes the touched bottle,
    // and the next touch starts from there.
    if (bottle->IsColorAccepted(source->GetTopColor())) {
      BallSc* ball = source->GetTopBall();
      if (!ball) return;
      bottle->MoveBallToTop(ball);
      // Undo reads these entries from the back. The ball is kept with both bottles, so the same
      // ball object can be sent home.
      moveHistory.push_back({source, bottle, ball});
      bottle->node()->SetAsLastSibling();
      // The flag is cleared directly rather than through OnUnSelected, because the lifted ball has
      // left for the target and there is none to put back.
      source->IsSelected = false;
      currentBottle = nullptr;
      return;
    }
    // A bottle whose top ball is still flying in cannot lift it: the touch is ignored, as
    // it is when nothing is selected.
    if (bottle->IsBottleEmpty() || bottle->IsBottleComplete() || bottle->HasBallMovingIn()) return;
    bottle->OnSelected();
    source->OnUnSelected(false, true);
    currentBottle = bottle;
    return;
  }
  // A second touch on the selected bottle puts its ball down and leaves nothing selected. No move
  // is recorded.
  if (bottle->IsSelected) {
    currentBottle = nullptr;
    bottle->OnUnSelected(true, true);
  }
}

void GameBallSortController::TouchGuideLevel(BottleSc* bottle) {
  // One scripted move: bottle 1's top ball into bottle 0. Anything else, and every touch after
  // the move, is ignored (bottle 0 has room for exactly that ball).
  if (guideMoveDone_) return;
  if (!currentBottle) {
    if (bottle->bottleIndex != GUIDE_SOURCE_BOTTLE || !bottle->CanBeSource()) return;
    currentBottle = bottle;
    bottle->OnSelected();
    ShowCursorStep(CURSOR_STEP_TARGET);
    return;
  }
  if (currentBottle->bottleIndex != GUIDE_SOURCE_BOTTLE || bottle->bottleIndex != GUIDE_TARGET_BOTTLE) return;
  if (bottle->IsBottleFull()) return;
  BallSc* ball = currentBottle->GetTopBall();
  if (!ball) return;
  // Unlike TouchNormal, the scripted move makes no history entry, so there is nothing to undo on
  // this level.
  bottle->MoveBallToTop(ball);
  bottle->node()->SetAsLastSibling();
  currentBottle->IsSelected = false;
  currentBottle = nullptr;
  guideMoveDone_ = true;
  ShowCursorStep(CURSOR_STEP_NONE);
}

// --- called by the bottles --------------------------------------------------------------------

void GameBallSortController::OnBallMoveComplete() { UpdateGoodsBtn(); }

void GameBallSortController::OnBottleComplete(BottleSc* /*bottle*/) {
  // A level is finished once. Without this return, a further report from a bottle would count the
  // level again for progress, analytics and the daily task.
  if (levelComplete) return;
  for (const BottleSc* b : bottles_) {
    // The level is won when no bottle is left that holds balls and is not complete. With 3
    // complete and 2 empty bottles the loop runs through; one half-sorted bottle ends it with a
    // vibration and play goes on.
    if (!b->IsBottleEmpty() && !b->IsBottleComplete()) {
      CommonUtils::VibrateMedium();
      return;
    }
  }

  levelComplete = true;
  if (views.btnSkipLevel) views.btnSkipLevel->node()->SetActive(false);
  SetBarsVisible(false);
  const int level = levelInfo.level;
  DataBallUtils::OnLevelComplete(level);
  AnalyticsManager::LevelDone(level);
  CommonUtils::VibrateMedium();
  if (level < FIRST_NORMAL_LEVEL) SetActive(views.guidePanel, false);
  DailyTaskUtils::AddDailyLevelComplete();

  float waitTime = LEVEL1_END_WAIT;
  // The first guide level keeps its bars hidden and has its own wait. Other levels show the bars
  // again until the end screen hides them.
  if (level != GUIDE_LEVEL_1) {
    SetBarsVisible(true);
    waitTime = LEVEL_END_WAIT;
  }
  ShowLevelDoneDialog(waitTime);
}

// --- the level end ----------------------------------------------------------------------------

void GameBallSortController::ShowLevelDoneDialog(float waitTime) {
  std::vector<BottleSc*> complete;
  for (BottleSc* b : bottles_) {
    if (b->IsBottleComplete())
      complete.push_back(b);
    else
      b->node()->Destroy();
  }
  // The history may still name bottles destroyed above. levelComplete keeps undo shut until
  // RestartLevel has emptied the history, so those pointers are not followed.
  bottles_ = complete;
  const unsigned generation = boardGeneration_;
  engine::E().scheduler().NextFrame(this, [this, waitTime, generation] {
    if (generation == boardGeneration_) ArrangeCompleteBottles(waitTime, generation);
  });
}

void GameBallSortController::ArrangeCompleteBottles(float waitTime, unsigned generation) {
  const int count = static_cast<int>(bottles_.size());
  const int capacity = levelInfo.capacity;
  // The layout is worked out for the bottles that remain, not for the level. If 5 of 7 bottles are
  // complete, they are arranged as a board of 5.
  const BottleLayout layout(count, capacity);
  const float scale = layout.row == 1 ? END_ONE_ROW_SCALE : layout.scale * END_TWO_ROW_SCALE_SHARE;
  engine::Tweens::KillTarget(views.bottleLayer);
  engine::Tweens::Scale(views.bottleLayer, scale, END_ARRANGE_DURATION);
  for (int k = 0; k < count; ++k) {
    engine::Node* bn = bottles_[static_cast<size_t>(k)]->node();
    // The place comes from the position k in the shortened list, not from bottleIndex. Using the
    // old index would leave gaps where the removed bottles stood.
    const engine::Vec2 p = UtilsBall::GetBottlePos(capacity, k, count);
    engine::Tweens::LocalMove(bn, {p.x, p.y + END_BOTTLE_RAISE}, END_ARRANGE_DURATION);
  }
  // The delay starts together with the arranging tweens, so their duration is added for the whole
  // of waitTime to pass with the bottles at rest.
  engine::Tweens::DelayedCall(this, waitTime + END_ARRANGE_DURATION, [this, generation] {
    if (generation != boardGeneration_) return;
    if (levelInfo.level == GUIDE_LEVEL_1) {
      // The first tutorial level goes straight on: no end screen, no coins.
      RestartLevel(DataBallUtils::currentLevel);
    } else {
      ShowLevelDoneScreen();
    }
  });
}

void GameBallSortController::ShowLevelDoneScreen() {
  SetBarsVisible(false);
  if (views.btnSkipLevel) views.btnSkipLevel->node()->SetActive(false);
  CommonUtils::VibrateLong();
  AudioManager::Instance().PlayLevelComplete();
  leftEndScreen_ = false;
  if (!views.levelDoneLayer) return;
  views.levelDoneLayer->SetActive(true);
  if (engine::Node* header = views.levelDoneLayer->FindChild(LevelDoneView::HEADER_NAME)) {
    // The same layer serves one level end after another. Old tweens are killed and the start pose
    // is set again, or the second showing would begin where the first one ended.
    engine::Tweens::KillTarget(header);
    header->SetPosition({0.f, END_HEADER_START_Y});
    engine::Tweens::LocalMove(header, {0.f, END_HEADER_Y}, END_HEADER_DURATION).SetEase(engine::Ease::OutBack);
  }
  if (engine::Node* gems = views.levelDoneLayer->FindChild(LevelDoneView::GEM_SECTION_NAME)) {
    engine::Tweens::KillTarget(gems);
    // Set to 0 before the delayed tween is made, so the reward stays out of sight during
    // END_REWARD_DELAY instead of showing at full size and then popping.
    gems->SetScale(0.f);
    engine::Tweens::Scale(gems, 1.f, END_REWARD_POP).SetEase(engine::Ease::OutBack).SetDelay(END_REWARD_DELAY);
  }
  if (engine::Node* amount = views.levelDoneLayer->FindPath(std::string(LevelDoneView::GEM_SECTION_NAME) + "/" + LevelDoneView::AMOUNT_TEXT_NAME))
    if (auto* label = amount->GetComponent<engine::Label>())
      label->SetText(REWARD_TEXT_PREFIX + std::to_string(UtilsBall::LEVEL_COIN_REWARD));
  LevelDoneView::RestartEffects(views.levelDoneLayer->FindChild(LevelDoneView::EFFECT1_NAME));
  LevelDoneView::RestartEffects(views.levelDoneLayer->FindChild(LevelDoneView::EFFECT2_NAME));
  if (engine::Node* buttons = views.levelDoneLayer->FindChild(LevelDoneView::BUTTON_SECTION_NAME)) {
    engine::Tweens::KillTarget(buttons);
    buttons->SetAlpha(0.f);
    engine::Tweens::Fade(buttons, 1.f, END_BUTTONS_FADE).SetDelay(END_BUTTONS_DELAY);
  }
}

void GameBallSortController::OnClickNextLevel() {
  // One way off each end screen: a second press (or Home after Next) pays nothing more.
  if (!levelComplete || leftEndScreen_) return;
  leftEndScreen_ = true;
  SetActive(views.levelDoneLayer, false);
  SetBarsVisible(true);
  AudioManager::Instance().PlayClick();
  // The next level does not start here. The reward goes to the bonus dialog with this controller
  // as its callback, and OnCoinBonusComplete loads the level, relying on levelComplete still being
  // set.
  GiveCoinBonus({0.f, 0.f}, UtilsBall::LEVEL_COIN_REWARD, false);
}

void GameBallSortController::OnClickHome() {
  if (!levelComplete || leftEndScreen_) return;
  leftEndScreen_ = true;
  // Leaving for the index scene skips the bonus dialog, so the same reward is added directly,
  // before the scene changes.
  UserData::AddCoin(UtilsBall::LEVEL_COIN_REWARD);
  AudioManager::Instance().PlayClick();
  SceneController::GotoIndexScene();
}

void GameBallSortController::OnClickShare() { CommonUtils::ShareGame(); }

// --- screen buttons and aids ------------------------------------------------------------------

void GameBallSortController::OnClickOptions() {
  if (!CanOpenMenuDialog() || !optionsDialogTemplate) return;
  AudioManager::Instance().PlayClick();
  if (engine::Node* dialog = optionsDialogTemplate(views.dialogLayer, *this)) dialog->SetName(OPTION_DIALOG_NAME);
}

void GameBallSortController::OnPlayLevel(int level) { RestartLevel(level); }

bool GameBallSortController::CanOpenMenuDialog() const {
  // Menus need an open board, a level past the tutorial and a layer to stand on. Balls in flight
  // do not matter here, while the aids behind CanUseAid wait for them.
  return CanOperate() && levelInfo.level >= FIRST_NORMAL_LEVEL && views.dialogLayer;
}

void GameBallSortController::OnClickLevels() {
  if (!CanOpenMenuDialog() || !levelListDialogTemplate) return;
  AudioManager::Instance().PlayClick();
  if (engine::Node* dialog = levelListDialogTemplate(views.dialogLayer, *this)) dialog->SetName(LEVEL_DIALOG_NAME);
}

void GameBallSortController::OnClickThemes() {
  if (!CanOpenMenuDialog() || !themesDialogTemplate) return;
  AudioManager::Instance().PlayClick();
  if (engine::Node* dialog = themesDialogTemplate(views.dialogLayer, *this)) dialog->SetName(THEME_DIALOG_NAME);
}

void GameBallSortController::OnClickDailyTask() {
  if (!CanOpenMenuDialog()) return;
  AudioManager::Instance().PlayDialogOpen();
  DialogDailyTask::Create(views.dialogLayer, this, DialogDailyTask::NODE_NAME);
}

void GameBallSortController::OnApplicationResume() {
  // Coming back to the app brings up the options as a pause. OnClickOptions makes its own checks,
  // so nothing opens during an intro, a hint or a tutorial level.
  if (!levelComplete && !IsDialogOpen()) OnClickOptions();
}

bool GameBallSortController::IsDialogOpen() const {
  if (!views.dialogLayer) return false;
  // A destroyed dialog can still be listed among the children, so it is passed over; otherwise a
  // dialog just closed would count as open.
  for (const auto& child : views.dialogLayer->children())
    if (!child->destroyed()) return true;
  return false;
}

void GameBallSortController::OnClickDayMode() {
  DataBallUtils::SetDarkMode(false);
  UpdateDarkMode(true);
}

void GameBallSortController::OnClickDarkMode() {
  DataBallUtils::SetDarkMode(true);
  UpdateDarkMode(true);
}

void GameBallSortController::ApplyLookColor(engine::Label* label, uint32_t hex, float duration) {
  if (!label) return;
  // The colour tween carries the label as its id and is stopped by it. Switching the look twice in
  // quick succession thus leaves one tween on the colour, and other tweens of the label's node,
  // such as a fade, keep running.
  engine::Tweens::Kill(label);
  const engine::Color to = Utils::Hex2RgbColor(hex, kOpaque);
  if (duration <= 0.f) {
    label->SetColor(to);
    return;
  }
  engine::Tweens::To([label] { return label->color(); }, [label](engine::Color c) { label->SetColor(c); }, to,
                     duration)
      .SetId(label)
      .SetTarget(label->node())
      .OnComplete([label, to] { label->SetColor(to); });
}

void GameBallSortController::UpdateDarkMode(bool animation) {
  const float duration = animation ? DARK_MODE_DURATION : 0.f;
  const bool dark = DataBallUtils::darkMode;
  if (views.backgroundWhite) {
    engine::Tweens::KillTarget(views.backgroundWhite);
    views.backgroundWhite->SetActive(true);
    // Day and night differ by the opacity of one white layer: 1 by day, 0 by night. The node stays
    // active at 0 as well, so that it can be seen fading in both directions.
    const float alpha = dark ? 0.f : 1.f;
    if (duration > 0.f)
      engine::Tweens::Fade(views.backgroundWhite, alpha, duration);
    else
      views.backgroundWhite->SetAlpha(alpha);
  }
  const uint32_t textColor = dark ? NIGHT_TEXT_COLOR : DAY_TEXT_COLOR;
  ApplyLookColor(views.textLevel, textColor, duration);
  ApplyLookColor(views.textLevelLabel, textColor, duration);
  for (engine::Label* label : views.lookLabels) ApplyLookColor(label, textColor, duration);
  if (views.btnDarkMode) views.btnDarkMode->node()->SetActive(!dark);
  if (views.btnDayMode) views.btnDayMode->node()->SetActive(dark);
  for (BottleSc* b : bottles_) {
    b->ShowShadow(!dark);
    b->UpdateDayNightMode();
  }
}

void GameBallSortController::UpdateBallTheme() {
  for (BottleSc* b : bottles_) b->UpdateBallTheme();
}

void GameBallSortController::UpdateColorBlindMode() {
  for (BottleSc* b : bottles_) b->UpdateColorBlindMode();
}

void GameBallSortController::UpdateGoodsBtn() {
  // TouchNormal does not refresh the buttons after recording a move. OnBallMoveComplete does, so
  // undo lights up when the ball has landed, which is also when CanUseAid starts to allow it.
  BallSortBars::SetEnabled(views.btnUndo, !moveHistory.empty());
  BallSortBars::SetEnabled(views.btnAddTube, CanAddBottle());
  BallSortBars::ShowGoodsStock(views.btnAddTube, DataBallUtils::GetGoodsAmount(BallGoodsType::ADD_TUBE));
  BallSortBars::ShowGoodsStock(views.btnHint, DataBallUtils::GetGoodsAmount(BallGoodsType::HINT));
}

bool GameBallSortController::CanAddBottle() const {
  // One bought bottle per level, and never more bottles than the layouts arrange (a level
  // ships with at most one fewer).
  if (levelInfo.bottleCount >= BottleLayout::MAX_LAID_OUT_BOTTLES) return false;
  // The level is loaded afresh because levelInfo.bottleCount already includes a bought bottle. A
  // level with 5 of its own allows one more while 5 are on the board (5 >= 5) and refuses at 6 (5
  // >= 6 fails). A level that cannot be loaded refuses too.
  const ContentResult<SortLevelInfo> own = SortLevelConfig::GetLevelInfo(levelInfo.level, false);
  return own && own->bottleCount >= levelInfo.bottleCount;
}

void GameBallSortController::AddOneBottle() {
  // Shuts the board until the callback at the end of the sequence below, when the new bottle
  // stands in its place.
  givingReward = true;
  AudioManager::Instance().PlayMagic();
  const int capacity = levelInfo.capacity;
  ResizeSlots(levelInfo, levelInfo.bottleCount);
  // The count and the slots in levelInfo grow along with the board. A later InitTubes, as at the
  // start of a hint, therefore builds the added bottle again.
  levelInfo.bottleCount += 1;
  ResizeSlots(levelInfo, levelInfo.bottleCount);
  DataBallUtils::OnAddBottle(levelInfo.level);

  const int count = levelInfo.bottleCount;
  engine::Tweens::KillTarget(views.bottleLayer);
  views.bottleLayer->SetScale(BottleLayout(count, capacity).scale);
  for (BottleSc* b : bottles_)
    engine::Tweens::LocalMove(b->node(), UtilsBall::GetBottlePos(capacity, b->bottleIndex, count),
                              ADD_BOTTLE_MOVE_DURATION);

  const int index = count - 1;
  BottleSc* added = CreateBottle(index);
  added->InitBottle(index, capacity, levelInfo.theme, levelInfo.level);
  added->ShowShadow(!DataBallUtils::darkMode);
  bottles_.push_back(added);
  engine::Node* bn = added->node();
  const engine::Vec2 place = UtilsBall::GetBottlePos(capacity, index, count);
  bn->SetPosition({place.x, place.y + BOTTLE_APPEAR_DROP});
  bn->SetAlpha(0.f);
  engine::Sequence& s = engine::Tweens::Sequence().SetTarget(bn);
  s.AppendInterval(ADD_BOTTLE_WAIT);
  s.Append(engine::Tweens::LocalMove(bn, place, ADD_BOTTLE_APPEAR_DURATION));
  s.Join(engine::Tweens::Fade(bn, 1.f, ADD_BOTTLE_APPEAR_DURATION));
  // Inserted at a fixed time, not appended, so the sound plays as the bottle starts to move in;
  // appended, it would come after the movement.
  s.InsertCallback(ADD_BOTTLE_WAIT, [] { AudioManager::Instance().PlayBottleShow(); });
  s.AppendCallback([this] {
    UpdateGoodsBtn();
    givingReward = false;
  });
}

// Stricter than the touch gate: touches may go on while a ball flies, but an aid waits until it
// has landed. Undo, for one, takes back the newest move and would otherwise grab a ball still on
// its way.
bool GameBallSortController::CanUseAid() const { return CanOperate() && !HasMovingBalls(); }

void GameBallSortController::OnClickUndo() {
  if (!CanUseAid() || moveHistory.empty()) return;
  // The history was checked first, so no coins are spent when there is nothing to take back. When
  // the payment is refused, the move stays and the video dialog is offered.
  if (!UserData::UseCoin(UtilsBall::UNDO_PRICE)) {
    AudioManager::Instance().PlayDialogOpen();
    ShowWatchAdDialog();
    return;
  }
  AudioManager::Instance().PlayClick();
  if (currentBottle) {
    // The lifted ball drops back at once; the undone ball is the one that moves.
    currentBottle->OnUnSelected(false, false);
    currentBottle = nullptr;
  }
  // A copy, not a reference, because pop_back destroys the entry.
  const MoveAction move = moveHistory.back();
  moveHistory.pop_back();
  if (move.sourceBottle && move.targetBottle && move.ballMoved) {
    move.sourceBottle->node()->SetAsLastSibling();
    // Moves the ball back without the colour rule and without a new history entry, so repeated
    // undos walk backwards through the moves instead of swapping the last one to and fro.
    move.sourceBottle->MoveBallToTop(move.ballMoved);
    // The target may have been complete with this ball and has to judge its state again now that
    // the ball has left.
    move.targetBottle->RefreshCompleteState();
  }
  UpdateGoodsBtn();
  RefreshCoinAmount();
}

void GameBallSortController::OnClickAddBottle() {
  if (!CanUseAid()) return;
  if (!CanAddBottle()) {
    BallSortBars::SetEnabled(views.btnAddTube, false);
    return;
  }
  if (DataBallUtils::GetGoodsAmount(BallGoodsType::ADD_TUBE) <= 0) {
    if (!AdsManager::IsRewardedAdReady()) {
      ShowMessage(ADS_NOT_READY);
      return;
    }
    // Has to be set before the video is shown, since OnAdClosed gets no argument and reads this
    // field to know what to give.
    rvRewardType = RVRewardType::ADD_BOTTLE;
    AdsManager::ShowRewardedAd(this);
    return;
  }
  DataBallUtils::OnUseGoods(BallGoodsType::ADD_TUBE);
  givingReward = true;
  AddOneBottle();
}

void GameBallSortController::OnClickSkip() {
  if (!CanUseAid()) return;
  if (!AdsManager::IsRewardedAdReady()) {
    ShowMessage(ADS_NOT_READY);
    return;
  }
  rvRewardType = RVRewardType::SKIP_LEVEL;
  AdsManager::ShowRewardedAd(this);
}

void GameBallSortController::OnClickSkipTest() {
  if (!CanUseAid()) return;
  // Takes the same reward path as OnClickSkip without showing a video.
  rvRewardType = RVRewardType::SKIP_LEVEL;
  OnAdClosed();
}

void GameBallSortController::OnClickSort() {
  sortMark = true;
  RestartLevel(levelInfo.level);
}

void GameBallSortController::OnClickHint() {
  if (!CanUseAid()) return;
  // Only the length matters here: the playback reads the solution again when it starts, and
  // until then there are no moves to show. A solution that cannot be read is no hint (the
  // reason is in the log).
  const ContentResult<std::vector<MoveDef>> solution = SortLevelConfig::GetLevelSolution(levelInfo.level);
  // The size is read only after the result is known to hold a solution; the order of the two tests
  // matters.
  if (!solution || static_cast<int>(solution->size()) < HINT_MIN_MOVES) {
    ShowMessage(NO_HINT);
    return;
  }
  if (!views.dialogLayer) return;
  DialogHint::Create(views.dialogLayer, this)->level = levelInfo.level;
}

void GameBallSortController::OnClickRestart() {
  if (!CanUseAid()) return;
  AnalyticsManager::LevelFailed(levelInfo.level);
  AudioManager::Instance().PlayClick();
  AdsManager::ShowInterstitial();
  RestartLevel(levelInfo.level);
}

void GameBallSortController::OnClickCoinItem() {
  AudioManager::Instance().PlayDialogOpen();
  ShowWatchAdDialog();
}

void GameBallSortController::ShowWatchAdDialog() {
  if (views.dialogLayer) DialogWatchAd::Create(views.dialogLayer)->OnShow(this);
}

// --- the hint playback ------------------------------------------------------------------------

void GameBallSortController::ShowLevelHint() { RestartAndShowHint(0); }

void GameBallSortController::RestartAndShowHint(int startStep) {
  showingHint = true;
  // The playback's timers carry this number. Raising it also ends an earlier playback that is
  // still waiting for its next step.
  const unsigned run = ++hintRun_;
  SetBarsVisible(false);
  SetActive(views.hintSection, true);
  if (views.btnContinue) views.btnContinue->node()->SetActive(false);
  SetActive(views.hintProgressTrack, true);
  if (views.hintSteps) views.hintSteps->node()->SetActive(true);
  ShowHintProgress(startStep);
  if (views.hintProgress) {
    engine::Tweens::Kill(views.hintProgress);
    views.hintProgress->SetFillAmount(static_cast<float>(startStep) / HINT_MOVES);
  }
  // A bottle lifted before the hint was asked for would take the first touch of the playback
  // as its destination.
  if (currentBottle) {
    currentBottle->OnUnSelected(false, false);
    currentBottle = nullptr;
  }

  float wait = HINT_START_WAIT;
  // An empty history means that no recorded move is left standing, so the board already shows the
  // start and is not rebuilt. Otherwise the wait grows by the time the new bottles need to appear,
  // because the first touch must find them in place.
  if (!moveHistory.empty()) {
    // Back to the level's start, extra bottles included, appearing as at a level start.
    InitTubes();
    wait += AppearDuration(levelInfo.bottleCount);
  }
  engine::Tweens::DelayedCall(this, wait, [this, run, startStep] { BeginHintMoves(run, startStep); });
}

void GameBallSortController::BeginHintMoves(unsigned run, int startStep) {
  if (run != hintRun_) return;
  ContentResult<std::vector<MoveDef>> solution = SortLevelConfig::GetLevelSolution(levelInfo.level);
  std::vector<MoveDef> moves = solution ? std::move(solution).value() : std::vector<MoveDef>{};
  // Both ends of the range are held inside the solution. If HINT_MOVES were 10, a solution of 7
  // moves begun at step 0 would play moves 0 to 6; begun at step 8, first would be cut from 8 to 7
  // and the range would be empty. An unreadable solution also gives an empty list, and the
  // playback goes straight to its end.
  const size_t first = static_cast<size_t>(std::clamp(startStep, 0, HINT_MOVES));
  const size_t last = std::min(moves.size(), static_cast<size_t>(HINT_MOVES));
  solutionStepsForHint.assign(moves.begin() + static_cast<std::ptrdiff_t>(std::min(first, last)),
                              moves.begin() + static_cast<std::ptrdiff_t>(last));
  // Matches no bottle index, so the first move does not wait for an earlier ball to settle.
  hintPrevious_ = -1;
  hintStep_ = static_cast<int>(first);
  PlayNextHintMove(run);
}

void GameBallSortController::PlayNextHintMove(unsigned run) {
  if (run != hintRun_) return;
  if (solutionStepsForHint.empty()) {
    engine::Tweens::DelayedCall(this, HINT_END_WAIT, [this, run] { FinishHintMoves(run); });
    return;
  }
  const MoveDef move = solutionStepsForHint.front();
  solutionStepsForHint.erase(solutionStepsForHint.begin());
  const int step = ++hintStep_;
  const auto play = [this, run, move, step] {
    if (run != hintRun_) return;
    // The real touch rule, so the moves are real moves and enter the history.
    DoTouchBottle(GetBottleByPos(move.sourceIndex), 0.f);
    // The source is touched at once and lifts its ball; the delay lets that lift be seen before
    // the second touch sends the ball off.
    DoTouchBottle(GetBottleByPos(move.destIndex), HINT_DEST_TOUCH_DELAY);
    ShowHintProgress(step);
    if (views.hintProgress) {
      engine::Tweens::Kill(views.hintProgress);
      engine::Image* bar = views.hintProgress;
      engine::Tweens::To([bar] { return bar->fillAmount(); }, [bar](float v) { bar->SetFillAmount(v); },
                         static_cast<float>(step) / HINT_MOVES, HINT_PROGRESS_DURATION)
          .SetId(bar)
          .SetTarget(bar->node());
    }
    // Remembered for the next move. After 0 to 2, a move from 2 to 1 starts from the bottle just
    // filled and gets the extra wait, while a move from 3 to 1 plays immediately.
    hintPrevious_ = move.destIndex;
    engine::Tweens::DelayedCall(this, HINT_STEP_WAIT, [this, run] { PlayNextHintMove(run); });
  };
  // A ball that has just landed in this bottle is left to settle before it is lifted again.
  if (move.sourceIndex == hintPrevious_)
    engine::Tweens::DelayedCall(this, HINT_SAME_SOURCE_WAIT, play);
  else
    play();
}

void GameBallSortController::FinishHintMoves(unsigned run) {
  // The playback is over but showingHint stays set, so the board remains shut until
  // OnClickContinue or a restart clears it.
  if (run != hintRun_) return;
  SetActive(views.hintProgressTrack, false);
  if (views.hintSteps) views.hintSteps->node()->SetActive(false);
  if (views.btnContinue) views.btnContinue->node()->SetActive(true);
}

void GameBallSortController::ShowHintProgress(int step) {
  if (views.hintSteps) views.hintSteps->SetText(std::to_string(step) + HINT_STEPS_SEPARATOR + std::to_string(HINT_MOVES));
}

void GameBallSortController::OnClickContinue() {
  // Continue belongs to the hint bar; without a hint on screen there is nothing to leave.
  if (!showingHint) return;
  AudioManager::Instance().PlayClick();
  // Play goes on from where the shown moves left the board.
  ++hintRun_;
  // Moves not yet played are dropped, but moveHistory is left alone, so the moves shown can be
  // undone like the player's own.
  solutionStepsForHint.clear();
  showingHint = false;
  SetActive(views.hintSection, false);
  SetBarsVisible(true);
}

void GameBallSortController::RefreshDailyProgress() {
  BallSortBars::ShowCount(views.dailyBadge, views.dailyBadgeText, DailyTaskUtils::GetReadyTaskCount());
}

std::vector<std::string> GameBallSortController::OpenDialogNames() const {
  std::vector<std::string> names;
  if (!views.dialogLayer) return names;
  for (const auto& child : views.dialogLayer->children())
    if (!child->destroyed()) names.push_back(child->name());
  return names;
}

void GameBallSortController::ShowMessage(const std::string& msg) {
  if (views.messageDialog) views.messageDialog->ShowMessage(msg);
}

void GameBallSortController::SetBarsVisible(bool visible) {
  SetActive(views.headerSection, visible);
  SetActive(views.bottomSection, visible);
}

void GameBallSortController::UpdateLevelLabels() {
  if (views.textLevel) views.textLevel->SetText(std::to_string(levelInfo.level));
}

// --- IGameCallback ----------------------------------------------------------------------------

void GameBallSortController::RefreshCoinAmount() {
  if (views.coinItem) views.coinItem->RefreshCoinCount();
}

void GameBallSortController::OnRestart() {
  AdsManager::ShowInterstitial();
  RestartLevel(levelInfo.level);
  if (views.dialogLayer)
    for (const auto& child : views.dialogLayer->children()) child->Destroy();
}

void GameBallSortController::GiveCoinBonus(engine::Vec2 /*worldPos*/, int amount, bool showAdsOnComplete) {
  if (!views.dialogLayer) return;
  DialogCoinBonus::Create(views.dialogLayer)->ShowBonus(this, amount, showAdsOnComplete);
}

engine::Node* GameBallSortController::GetCoinItem() { return views.coinItem ? views.coinItem->node() : nullptr; }

void GameBallSortController::AddCoinAmount(int amount) {
  // The amount takes one of two ways: through the coin item when the scene has one, otherwise
  // straight to the user data, so the coins are not lost without the view.
  if (views.coinItem) {
    views.coinItem->AddLandedCoins(amount);
  } else {
    UserData::AddCoin(amount);
  }
}

void GameBallSortController::OnCoinBonusComplete(bool /*showAds*/) {
  // A bonus that ends while a level is still being played must not replace the board.
  if (!levelComplete) return;
  StartNextLevel();
  // StartNextLevel has already replaced levelInfo, so the threshold is compared with the level
  // about to begin, not the one just finished.
  if (levelInfo.level >= INTERSTITIAL_FROM_LEVEL) AdsManager::ShowInterstitial();
}

// --- IRewardedCallback ------------------------------------------------------------------------

void GameBallSortController::OnAdClosed() {
  // Raised before the delay, so no other aid can start in between and change rvRewardType, which
  // is read when the delay ends.
  givingReward = true;
  engine::Tweens::DelayedCall(this, REWARD_APPLY_DELAY, [this] {
    switch (rvRewardType) {
      case RVRewardType::ADD_BOTTLE:
        // givingReward is left set here; the appearance sequence of the new bottle clears it.
        AddOneBottle();
        break;
      case RVRewardType::SKIP_LEVEL:
        AudioManager::Instance().PlayMagic();
        DailyTaskUtils::AddDailyLevelComplete();
        DataBallUtils::OnLevelSkipped(levelInfo.level);
        // RestartLevel does not clear this flag, so without this line the next level would appear
        // and take no touches.
        givingReward = false;
        StartNextLevel();
        break;
      case RVRewardType::ADD_COIN:
      case RVRewardType::ADD_UNDO:
        // This screen pays nothing else through its own videos; the gate must not stay shut.
        givingReward = false;
        break;
    }
  });
}

// --- automation -------------------------------------------------------------------------------

nlohmann::json GameBallSortController::AutomationStateJson() const {
  nlohmann::json bottles = nlohmann::json::array();
  for (const BottleSc* b : bottles_) {
    // Empty slots are left out: a bottle with capacity 4 and two balls is reported as a list of
    // two colours, an empty bottle as an empty list.
    nlohmann::json balls = nlohmann::json::array();
    for (int32_t color : b->SlotColors())
      if (color != SortLevelInfo::EMPTY_SLOT) balls.push_back(color);
    bottles.push_back(std::move(balls));
  }
  // A selected value of -1 means that no ball is lifted. hintSteps counts the moves the playback
  // has yet to make, not those already shown.
  return {
      {"level", levelInfo.level},
      {"capacity", levelInfo.capacity},
      {"bottleCount", levelInfo.bottleCount},
      {"bottles", std::move(bottles)},
      {"selected", currentBottle ? currentBottle->bottleIndex : -1},
      {"canOperate", canOperate},
      {"initingLevel", initingLevel},
      {"levelComplete", levelComplete},
      {"givingReward", givingReward},
      {"showingHint", showingHint},
      {"history", moveHistory.size()},
      {"coins", UserData::coinAmount},
      {"extraBottleStock", DataBallUtils::GetGoodsAmount(BallGoodsType::ADD_TUBE)},
      {"hintStock", DataBallUtils::GetGoodsAmount(BallGoodsType::HINT)},
      {"hintSteps", solutionStepsForHint.size()},
      {"dialogs", OpenDialogNames()},
  };
}
