#pragma once
// The Drop 2048 data: the best score, the tutorial flag, the play counters, the saved game
// (board, falling block, score, played seconds, revives, game-over flag), this game's and the
// lifetime merge statistics, and the next-number preview shared with Shoot 2048.
//
// Loaded once per process (InitUserData, the game's loading hook), then answered from memory;
// every change is written through at once. The saved game is read from the store when asked,
// tolerantly: what cannot be read is dropped and logged, never thrown.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drop2048/core/DropBoard.h"
#include "drop2048/core/DropSave.h"
#include "game2048/NextBuffStore.h"
#include "game2048/core/MergeStats.h"

struct DataDrop2048Utils {
  // Suffixed by GAME_NAME.
  static constexpr const char* KEY_GUIDE_COMPLETE = "KEY_GUIDE_DONE_";
  static constexpr const char* KEY_PLAY_TIMES = "KEY_PLAY_TIMES_";
  static constexpr const char* KEY_COMPLETE_TIME = "KEY_COMPLETE_TIME_";
  static constexpr const char* KEY_BEST = "KEY_BEST_";
  static constexpr const char* KEY_SCORE = "KEY_SCORE_";
  static constexpr const char* KEY_GAME_OVER = "KEY_GAMEOVER_";
  static constexpr const char* KEY_BOARD = "KEY_BOARD_";
  static constexpr const char* KEY_NEXT_INFO = "KEY_NEXT_INFO_";
  static constexpr const char* KEY_AD_REVIVE_TIME = "KEY_AD_REVIVE_";
  static constexpr const char* KEY_COIN_REVIVE_TIME = "KEY_COIN_REVIVE_";
  static constexpr const char* KEY_PLAYED_SECONDS = "KEY_PLAY_SECONDS_";
  // No suffix.
  static constexpr const char* KEY_BLOCK_STATS_GAME = "KEY_BLOCK_STATS_GAME_";
  static constexpr const char* KEY_BLOCK_STATS_ALL = "KEY_BLOCK_STATS_ALL_";
  static constexpr const char* KEY_SHOW_NEXT_BUFF = NextBuffStore::KEY_SHOW_NEXT_BUFF;

  static std::string GAME_NAME;
  static int32_t bestScore;  // -1 until loaded
  static game2048::MergeStats allNumberStats;
  static bool dataInited;

  static void InitUserData();
  // The stored key of a suffixed key text.
  static std::string Key(const char* key);

  // --- tutorial and counters
  static bool IsGuideComplete();
  static void SetGuideComplete(bool complete);
  static void AddPlayTimes();
  static void AddCompleteTime();
  static int GetCompleteTime();

  // --- preview
  static void SetShowNextBuff() { NextBuffStore::SetShowNextBuff(); }
  static int64_t GetShowNextBuffEndTime() { return NextBuffStore::GetShowNextBuffEndTime(); }

  // --- best
  static void SetBestScore(int64_t score);

  // --- the saved game
  static void SetCurrentScore(int64_t score);
  static int64_t GetCurrentScore();
  static void SaveBoardInfo(const drop2048::DropBoard& board);
  static drop2048::DropBoard GetBoardInfo();
  static bool HasBoardInfo();
  static void SaveNextInfo(const drop2048::DropNextInfo& info);
  static std::optional<drop2048::DropNextInfo> GetNextInfo();
  static void SetReviveTimeAd(int times);
  static int GetReviveTimeAd();
  static void SetReviveTimeCoin(int times);
  static int GetReviveTimeCoin();
  static void SetPlaySeconds(float seconds);
  static float GetPlaySeconds();
  static void SetGameOver(bool over);
  static bool IsGameOver();
  static void SaveBlockStatsOfGame(const game2048::MergeStats& stats);
  static game2048::MergeStats GetBlockStatsOfSavedGame();
  static void ClearGameData();

  // --- lifetime statistics
  static void AddNumberStats(int power, int count);
  static void FlushAllBlockStats();
  static const game2048::MergeStats& GetAllBlockStats();
  static int GetNumberMergeCount(int power);

  static void ResetForTests();
};
