#pragma once
// Runs the Ball Sort scene: starts a level from the level model, builds its bottles, turns
// touches into moves, sees the level solved, plays the level-end sequence and moves on. It
// scripts the two tutorial levels a new player meets first, and it is the scene's
// IGameCallback, so the shared dialogs (the coin payout among them) call back into it.
//
// The scene builder (GameBallSortScene) makes the views and hands them over through the public
// references below before the first frame.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ballsort/GameBallSortViews.h"
#include "ballsort/MoveAction.h"
#include "ballsort/SortLevelInfo.h"
#include "ballsort/solver/MoveDef.h"
#include "dialogs/IBallSortMenu.h"
#include "dialogs/IGameCallback.h"
#include "engine/AutomationState.h"
#include "engine/Component.h"
#include "services/AdsManager.h"
#include "services/IRewardedCallback.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

class BottleSc;
class CoinItem;
class MessageDialog;

// What the pending rewarded video pays for.
enum class RVRewardType : int32_t { ADD_COIN = 0, ADD_UNDO = 1, ADD_BOTTLE = 2, SKIP_LEVEL = 3 };

class GameBallSortController final : public engine::Component,
                                     public IGameCallback,
                                     public IBallSortMenu,
                                     public IRewardedCallback,
                                     public engine::AutomationState {
 public:
  static std::string GAME_NAME;
  // Levels load with their balls sorted (a debugging aid) once set.
  static bool sortMark;

  // --- levels and rules
  static constexpr int GUIDE_LEVEL_1 = 1;
  static constexpr int GUIDE_LEVEL_2 = 2;
  // The first level with the intro, the bars and the dialog buttons.
  static constexpr int FIRST_NORMAL_LEVEL = 3;
  // From this level on, leaving the end screen offers an interstitial.
  static constexpr int INTERSTITIAL_FROM_LEVEL = 5;
  // The scripted move of level 1: the top ball of this bottle into that one.
  static constexpr int GUIDE_SOURCE_BOTTLE = 1;
  static constexpr int GUIDE_TARGET_BOTTLE = 0;

  // --- texts
  static constexpr const char* LEVEL_TEXT_PREFIX = "Level ";
  static constexpr const char* BONUS_LEVEL_TEXT_PREFIX = "Bonus\nLevel ";
  static constexpr const char* GUIDE_TITLE_1 = "Let's play Zandrel";
  static constexpr const char* GUIDE_DESC_1 = "Touch bottle to pop top block.";
  static constexpr const char* GUIDE_TITLE_2 = "Level 2";
  static constexpr const char* GUIDE_DESC_2 =
      "Only <color=#ffff00>SAME COLOR</color> Block\ncan be place on each other.";
  static constexpr const char* REWARD_TEXT_PREFIX = "+";
  static constexpr const char* ADS_NOT_READY = AdsManager::ADS_NOT_READY_TEXT;
  static constexpr const char* NO_HINT = "No hint for this level...";
  static constexpr const char* HINT_STEPS_SEPARATOR = "/";

  // --- aids
  // The hint plays this many moves of the stored solution; a solution of HINT_MIN_MOVES - 1
  // moves or fewer offers no hint.
  static constexpr int HINT_MOVES = 5;
  static constexpr int HINT_MIN_MOVES = 5;
  // The skip button would show after this much play; nothing shows it.
  static constexpr float SKIP_SHOW_TIME = 30.f;

  // --- timings (seconds) and distances (design units)
  static constexpr float BOTTLE_APPEAR_STAGGER = 0.1f;
  static constexpr float BOTTLE_APPEAR_DURATION = 0.3f;
  static constexpr float BOTTLE_APPEAR_DROP = 100.f;
  static constexpr float INTRO_RISE = 50.f;
  static constexpr float INTRO_IN_DURATION = 0.2f;
  static constexpr float INTRO_HOLD = 0.5f;
  static constexpr float INTRO_OUT_DURATION = 0.4f;
  static constexpr float LEVEL1_END_WAIT = 2.f;
  static constexpr float LEVEL_END_WAIT = 1.f;
  static constexpr float END_ARRANGE_DURATION = 0.5f;
  static constexpr float END_BOTTLE_RAISE = 140.f;
  static constexpr float END_ONE_ROW_SCALE = 0.8f;
  static constexpr float END_TWO_ROW_SCALE_SHARE = 0.6f;
  static constexpr float END_HEADER_START_Y = 1200.f;
  static constexpr float END_HEADER_Y = 700.f;
  static constexpr float END_HEADER_DURATION = 0.5f;
  static constexpr float END_REWARD_DELAY = 0.5f;
  static constexpr float END_REWARD_POP = 0.4f;
  static constexpr float GUIDE_FADE_IN = 0.3f;
  static constexpr float END_BUTTONS_DELAY = 1.f;
  static constexpr float END_BUTTONS_FADE = 0.5f;
  static constexpr float DARK_MODE_DURATION = 0.5f;
  static constexpr float REWARD_APPLY_DELAY = 0.5f;
  static constexpr float ADD_BOTTLE_MOVE_DURATION = 0.2f;
  static constexpr float ADD_BOTTLE_WAIT = 0.2f;
  static constexpr float ADD_BOTTLE_APPEAR_DURATION = 0.3f;
  // The hint playback: the wait before the first move (after the board has appeared when it
  // was rebuilt), the extra wait before a move from the bottle the last one filled, the
  // second touch of a move after the first, the progress fill, the pause after each move
  // and after the last.
  static constexpr float HINT_START_WAIT = 0.3f;
  static constexpr float HINT_SAME_SOURCE_WAIT = 0.4f;
  static constexpr float HINT_DEST_TOUCH_DELAY = 0.3f;
  static constexpr float HINT_PROGRESS_DURATION = 0.5f;
  static constexpr float HINT_STEP_WAIT = 1.3f;
  static constexpr float HINT_END_WAIT = 1.f;
  // The tutorial hand: where it sits beside a bottle, and one beat of its loop.
  static constexpr float CURSOR_OFFSET_X = 150.f;
  static constexpr float CURSOR_OFFSET_Y = -100.f;
  static constexpr float CURSOR_FADE_IN = 0.2f;
  static constexpr float CURSOR_TURN_DEGREES = 10.f;
  static constexpr float CURSOR_TURN_DURATION = 0.3f;
  static constexpr float CURSOR_HOLD = 0.15f;
  static constexpr float CURSOR_FADE_OUT = 0.1f;
  static constexpr float CURSOR_REST = 0.2f;
  static constexpr int CURSOR_STEP_NONE = -1;
  static constexpr int CURSOR_STEP_SOURCE = 1;
  static constexpr int CURSOR_STEP_TARGET = 2;

  // --- colours of the two looks
  static constexpr uint32_t NIGHT_TEXT_COLOR = 0xFFFFFF;
  static constexpr uint32_t DAY_TEXT_COLOR = 0x505050;

  // Builds a dialog on the dialog layer and returns its node; the controller names it.
  using DialogTemplate = std::function<engine::Node*(engine::Node* dialogLayer, GameBallSortController& owner)>;
  static constexpr const char* OPTION_DIALOG_NAME = "OptionDialog";
  static constexpr const char* LEVEL_DIALOG_NAME = "LevelDialog";
  static constexpr const char* THEME_DIALOG_NAME = "DialogTheme";

  // --- the views the scene builder made, handed over in one piece
  GameBallSortViews views;
  void SetViews(GameBallSortViews built) { views = std::move(built); }
  // Dialog templates; a dialog without one is not offered.
  DialogTemplate optionsDialogTemplate;
  DialogTemplate levelListDialogTemplate;
  DialogTemplate themesDialogTemplate;

  // --- state
  SortLevelInfo levelInfo;
  BottleSc* currentBottle = nullptr;
  std::vector<MoveAction> moveHistory;  // newest last
  std::vector<MoveDef> solutionStepsForHint;
  bool canOperate = false;
  bool initingLevel = false;
  bool levelComplete = false;
  bool givingReward = false;
  bool showingHint = false;
  RVRewardType rvRewardType = RVRewardType::ADD_COIN;
  // Play time of this attempt, reset at each level start, for the skip button's SKIP_SHOW_TIME;
  // the skip button is never shown, so nothing advances it.
  float playTime = 0.f;

  // --- scene
  void Awake() override;
  void Start() override;

  void StartNextLevel();
  void RestartLevel(int level);
  void InitTubes();
  void ClearAllTubes();
  // The input gate: open once the first level has appeared, while nothing is being set up,
  // rewarded, hinted or ended.
  bool CanOperate() const;
  bool HasMovingBalls() const;

  // --- touches
  void OnTouchBottle(BottleSc* bottle);
  // The touch rule after `delay` seconds (0: now). The hint playback and the tutorial drive
  // it directly, past the input gate.
  void DoTouchBottle(BottleSc* bottle, float delay);

  // --- called by the bottles
  void OnBallMoveComplete();
  void OnBottleComplete(BottleSc* bottle);

  // --- the level-end screen
  void OnClickNextLevel();
  void OnClickHome();
  void OnClickShare();

  // --- screen buttons and aids available on this screen
  // The level list plays a level it offers through this.
  void OnPlayLevel(int level);
  void OnClickOptions();
  // IBallSortMenu: also reached from the options dialog.
  void OnClickLevels() override;
  void OnClickThemes() override;
  void OnClickDailyTask() override;
  void OnClickDayMode();
  void OnClickDarkMode();
  void UpdateDarkMode(bool animation);
  void UpdateBallTheme();
  void UpdateColorBlindMode();
  void UpdateGoodsBtn();
  bool CanAddBottle() const;
  void AddOneBottle();
  // The aids: ignored unless the gate is open and no ball is flying.
  void OnClickUndo();
  void OnClickAddBottle();
  void OnClickSkip();
  void OnClickHint();
  void OnClickRestart();
  // Not gated.
  void OnClickCoinItem();
  void ShowWatchAdDialog();
  void OnClickContinue();
  // The hint dialog's reward: the level from its start, then the first moves of its solution
  // played through the touch rule.
  void ShowLevelHint();
  void RestartAndShowHint(int startStep);
  // Debugging aids: levels load sorted from now on; the level is skipped as a skip video would.
  void OnClickSort();
  void OnClickSkipTest();
  // The gate of the aid buttons: the input gate, and no ball in flight.
  bool CanUseAid() const;
  // The names of the dialogs open on the dialog layer, bottom first.
  std::vector<std::string> OpenDialogNames() const;

  // --- lookups
  BottleSc* GetBottleByPos(int pos) const;
  const std::vector<BottleSc*>& Bottles() const { return bottles_; }
  int CurrentLevel() const { return levelInfo.level; }
  void ShowMessage(const std::string& msg);
  // Steps of the tutorial hand: CURSOR_STEP_SOURCE, CURSOR_STEP_TARGET or CURSOR_STEP_NONE.
  void ShowCursorStep(int step);
  int cursorStep() const { return cursorStep_; }

  // --- IGameCallback
  void OnDialogClosed() override {}
  void RefreshCoinAmount() override;
  // Redraws the daily button's badge.
  void RefreshDailyProgress() override;
  void OnRestart() override;
  void OnGiveUp() override {}
  void OnRevived(bool /*useCoin*/) override {}
  void OnRefreshNextBuff(bool /*useCoin*/) override {}
  void GiveCoinBonus(engine::Vec2 worldPos, int amount, bool showAdsOnComplete) override;
  engine::Node* GetCoinItem() override;
  void AddCoinAmount(int amount) override;
  void OnCoinBonusComplete(bool showAds) override;

  // --- IRewardedCallback: the pending reward is applied when the video closes, whether or
  // not it was watched to the end.
  void OnAdClosed() override;
  void OnAdComplete() override {}

  // --- automation
  nlohmann::json AutomationStateJson() const override;

 private:
  void OnInitComplete();
  void TouchNormal(BottleSc* bottle);
  void TouchGuideLevel(BottleSc* bottle);
  void ShowGuide();
  void ShowLevelDoneDialog(float waitTime);
  void ArrangeCompleteBottles(float waitTime, unsigned generation);
  void ShowLevelDoneScreen();
  void OnApplicationResume();
  void SetBarsVisible(bool visible);
  void UpdateLevelLabels();
  bool IsDialogOpen() const;
  // The dialog-opening buttons: only with the gate open, past the tutorial levels.
  bool CanOpenMenuDialog() const;
  void ApplyLookColor(engine::Label* label, uint32_t hex, float duration);
  BottleSc* CreateBottle(int index);
  // Seconds from InitTubes until the last of `count` bottles has appeared.
  static float AppearDuration(int count);
  void BeginHintMoves(unsigned run, int startStep);
  void PlayNextHintMove(unsigned run);
  void FinishHintMoves(unsigned run);
  void ShowHintProgress(int step);

  std::vector<BottleSc*> bottles_;  // in bottleIndex order
  engine::Vec2 introRestPosition_;
  // Bumped whenever the board is rebuilt or a level starts, so that steps scheduled for an
  // earlier board (an appearance finishing, an end sequence) do nothing.
  unsigned boardGeneration_ = 0;
  int cursorStep_ = CURSOR_STEP_NONE;
  // Level 1's scripted move has been made: further touches are ignored until the level ends.
  bool guideMoveDone_ = false;
  // Next or Home was pressed on this end screen.
  bool leftEndScreen_ = false;
  // Bumped by every level start and every hint playback, so that the steps of an earlier
  // playback do nothing.
  unsigned hintRun_ = 0;
  int hintStep_ = 0;
  int hintPrevious_ = -1;
};
