#pragma once
// The Shoot 2048 data: the best score, the tutorial flag, the play and completion counters,
// the saved game (board, launcher and next power, score, revives, game-over flag), this game's
// and the lifetime merge statistics, and the next-block preview shared with Drop 2048.
//
// Loaded once per process (InitUserData, the game's loading hook), then the best score and the
// lifetime statistics are answered from memory; every other change is written through at once.
// The saved game is read when asked, tolerantly: what cannot be read is dropped and logged.
#include <cstdint>
#include <optional>
#include <string>

#include "game2048/NextBuffStore.h"
#include "game2048/core/MergeStats.h"
#include "shoot2048/core/ShootBoard.h"
#include "shoot2048/core/ShootSave.h"

struct DataShootUtils {
  // Every key but the buff key is the prefix followed by GAME_NAME.
  static constexpr const char* KEY_GUIDE_COMPLETE = "KEY_GUIDE_DONE_";
  static constexpr const char* KEY_PLAY_TIMES = "KEY_PLAY_TIMES_";
  static constexpr const char* KEY_COMPLETE_TIME = "KEY_COMPLETE_TIME_";
  static constexpr const char* KEY_BLOCK_STATS_ALL = "KEY_BLOCK_STATS_ALL_";
  static constexpr const char* KEY_BEST = "KEY_BEST_";
  static constexpr const char* KEY_SCORE = "KEY_SCORE_";
  static constexpr const char* KEY_GAME_OVER = "KEY_GAMEOVER_";
  static constexpr const char* KEY_BOARD = "KEY_BOARD_";
  static constexpr const char* KEY_NEXT_INFO = "KEY_NEXT_INFO_";
  static constexpr const char* KEY_AD_REVIVE_TIME = "KEY_AD_REVIVE_";
  static constexpr const char* KEY_COIN_REVIVE_TIME = "KEY_COIN_REVIVE_";
  static constexpr const char* KEY_BLOCK_STATS_GAME = "KEY_BLOCK_STATS_GAME_";
  static constexpr const char* KEY_SHOW_NEXT_BUFF = NextBuffStore::KEY_SHOW_NEXT_BUFF;

  static const char* const GAME_NAME;
  static int32_t bestScore;  // -1 until loaded
  static game2048::MergeStats allNumberStats;
  static bool dataInited;

  static void InitUserData();
  static std::string Key(const char* prefix);

  // --- tutorial and counters
  static bool IsGuideComplete();
  static void SetGuideComplete(bool complete);
  static void AddPlayTimes();
  static int GetPlayTimes();
  static void AddCompleteTime();
  static int GetCompleteTime();

  // --- preview (the key both 2048 games share)
  static void SetShowNextBuff() { NextBuffStore::SetShowNextBuff(); }
  static int64_t GetShowNextBuffEndTime() { return NextBuffStore::GetShowNextBuffEndTime(); }

  // --- best: only ever rises
  static int32_t GetBestScore();
  static void SetBestScore(int64_t score);

  // --- the saved game
  static int64_t GetCurrentScore();
  static void SetCurrentScore(int64_t score);
  static int GetReviveTimeAd();
  static void SetReviveTimeAd(int n);
  static int GetReviveTimeCoin();
  static void SetReviveTimeCoin(int n);
  static bool IsGameOver();
  static void SetGameOver(bool over);
  static void SaveBoardInfo(const shoot2048::ShootBoard& board);
  static bool HasBoardInfo();
  static shoot2048::ShootBoard GetBoardInfo();
  static void SaveNextInfo(const shoot2048::ShootNextInfo& info);
  static std::optional<shoot2048::ShootNextInfo> GetNextInfo();
  static void SaveBlockStatsOfGame(const game2048::MergeStats& stats);
  static game2048::MergeStats GetBlockStatsOfSavedGame();
  // Forgets the stored game; the best score, counters, lifetime statistics and buff stay.
  static void ClearGameData();

  // --- lifetime statistics: counted in memory, written by FlushAllBlockStats
  static void AddNumberStats(int power, int count);
  static void FlushAllBlockStats();
  static const game2048::MergeStats& GetAllBlockStats();
  static int GetNumberMergeCount(int power);

  static void ResetForTests();
};
