#pragma once
// The Drop 2048 data: the best score, the tutorial flag, the play counters, the saved game
// (board, falling block, score, played seconds, revives, game-over flag), this game's and the
// lifetime merge statistics, and the next-number preview shared with Shoot 2048.
//
// Loaded once per process (InitUserData, the game's loading hook), then answered from memory;
// every change is written through at once. The saved game is read from the store when asked,
// tolerantly: what cannot be read is dropped and logged, never thrown. What both 2048 games
// keep alike lives in GameData2048.
#include <optional>
#include <string>

#include "drop2048/core/DropBoard.h"
#include "drop2048/core/DropSave.h"
#include "game2048/GameData2048.h"

struct DataDrop2048Utils : GameData2048<DataDrop2048Utils> {
  static constexpr const char* LOG_NAME = "Drop 2048";
  // Suffixed by GAME_NAME, like the shared keys; the statistics keys have no suffix.
  static constexpr const char* KEY_PLAYED_SECONDS = "KEY_PLAY_SECONDS_";

  static std::string GAME_NAME;

  static void InitUserData();
  // The stored key of a suffixed key text.
  static std::string Key(const char* key);
  static std::string StatsKey(const char* key) { return key; }

  // --- the saved game, beside what GameData2048 keeps
  static void SaveBoardInfo(const drop2048::DropBoard& board);
  static drop2048::DropBoard GetBoardInfo();
  static void SaveNextInfo(const drop2048::DropNextInfo& info);
  static std::optional<drop2048::DropNextInfo> GetNextInfo();
  static void SetPlaySeconds(float seconds);
  static float GetPlaySeconds();
  static void ClearGameData();

  static void ResetForTests();
};
