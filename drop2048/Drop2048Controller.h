#pragma once
// Runs the Drop 2048 scene. The rules core (drop2048::DropGame) decides what a landing does;
// this spawns the falling block, moves it at the speed rule, steers and drops it, hands the
// landing to the core and animates the events it answers (falls, merges, scores) with their
// waits, then starts the next round. Around that: continuing or starting a game, the
// tutorial, the paid next-number preview, pausing, revive and game over, saving after every
// spawn, and the IGameCallback the shared dialogs call back into.
//
// The scene builder (Drop2048Scene) makes the views and hands them over in one struct.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogs/IGameCallback.h"
#include "drop2048/Drop2048Config.h"
#include "drop2048/Drop2048Views.h"
#include "drop2048/core/DropGame.h"
#include "engine/AutomationState.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Trackable.h"

class NumberDrop;

class Drop2048Controller final : public engine::Component, public IGameCallback, public engine::AutomationState {
 public:
  // --- names
  static constexpr const char* BLOCK_NAME_PREFIX = "Block_";
  static constexpr const char* FALLING_BLOCK_NAME = "FallingBlock";
  static constexpr const char* COL_HIGHLIGHT_PREFIX = "Col";
  static constexpr const char* SHOW_NEXT_DIALOG_NAME = "ShowNextDialog";
  static constexpr const char* GUIDE_DONE_DIALOG_NAME = "GuideDoneDialog";
  static constexpr const char* DAILY_DIALOG_NAME = "DailyDialog";
  static constexpr const char* ANALYTICS_LEVEL = "GameDrop";

  // --- texts
  static constexpr const char* GAME_OVER_TEXT = "Game Over!";

  // --- timings (seconds) and places (board units)
  static constexpr float SPAWN_Y = 660.f;  // the falling block's spawn height, above the board
  static constexpr float SPAWN_GROW_SECONDS = 0.2f;
  static constexpr float DROP_SECONDS = 0.2f;
  static constexpr float FALL_SLIDE_SECONDS = 0.1f;
  static constexpr float AFTER_FALL_WAIT = 0.25f;
  static constexpr float GATHER_SECONDS = 0.15f;
  static constexpr float AFTER_MERGE_WAIT = 0.3f;
  static constexpr float NEXT_ROUND_WAIT = 0.05f;
  static constexpr float GUIDE_NEXT_ROUND_WAIT = 1.f;
  static constexpr float SCORE_TEXT_RISE = 50.f;
  static constexpr float SCORE_COUNT_SECONDS = 0.5f;
  static constexpr float COL_FLASH_WIDTH = 164.f;
  static constexpr float COL_FLASH_IN = 0.05f;
  static constexpr float COL_FLASH_OUT = 0.5f;
  static constexpr float COMBO_Y = 200.f;
  static constexpr float COMBO_RISE_Y = 300.f;
  static constexpr float COMBO_GROW_SECONDS = 0.5f;
  static constexpr float COMBO_HOLD_SECONDS = 0.5f;
  static constexpr float COMBO_FADE_SECONDS = 0.5f;
  static constexpr float REVIVE_DIALOG_DELAY = 0.5f;
  static constexpr float REVIVE_RESUME_DELAY = 1.f;
  static constexpr float GAME_OVER_AD_DELAY = 1.5f;
  static constexpr float GAME_OVER_DIALOG_DELAY = 1.8f;
  static constexpr float PREVIEW_PAUSE_DELAY = 1.f;
  static constexpr float PREVIEW_BLOCK_SCALE = 0.5f;
  static constexpr float TAP_PULSE_SCALE = 1.12f;
  static constexpr float TAP_PULSE_SECONDS = 0.6f;
  // The red line's alpha by the highest resting row (row 5, 4, 3; lower: clear).
  static constexpr float RED_LINE_ALPHA_ROW5 = 168.f / 255.f;
  static constexpr float RED_LINE_ALPHA_ROW4 = 128.f / 255.f;
  static constexpr float RED_LINE_ALPHA_ROW3 = 72.f / 255.f;
  // The daily badge is redrawn after merges into these powers.
  static constexpr int DAILY_POWER_FROM = 9, DAILY_POWER_TO = 12;
  // A new game offers the preview once this many games have ended.
  static constexpr int PREVIEW_OFFER_AFTER_GAMES = 2;

  // --- tutorial: the starting blocks and the steps (column, power)
  struct GuideBlock {
    int row, col, power;
  };
  static constexpr GuideBlock GUIDE_START_BLOCKS[] = {{0, 1, 1}, {0, 4, 2}};
  static constexpr int GUIDE_INFO[] = {2, 1, 3, 2, 2, 4};
  static constexpr int GUIDE_HAND_ROW = 3;
  static constexpr float HAND_PRESS_SCALE = 1.3f, HAND_REST_SCALE = 1.1f, CIRCLE_SCALE = 1.1f;
  static constexpr float HAND_PRESS_SECONDS = 0.3f, CIRCLE_AT = 0.3f, CIRCLE_GROW_SECONDS = 0.5f;
  static constexpr float CIRCLE_FADE_AT = 0.6f, CIRCLE_FADE_SECONDS = 0.2f, HAND_FADE_SECONDS = 0.3f;
  static constexpr float HAND_REST_SECONDS = 0.3f;

