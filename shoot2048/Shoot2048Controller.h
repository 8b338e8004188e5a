#pragma once
// Runs the Shoot 2048 scene. The rules core (shoot2048::ShootGame) decides what a launch, a
// hammer blow or a swap does; this keeps the block in the launcher, aims and launches it, hands
// each move to the core and animates the events it answers (landing, gap closing, merges with
// their tails and scores) with their waits, then starts the next round. Around that: continuing
// or starting a game, the tutorial's three scripted launches, the paid tools, the next-block
// preview, revive and game over, saving once per round, and the callbacks of the shared dialogs.
//
// The scene builder (Shoot2048Scene) makes the views and hands them over in one struct.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogs/IGameCallback.h"
#include "engine/AutomationState.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Trackable.h"
#include "game2048/core/RoundTally.h"
#include "services/IRewardedCallback.h"
#include "shoot2048/Shoot2048Config.h"
#include "shoot2048/Shoot2048Views.h"
#include "shoot2048/core/ShootGame.h"

class NumberShoot;

class Shoot2048Controller final : public engine::Component,
                                  public IGameCallback,
                                  public IRewardedCallback,
                                  public engine::AutomationState {
 public:
  // --- names
  static constexpr const char* NODE_NAME = "Shoot2048Controller";
  static constexpr const char* BLOCK_NAME_PREFIX = "Block_";
  static constexpr const char* LAUNCH_BLOCK_NAME = "LaunchBlock";
  static constexpr const char* SHOW_NEXT_DIALOG_NAME = "ShowNextDialog";
  static constexpr const char* GUIDE_DONE_DIALOG_NAME = "GuideDoneDialog";
  static constexpr const char* DAILY_DIALOG_NAME = "DailyDialog";
  static constexpr const char* ANALYTICS_LEVEL = "GameShoot";

  // --- texts
  static constexpr const char* GAME_OVER_TEXT = "Game Over!";
  static constexpr const char* NOT_ENOUGH_COINS_TEXT = "Not enough coins...";
  static constexpr const char* KNOCK_CHARGE_FAILED_TEXT = "Not enought coins!";
  static constexpr const char* SWAP_CHARGE_FAILED_TEXT = "Not enough coins!";
  static constexpr const char* KNOCK_TITLE = "Use Hammer";
  static constexpr const char* KNOCK_DESC = "Tap a block to remove";
  static constexpr const char* SWAP_TITLE = "Swap Blocks";
  static constexpr const char* SWAP_DESC = "Choose 2 blocks to swap";

  // --- timings (seconds) and places (board units)
  static float FlightSeconds(int targetRow);  // min(0.1, 0.03 x (row + 1))
  static constexpr float FLIGHT_SECONDS_MAX = 0.1f;
  static constexpr float FLIGHT_SECONDS_PER_ROW = 0.03f;
  static constexpr float SPAWN_GROW_SECONDS = 0.2f;
  static constexpr float AFTER_GAP_WAIT = 0.2f;
  static constexpr float MERGE_WAIT = 0.4f;
  static constexpr float CHAINED_MERGE_WAIT = 0.5f;
  static constexpr int MERGE_TAIL_LENGTH = 2;
  static constexpr float NEXT_ROUND_WAIT = 0.05f;
  static constexpr float GUIDE_NEXT_ROUND_WAIT = 1.f;
  static constexpr float SCORE_TEXT_DROP = 50.f;
  static constexpr float SCORE_COUNT_SECONDS = 0.5f;
  static constexpr float HIGHLIGHT_WIDTH = 164.f;
  static constexpr float HIGHLIGHT_BASE_HEIGHT = 850.f;
  // The highlight's lower edge: the launcher block's (one pitch below row 0, half a block down),
  // so that a column's highlight reaches the top of its landing cell.
  static constexpr float HIGHLIGHT_BOTTOM_Y = -765.f;
  static constexpr float HIGHLIGHT_ALPHA = 0.5f;
  static constexpr float HIGHLIGHT_FADE = 0.5f;
  static constexpr float GHOST_ALPHA = 0.3f;
  static constexpr float GHOST_WAIT = 0.2f, GHOST_FADE = 0.2f;
  static constexpr float COMBO_Y = 200.f, COMBO_RISE_Y = 300.f;
  static constexpr float COMBO_GROW_SECONDS = 0.5f, COMBO_HOLD_SECONDS = 0.5f, COMBO_FADE_SECONDS = 0.5f;
  static constexpr float COMBO_RISE_AT = 1.f, COMBO_RISE_SECONDS = 0.5f;
  static constexpr float HAND_Y = -340.f;
  static constexpr float HAND_PRESS_SCALE = 1.3f, HAND_REST_SCALE = 1.1f, CIRCLE_SCALE = 1.1f;
  static constexpr float HAND_PRESS_SECONDS = 0.3f, CIRCLE_AT = 0.3f, CIRCLE_GROW_SECONDS = 0.5f;
  static constexpr float CIRCLE_FADE_AT = 0.6f, CIRCLE_FADE_SECONDS = 0.2f, HAND_FADE_SECONDS = 0.3f;
  static constexpr float HAND_REST_SECONDS = 0.3f;
  // Tools.
  static constexpr float GOODS_FADE_IN = 0.5f;
  static constexpr float HAMMER_TILT_FROM = -25.f, HAMMER_TILT_TO = 25.f;
  static constexpr float HAMMER_SWING_SECONDS = 0.5f, HAMMER_REST_SECONDS = 0.3f;
  static constexpr engine::Vec2 STRIKE_OFFSET{192.f, -15.f};
  static constexpr float STRIKE_BACK = -45.f, STRIKE_BACK_SECONDS = 0.2f, STRIKE_HOLD = 0.25f;
  static constexpr float STRIKE_HIT = 25.f, STRIKE_HIT_SECONDS = 0.2f;
  static constexpr float KNOCK_RESOLVE_WAIT = 0.8f;
  static constexpr float SWAP_MOVE_SECONDS = 0.5f, SWAP_RESOLVE_WAIT = 0.6f;
  static constexpr engine::Vec2 SWAP_DEMO_A{-55.f, 55.f}, SWAP_DEMO_B{55.f, -55.f};
  static constexpr float SWAP_DEMO_SECONDS = 0.5f, SWAP_DEMO_REST = 0.3f;
  static constexpr float UNDO_SLIDE_SECONDS = 0.3f;
  static constexpr float UNDO_TINT_SECONDS = 0.2f;
  static constexpr float WATCH_COIN_GRANT_DELAY = 0.25f;
  // The preview.
  static constexpr float PREVIEW_BLOCK_SCALE = 0.5f;
  // Revive and game over.
  static constexpr float REVIVE_DIALOG_DELAY = 0.5f;
  static constexpr float REVIVE_NEXT_ROUND_DELAY = 1.f;
  static constexpr float REVIVE_RESUME_DELAY = 1.05f;
  static constexpr float GAME_OVER_AD_DELAY = 1.5f;
  static constexpr float GAME_OVER_DIALOG_DELAY = 1.8f;
  // The daily badge is redrawn after merges into these powers (2048 to 8192).
  static constexpr int DAILY_POWER_FROM = 11, DAILY_POWER_TO = 13;
  // A new game offers the preview once this many games have ended.
  static constexpr int PREVIEW_OFFER_AFTER_GAMES = 2;

  // --- tutorial: the starting blocks and the steps (column, power)
  struct GuideBlock {
    int row, col, power;
  };
  static constexpr GuideBlock GUIDE_START_BLOCKS[] = {{6, 1, 1}, {6, 3, 2}, {5, 3, 5}, {4, 3, 6}};
  static constexpr int GUIDE_INFO[] = {1, 1, 2, 2, 2, 4};

  // --- the views
  Shoot2048Views views;
  void SetViews(Shoot2048Views built) { views = std::move(built); }

  // --- state
  NumberShoot* currentBlock = nullptr;
  int currentPower = 0;
  int nextPower = -1;
  int prevTouchCol = -1;
  MergeAction prevMergeAction = MergeAction::NONE;
  int64_t bestScore = 0;
  int reviveTimeAd = 0;
  int reviveTimeCoin = 0;
  bool gamePaused = false;
  bool guideMode = false;
  std::vector<int> guideInfo;
  int guideStep = 0;
  int guideCol = -1;
  float nextBuffTimeLeft = 0.f;
  GoodsType currentGoods = GoodsType::NONE;
  std::vector<engine::WeakRef<NumberShoot>> swapBlocks;
  bool playingAds = false;

  // --- scene
  void Awake() override;
  void Start() override;
  void Update(float deltaTime) override;

  // --- the rules as the controller asks them
  int GeneratePower();
  int GetTargetRowOfCol(int col) const { return game_.Board().GetTargetRowOfCol(col); }
  bool IsColFull(int col) const { return game_.Board().IsColFull(col); }
  bool IsBoardFull() const { return game_.Board().IsBoardFull(); }
  int GetMaxPowerOnBoard() const { return game_.Board().GetMaxPowerOnBoard(); }
  const shoot2048::ShootGame& Game() const { return game_; }
  // The resting block views, in block-layer order.
  std::vector<NumberShoot*> RestingBlocks() const;
  NumberShoot* GetBlock(int row, int col) const;
  NumberShoot* Block4Undo() const;
  int64_t CurrentScore() const { return game_.Score(); }
  // Whether a move is being played (from the launch until the next round starts).
  bool Resolving() const { return resolving_; }
  static std::string BlockName(int row, int col);
  std::string GetTimeText() const;

  // --- input
  void OnChangeCol(int touchedCol);
  void OnReleaseHand(int shootCol);
  void OnGoodsTouchOn(game2048::Coords coords);

  // --- the round cycle
  void StartNewGame();
  void NextRound(float delay);
  void SpawnBlock();

  // --- buttons
  bool CanUseGoods() const;
  void OnClickGoodsKnock();
  void OnClickGoodsSwap();
  void OnClickGoodsUndo();
  void OnClickWatchCoin();
  void OnCancelGoods();
  void ResetGoods();
  void OnClickShowNext();
  void OnClickOptions();
  void OnClickDailyTask();
  void OnClickCoinItem();
  void OnClickCollection();
  void ShowNextBlock();
  void HideNextBlock();
  void UpdateUndoButton();
  bool IsDialogOpen() const;
  std::vector<std::string> OpenDialogNames() const;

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

  // --- IRewardedCallback (the free-coins video)
  void OnAdClosed() override;
  void OnAdComplete() override;

  nlohmann::json AutomationStateJson() const override;

 private:
  bool RestoreGame();
  NumberShoot* CreateRestingBlock(game2048::BlockId id, int row, int col, int power);
  NumberShoot* CreateLauncherBlock(int power);
  void PlaceBlock(NumberShoot* block, int row, int col);
  NumberShoot* FindView(game2048::BlockId id) const;
  void MakeRestingViews();
  void HideAim();
  void OnBlockDropComplete(engine::WeakRef<NumberShoot> flying, int col);
  void PlayEvents(shoot2048::ShootEvents events, float firstDelay);
  void CheckNextAction(float delay);
  void PlayNextEvent();
  float DoCombine(const shoot2048::Merged& merged, int64_t total);
  void OnUpgradeBlock(engine::WeakRef<NumberShoot> block, int power, int64_t total, float delay);
  void AddScore(engine::Vec2 localPos, int power, int64_t total);
  void UpdateScoreLabel();
  void ShowMergeComboMessage(const game2048::ComboMessage& message);
  void SaveBoardInfo();
  void ShowHandAnimation(int col);
  void HideHandAnimation();
  void ShowGoodsOverlay(const char* title, const char* desc);
  void StartKnockAnimation();
  void StartSwapAnimation();
  void StopGoodsAnimations();
  void StrikeBlock(NumberShoot* block);
  void DoKnockBlock(engine::WeakRef<NumberShoot> block);
  void DoSwapBlocks(NumberShoot* picked, NumberShoot* touched);
  void CrushView(NumberShoot* block);
  void OnNoMove();
  void OpenReviveDialog();
  void OpenGameOverDialog();
  void ShowScoreBonusDialog(int powerGet);
  void ShowGuideDoneDialog();
  void UpdateNextTimeText();
  void StartButtonAnimation();
  void ShowMessage(const char* text);
  void OnApplicationResume();
  bool CanUseButtons() const { return !gamePaused && !guideMode; }

  shoot2048::ShootGame game_;
  shoot2048::ShootEvents events_;
  size_t eventAt_ = 0;
  bool resolving_ = false;
  bool boardFull_ = false;
  int lastShownSecond_ = -1;
};
