#pragma once
// The 1010 data: the best score, the collected shape groups, the quests already announced, the
// hammer count and the saved game, whose keys are followed by the game name ("Block_1010").
//
// Loaded from the store once per process (InitUserData, the game's loading hook), then answered
// from memory; every change is written through at once. The saved game and the counters are
// read from the store when asked. The key strings are those the player's store already holds.
#include <cstdint>
#include <string_view>
#include <vector>

struct Data1010Utils {
  static constexpr const char* KEY_1010_BEST = "KEY_1010_BEST";
  static constexpr const char* KEY_1010_UNLOCKED_SHAPES = "KEY_1010_UNLOCK_SHAPES";
  static constexpr const char* KEY_QUEST_NOTIFIED = "KEY_QUEST_NOTIFY";
  static constexpr const char* KEY_HAMMER_USE_TIME = "KEY_HAMMER_USE";
  static constexpr const char* KEY_1010_BOARD = "KEY_1010_BOARD";
  static constexpr const char* KEY_1010_SHAPE = "KEY_1010_SHAPE";
  static constexpr const char* KEY_1010_GAME_OVER = "KEY_1010_GAMEOVER";
  static constexpr const char* KEY_1010_SCORE = "KEY_1010_SCORE";
  static constexpr const char* KEY_1010_AD_REVIVE_TIME = "KEY_1010_REVIVE_TIME";
  static constexpr const char* KEY_1010_STAR_REVIVE_TIME = "KEY_1010_STAR_REVIVE";

  static std::vector<int32_t> unlockedGroups;
  static std::vector<int32_t> notifiedQuestIDs;
  static int32_t bestScore;
  static bool dataInited;

  static void InitUserData();

  // --- collection and quest announcements
  static void UnlockShape(int32_t gid);
  static bool IsShapeCollected(int32_t gid);
  static void OnQuestNotified(int32_t gid);
  static bool IsQuestNotified(int32_t gid);
  static void AddHammerUseTime();
  static int GetHammerUseCount();

  // --- the saved game (keys per game name)
  static void SaveBoardInfo(std::string_view game, const std::vector<int32_t>& list);
  static std::vector<int32_t> GetBoardInfo(std::string_view game);
  static void ClearBoardInfo(std::string_view game);
  static void SaveShapeInfo(std::string_view game, const std::vector<int32_t>& list);
  static std::vector<int32_t> GetShapeInfo(std::string_view game);
  static void ClearShapeInfo(std::string_view game);
  static void SetGameOver(std::string_view game, bool isOver);
  static bool GetGameOver(std::string_view game);
  static void SaveCurrentScore(std::string_view game, int score);
  static int GetCurrentScore(std::string_view game);
  // Writes only a new best; one best score whatever the game name.
  static void SetBestScore(std::string_view game, int score);
  static void SetAdReviveTime(std::string_view game, int times);
  static int GetAdReviveTime(std::string_view game);
  static void SetStarReviveTime(std::string_view game, int times);
  static int GetStarReviveTime(std::string_view game);
  // Both revive counters back to 0.
  static void ClearRefreshTime(std::string_view game);

  static void ResetForTests();
};
