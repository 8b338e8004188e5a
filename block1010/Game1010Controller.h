#pragma once
// Runs the 1010 scene ("Game1010"): the board of 10 x 10 cells, the tray of three pieces, the
// drag of a piece onto the board, the crush wave of the lines a drop completes, the score with
// its bonus steps and combos, the fit check that dims pieces that fit nowhere, the end of the
// game with the hammer that rescues a stuck piece, the quest badge and banners, and the
// first-play tutorial. The rules are the engine-free core (Game1010): this
// controller asks it what a drop does and animates the answer, and it saves the board and the
// tray at the end of every frame that changed them, so a game survives leaving the scene and
// a killed process.
//
// The scene builder (Game1010Scene) makes the views and hands them over in one Views struct
// before the first frame.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "block1010/core/Coords.h"
#include "block1010/core/Game1010.h"
#include "block1010/core/Guide1010Utils.h"
#include "block1010/core/Hammer1010.h"
#include "block1010/core/Utils1010.h"
#include "dialogs/IGameCallback.h"
#include "engine/AutomationState.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

class Block1010Sc;
class CoinItem;
class GridSc;
class MessageDialog;
class Shape1010Sc;

class Game1010Controller final : public engine::Component, public IGameCallback, public engine::AutomationState {
 public:
  static std::string GAME_NAME;
  // The level name analytics reports for every 1010 game.
  static constexpr const char* ANALYTICS_LEVEL_NAME = "Game1010";

  // --- dialog names
  static constexpr const char* BONUS_DIALOG_NAME = "BonusDialog";
  static constexpr const char* OPTION_DIALOG_NAME = "OptionDialog";
  // The quest button's badge and its number.
  static constexpr const char* QUEST_CORNER_NAME = "Corner";
  static constexpr const char* QUEST_COUNT_NAME = "Count";

  // --- texts
  static constexpr const char* COMBO_PREFIX = "Combo \u00D7";
  static constexpr const char* COMBO_SUFFIX = "!";
  static constexpr const char* NO_MOVE_TEXT = "No move...";

  // --- timings (seconds)
  // The line check waits for the piece to land.
  static constexpr float LINE_CHECK_DELAY = 0.15f;
  // Each ring of the crush wave bursts this long after the one inside it.
  static constexpr float CRUSH_STEP = 0.06f;
  // The fit and game-over checks follow the end of a wave by this much.
  static constexpr float NEXT_ROUND_DELAY = 1.f;
  // A game over found under the score-bonus dialog is checked again this long after it.
  static constexpr float GAME_OVER_RECHECK_DELAY = 1.f;
  static constexpr float REFILL_DROP = 150.f;
  static constexpr float REFILL_SECONDS = 0.2f;
  static constexpr float LABEL_COUNT_SECONDS = 0.5f;
  static constexpr const char* COMBO_TWEEN = "ComboTween";
  static constexpr engine::Vec2 COMBO_START{0.f, 150.f};
  static constexpr engine::Vec2 COMBO_END{0.f, 250.f};
  static constexpr float COMBO_GROW_SECONDS = 0.5f;
  static constexpr float COMBO_HOLD_SECONDS = 0.5f;
  static constexpr float COMBO_FADE_SECONDS = 0.5f;
  static constexpr float COMBO_MOVE_AT = 1.f;
  static constexpr float COMBO_MOVE_SECONDS = 0.5f;
  // The end of a game: the best score is stored, an interstitial asked for and the game-over
  // panel opened, this long after the toast.
  static constexpr float NO_MOVE_BEST_DELAY = 0.5f;
  static constexpr float NO_MOVE_INTERSTITIAL_DELAY = 1.5f;
  static constexpr float NO_MOVE_DIALOG_DELAY = 1.8f;
  // The games-played quest is looked at this long after the game-over dialog opens, the
  // login quest this long after the scene starts.
  static constexpr float GAMES_QUEST_DELAY = 1.f;
  static constexpr float LOGIN_QUEST_DELAY = 0.5f;

  // --- the hammer's swing at a stuck piece: it appears at HAMMER_START (scene space) and
  // grows, moves to HAMMER_STRIKE_OFFSET from the piece's centre, winds up, waits, strikes.
  static constexpr engine::Vec2 HAMMER_START{100.5f, 7.5f};
  static constexpr float HAMMER_GROW_SECONDS = 0.5f;
  static constexpr engine::Vec2 HAMMER_STRIKE_OFFSET{150.f, -100.f};
  static constexpr float HAMMER_MOVE_SECONDS = 1.f;
  static constexpr float HAMMER_WIND_UP = -12.f;
  static constexpr float HAMMER_WIND_UP_SECONDS = 0.5f;
  static constexpr float HAMMER_HOLD = 0.3f;
  static constexpr float HAMMER_STRIKE = 24.f;
  static constexpr float HAMMER_STRIKE_SECONDS = 0.3f;

