#pragma once
// The Shoot 2048 data: the best score, the tutorial flag, the play and completion counters,
// the saved game (board, launcher and next power, score, revives, game-over flag), this game's
// and the lifetime merge statistics, and the next-block preview shared with Drop 2048.
//
// Loaded once per process (InitUserData, the game's loading hook), then the best score and the
// lifetime statistics are answered from memory; every other change is written through at once.
// The saved game is read when asked, tolerantly: what cannot be read is dropped and logged.
// What both 2048 games keep alike lives in GameData2048.
#include <optional>
#include <string>

#include "game2048/GameData2048.h"
#include "shoot2048/core/ShootBoard.h"
#include "shoot2048/core/ShootSave.h"

struct DataShootUtils : GameData2048<DataShootUtils> {
  static constexpr const char* LOG_NAME = "Shoot 2048";
  // Every key but the buff key is the prefix followed by GAME_NAME, the statistics keys too.
  static const char* const GAME_NAME;

  static void InitUserData();
  static std::string Key(const char* prefix);
  static std::string StatsKey(const char* prefix) { return Key(prefix); }

  // --- the saved game, beside what GameData2048 keeps
  static void SaveBoardInfo(const shoot2048::ShootBoard& board);
  static shoot2048::ShootBoard GetBoardInfo();
  static void SaveNextInfo(const shoot2048::ShootNextInfo& info);
  static std::optional<shoot2048::ShootNextInfo> GetNextInfo();
};