  // --- the views
  Drop2048Views views;
  void SetViews(Drop2048Views built) { views = std::move(built); }

  // --- state
  NumberDrop* currentBlock = nullptr;
  int currentBlockDropCol = drop2048::DropRules::FIRST_SPAWN_COL;
  int currentBlockTargetRow = 0;
  engine::Vec2 currentBlockTargetPos;
  int nextBlockCol = drop2048::DropRules::FIRST_SPAWN_COL;
  int nextPower = -1;
  float currentSpeed = Drop2048Config::SPEED_BASE;
  float playedTime = 0.f;
  int64_t bestScore = 0;
  int reviveTimeAd = 0;
  int reviveTimeCoin = 0;
  float nextBuffTimeLeft = 0.f;
  bool gamePaused = false;
  bool guideMode = false;
  int guideStep = 0;
  int guideCol = -1;
  std::vector<int> guideInfo;

  // --- scene
  void Awake() override;
  void Start() override;
  void Update(float deltaTime) override;

  // --- the rules as the controller asks them
  int GeneratePower();
  float GetCurrentSpeed() const;
  int GetTargetRowOfCol(int col) const;
  int GetMaxRowOnBoard() const;
  int GetMaxPowerOnBoard() const;
  int64_t CurrentScore() const { return game_.Score(); }
  const drop2048::DropGame& Game() const { return game_; }

  // --- input
  void OnChangeCol(int col);
  void DoDropNumber(int touchedCol);

  // --- the round cycle
  void NextRound(float delay);
  void SpawnBlock();

  // --- play flow
  void StartNewGame();
  void OnClickOptions();
  void OnClickDailyTask();
  void OnClickShowNext();
  void OnClickCollection();
  void OnClickPauseLayer();
  void ShowPauseLayer();
  bool IsDialogOpen() const;
  std::vector<std::string> OpenDialogNames() const;
  // The resting block views, in block-layer order.
  std::vector<NumberDrop*> RestingBlocks() const;
  NumberDrop* GetBlock(int row, int col) const;
  // Whether a landing is being resolved (the falling block is gone until the next spawn).
  bool Resolving() const { return resolving_; }
  static std::string BlockName(int row, int col);
  static std::string FormatTimeLeft(float seconds);
  static float RedLineAlpha(int maxRow);

  // --- IGameCallback
  void OnDialogClosed() override;
  void RefreshCoinAmount() override;
  void RefreshDailyProgress() override;
  void OnRestart() override;
  void OnGiveUp() override;
  void OnRevived(bool byCoin) override;
  void OnRefreshNextBuff(bool byCoin) override;
  void GiveCoinBonus(engine::Vec2 worldPos, int amount, bool showAdsOnComplete) override;
  engine::Node* GetCoinItem() override;
  void AddCoinAmount(int amount) override;
  void OnCoinBonusComplete(bool showAds) override;

  nlohmann::json AutomationStateJson() const override;

 private:
  bool RestoreGame();
  void LoadGuide();
  NumberDrop* CreateRestingBlock(game2048::BlockId id, int row, int col, int power);
  void PlaceBlock(NumberDrop* block, int row, int col);
  void UpdateLanding();
  void OnBlockDropComplete();
  void PlayEvents(drop2048::DropEvents events);
  void PlayNextEvent();
  void Continue(float delay);
  void FlashColumn(NumberDrop* block);
  void ShowCombo(const game2048::ComboMessage& message);
  void AddScore(engine::Vec2 localPos, int power, int64_t total);
  void UpdateScoreLabels();
  void UpdateRedLine();
  void UpdateSpeed();
  void UpdatePreview();
  void UpdateNextTimeText();
  void SaveGame();
  void OnNoMoveLeft();
  void OpenReviveDialog();
  void OpenGameOverDialog();
  void OpenScoreBonus(int power);
  void OpenGuideDone();
  void ShowGuideHand(int col);
  void HideGuideHand();
  void StartShowNextShine();
  NumberDrop* FindView(game2048::BlockId id) const;
  bool CanUseButtons() const { return !gamePaused && !guideMode; }
  void Pause() { gamePaused = true; }

  drop2048::DropGame game_;
  // The block whose landing is being played.
  engine::WeakRef<NumberDrop> landingBlock_;
  drop2048::DropEvents events_;
  size_t eventAt_ = 0;
  bool resolving_ = false;
  bool noMoveLeft_ = false;
  int lastShownSecond_ = -1;
};