  // --- the tutorial
  static constexpr int CURSOR_TWEEN_ID = 888;
  static constexpr float CURSOR_FADE_IN = 0.1f;
  static constexpr float CURSOR_WAIT = 0.3f;
  static constexpr float CURSOR_MOVE_SECONDS = 1.5f;
  static constexpr float CURSOR_HOLD = 0.2f;
  static constexpr float CURSOR_FADE_OUT = 0.2f;
  // Where the hand's fingertip sits relative to its centre (the sprite points up and left).
  static constexpr engine::Vec2 CURSOR_TIP_OFFSET{70.f, -80.f};
  // Each tutorial step waits this long after its wave before the next.
  static constexpr float GUIDE_STEP_PAUSE = 1.f;
  static constexpr float GUIDE_END_WAIT = 2.f;
  static constexpr float GUIDE_FADE_SECONDS = 0.5f;
  static constexpr float FIRST_SHAPE_MOVE_SECONDS = 1.f;

  // --- the drag, in board units
  static constexpr float DRAG_THRESHOLD = 10.f;
  static constexpr float SNAP_DISTANCE = Utils1010::BLOCK_SIZE * 0.5f;

  // The views the scene builder made, handed over in one piece.
  struct Views {
    engine::Node* gridBgLayer = nullptr;
    engine::Node* blockLayer = nullptr;
    engine::Node* effectLayer = nullptr;
    engine::Node* shapeLayer = nullptr;
    engine::Node* dialogLayer = nullptr;
    // The options and quest buttons, hidden while the tutorial runs.
    engine::Node* buttonSection = nullptr;
    engine::Node* questBtn = nullptr;
    // The hammer that swings at a stuck piece; it turns about its handle's end.
    engine::Node* hammerTrans = nullptr;
    CoinItem* coinItem = nullptr;
    MessageDialog* messageDialog = nullptr;
    engine::Label* textBest = nullptr;
    engine::Label* textCurrent = nullptr;
    // The combo label and the node that carries it (with its backing) through its motion.
    engine::Label* textCombo = nullptr;
    engine::Node* comboLabel = nullptr;
    engine::Node* guidePanel = nullptr;
    engine::Node* guideTextBg = nullptr;
    engine::Label* guideTitle = nullptr;
    engine::Label* guideDesc = nullptr;
    engine::Node* guideCursor = nullptr;
  };
  void SetViews(Views views) { views_ = views; }
  const Views& views() const { return views_; }

  Game1010Controller();

  void Awake() override;
  void Start() override;

  // --- state (read by tests and the automation)
  int32_t currentScore = 0;
  int32_t adRefreshTime = 0;
  int32_t starRefreshTime = 0;
  bool canOperate = false;
  bool knockingShape = false;
  int32_t currentKnockIndex = -1;
  bool needCheckGameOverAfterBonusDialogClose = false;
  bool guideMode = false;
  int32_t guideStep = 0;
  GuideInfo currentGuideInfo;
  std::vector<Coords> guideHighlightGrids;
  std::vector<Coords> currentMatchGrids;
  Shape1010Sc* currentShape = nullptr;

  const Game1010& game() const { return game_; }
  // The tray pieces in tray order.
  const std::vector<Shape1010Sc*>& Pieces() const { return pieces_; }
  Shape1010Sc* PieceAt(int32_t slot) const;
  Block1010Sc* GetBlockSc(const Coords& coords) const;
  GridSc* GetGrid(const Coords& coords) const;
  bool IsGameOver() const { return game_.IsGameOver(); }

