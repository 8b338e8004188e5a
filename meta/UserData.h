#pragma once
// The app-wide player data: coin balance, the sound, music and vibration switches, the days the
// app was used, the rating-prompt state, usage counters and the saved 1010 game.
//
// Loaded from the process store once (InitUserData, called first thing by every scene), then
// answered from memory; every change is written through to the store at once, so there is
// nothing to flush and a crash loses nothing. Counters and the saved game are read from the
// store when asked.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct UserData {
  // --- stored keys ------------------------------------------------------------------------
  static constexpr const char* KEY_SOUND = "KEY_SOUND";
  static constexpr const char* KEY_MUSIC = "KEY_MUSIC";
  static constexpr const char* KEY_VIBRATE = "KEY_VIBRATE";
  static constexpr const char* KEY_COIN = "KEY_GOODS_COIN";
  static constexpr const char* KEY_1010_BEST = "KEY_1010_BEST";
  static constexpr const char* KEY_1010_UNLOCKED_SHAPES = "KEY_1010_UNLOCK_SHAPES";
  static constexpr const char* KEY_QUEST_NOTIFIED = "KEY_QUEST_NOTIFY";
  static constexpr const char* KEY_LOGIN_DAYS = "KEY_LOGIN_DAYS";
  static constexpr const char* KEY_VOTED = "KEY_VOTED";
  static constexpr const char* KEY_APP_OPEN_TIME = "KEY_OPEN_TIME";
  static constexpr const char* KEY_PLAY_TIMES = "KEY_PLAY_TIMES";
  static constexpr const char* KEY_WATCH_VIDEO_TIME = "KEY_WATCH_AD_TIME";
  static constexpr const char* KEY_HAMMER_USE_TIME = "KEY_HAMMER_USE";
  // These are followed directly by a game (or caller) name, with no separator.
  static constexpr const char* KEY_1010_COMPLETE_TIME = "KEY_COMPLETE_TIME";
  static constexpr const char* KEY_1010_BOARD = "KEY_1010_BOARD";
  static constexpr const char* KEY_1010_SHAPE = "KEY_1010_SHAPE";
  static constexpr const char* KEY_1010_GAME_OVER = "KEY_1010_GAMEOVER";
  static constexpr const char* KEY_1010_SCORE = "KEY_1010_SCORE";
  static constexpr const char* KEY_1010_AD_REVIVE_TIME = "KEY_1010_REVIVE_TIME";
  static constexpr const char* KEY_1010_STAR_REVIVE_TIME = "KEY_1010_STAR_REVIVE";

  // Stored value of a switch that is on (switches default to on).
  static constexpr int32_t FLAG_ON = 1;
  static constexpr int32_t FLAG_OFF = 0;
  // The rating prompt needs this Ball Sort level, and fires only on these launch counts
  // (spread out so that a player who declines is not asked every few days; never after 107).
  static constexpr int32_t VOTE_MIN_LEVEL = 10;
  static constexpr int32_t VOTE_LAUNCH_COUNTS[] = {5,  11, 17, 23, 29,  37,  47, 59,
                                                   67, 79, 89, 97, 101, 103, 107};

  // --- in-memory state --------------------------------------------------------------------
  // Start parameter of the 1010 scene: continue the stored game. Never stored.
  static bool restoreGame;
  // True until the hub has run its first start-up in this process. Never stored.
  static bool appOpen;
  // Set by LoginToday. Never stored.
  static bool loginCalled;
  // Result of the latest login-day check; the hub clears it when it has acted on it.
  static bool firstLoginToday;
  static bool soundEnable;
  static bool musicEnable;
  static bool vibrateEnable;
  static int32_t coinAmount;
  // Day numbers (whole days since 0001-01-01 UTC) on which the app was used, in the order
  // recorded; never pruned.
  static std::vector<int32_t> loginDays;
  static std::vector<int32_t> unlockedGroups;
  static std::vector<int32_t> notifiedQuestIDs;
  static int32_t bestScore;
  static bool dataInited;

  // --- set-up and login -------------------------------------------------------------------
  static void InitUserData();
  // Records today's day number; true when it was not recorded yet (and then the daily tasks
  // start afresh).
  static bool LoginToday();
  static int GetTotalLoginDays();
  // Today's day number.
  static int64_t TodayDayNumber();

  // --- coins ------------------------------------------------------------------------------
  static int AddCoin(int add);
  // False, changing nothing, when the balance is below `useAmount`; the caller tells the
  // player.
  static bool UseCoin(int useAmount);

  // --- switches ---------------------------------------------------------------------------
  static void SetSoundEnable(bool enable);
  static void SetMusicEnable(bool enable);
  static void SetVibrateEnable(bool enable);

  // --- rating prompt ----------------------------------------------------------------------
  static void SetVoted(bool voted);
  static bool IsVoted();
  // Called by the hub right after OnGameOpen has counted this launch.
  static bool ShouldShowVoteOnLaunch();
  // The launch-count rule alone.
  static bool IsVoteLaunchCount(int launchCount);

  // --- counters ---------------------------------------------------------------------------
  static void OnGameOpen();
  static int GetGameOpenTime();
  static void AddPlayTimes();
  static int GetPlayTimes();
  static void OnGameComplete(std::string_view name);
  static int GetGameCompleteTime(std::string_view name);
  static void AddWatchVideoCount();
  static int GetWatchVideoCount();
  static void AddHammerUseTime();
  static int GetHammerUseCount();

  // --- 1010 collection and quest announcements -------------------------------------------
  static void UnlockShape(int32_t gid);
  static bool IsShapeCollected(int32_t gid);
  static void OnQuestNotified(int32_t gid);
  static bool IsQuestNotified(int32_t gid);

  // --- the saved 1010 game (keys per game name) -------------------------------------------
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

  // Back to the state of a process that has not loaded anything, so a test can load again from
  // another store.
  static void ResetForTests();
};