  // --- called by the tray and the touch listener
  bool CanOperate() const { return canOperate && !knockingShape; }
  bool OnTouchBegan(engine::Vec2 worldPos);
  // A press at `worldPos` that lifts its piece at once, as a press on a fixed piece does and a
  // drag past DRAG_THRESHOLD does for a rotatable one (the keyboard knows it means a drag).
  // False when the press picked no piece.
  bool LiftPieceAt(engine::Vec2 worldPos);
  void OnTouchMoved(engine::Vec2 currentWorldPos, engine::Vec2 deltaPos, engine::Vec2 deltaAll);
  void OnTouchEnded(engine::Vec2 deltaPos);
  // The held piece goes back to its slot, as a finger letting go where it fits nowhere.
  void PutBackCurrentShape();
  bool IsShapeMatch();
  void HighlightGridForMatch();
  void UnHighlightAllGrids();
  static bool IsSameList(std::span<const Coords> list1, std::span<const Coords> list2);
  void OnRotateComplete(int32_t shapeIndex, int32_t shapeId, int32_t color);
  bool HasReviveQuota() const;
  HammerQuota1010 Quota() const { return {adRefreshTime, starRefreshTime}; }
  // --- the hammer
  void OnClickHammer(int32_t shapeID, int32_t color, int32_t shapeIndex);
  void ShowKnockDialog(bool gameOver, int32_t shapeID, int32_t color, int32_t shapeIndex);
  // Paid for (with coins when `fromStar`): the hammer swings at the piece of `shapeIndex`.
  void DoKnock(bool fromStar, int32_t shapeIndex);
  void OnKnocked();

  // --- the round
  void FillShapes();
  void CheckMatchLine(const std::vector<Coords>& droppedCells);
  void AddScore(int32_t add);
  void UpdateLabels();
  void NextRound();
  void OnShapeChanged();
  void SolutionCheckForShapes();
  void CheckGameOver();

  // --- the tutorial
  void ShowNextGuide();
  void OnGuideStepComplete(float delay);
  void ShowGetFirstShape();
  void CollectFirstShape(Shape1010Sc* shapeObj);
  void StopCursorTween();
  void EnableUserOp();

  // --- buttons and the end
  void OnClickOptions();
  void OnClickQuest();
  void OnClickCoinItem();
  void RestartGame();
  // The quest button's badge: complete quests still to collect, hidden at 0.
  void RefreshQuestCorner();
  int32_t QuestBadge() const;
  void ShowMessage(const std::string& msg);
  // The names of the dialogs open on the dialog layer, bottom first.
  std::vector<std::string> OpenDialogNames() const;
  bool IsDialogOpen(const std::string& name) const;

  // --- IGameCallback
  void OnDialogClosed() override {}
  void RefreshCoinAmount() override;
  void RefreshDailyProgress() override {}
  void OnRestart() override;
  void OnGiveUp() override;
  void OnRevived(bool) override {}
  void OnRefreshNextBuff(bool) override {}
  void GiveCoinBonus(engine::Vec2 worldPos, int amount, bool showAdsOnComplete) override;
  engine::Node* GetCoinItem() override;
  void AddCoinAmount(int amount) override;
  void OnCoinBonusComplete(bool showAds) override;

  // --- automation: score, best, board, tray, canOperate, guideMode, guideStep, coins, dialogs,
  // hammerUsesLeft, knocking, gameOver, questBadge
  nlohmann::json AutomationStateJson() const override;

 private:
  void InitGame();
  void LiftCurrentShape(engine::Vec2 worldPos);
  // The rules draw refills from the groups collected now.
  void SyncCollection();
  void BuildBoardViews();
  Shape1010Sc* CreatePiece(const TrayPiece& piece);
  void SlideIn(Shape1010Sc* piece);
  void RemovePiece(Shape1010Sc* piece);
  void DropShape();
  void ForgetDraggedPiece();
  void ShowCrushEffect(const Coords& cell, int32_t color, int32_t points);
  void RemoveCrushedBlock(const Coords& cell);
  void ShowCombo(int32_t combo);
  void DoShowNextGuide();
  void OpenBonusDialog(int32_t scoreReached);
  void ShowGameOverDialog();
  // Shows the banner of `gid` when it names a quest never announced, and records it.
  void AnnounceQuest(int32_t gid, bool refreshCorner);
  // Saves at the end of this frame (once, however often asked); never during the tutorial
  // or once the game is over.
  void SaveBoardAndTrayAtEndOfFrame();
  void SaveBoard();
  void SaveTray();
  bool MaySave() const { return !guideMode && !gameOver_; }
  // The board cell whose centre lies within SNAP_DISTANCE of `boardPos` on both axes.
  static bool CellNear(engine::Vec2 boardPos, Coords& cell);

  Views views_;
  Game1010 game_;
  std::vector<Shape1010Sc*> pieces_;
  std::array<GridSc*, Utils1010::ROWS * Utils1010::COLS> grids_{};
  std::array<Block1010Sc*, Utils1010::ROWS * Utils1010::COLS> blocks_{};
  bool saveQueued_ = false;
  // The game has ended: nothing is saved and no touch counts until the scene is left.
  bool gameOver_ = false;
  // From the start of the tutorial until its first shape is collected.
  bool tutorialPending_ = false;
};
