#pragma once
// The app-wide player data: coin balance, the sound, music and vibration switches, the days the
// app was used, the rating-prompt state and usage counters. Each game keeps its own data in its
// own holder (1010's saved game and collection: Data1010Utils).
//
// Loaded from the process store once (InitUserData, called first thing by every scene), then
// answered from memory; every change is written through to the store at once, so there is
// nothing to flush and a crash loses nothing. Counters and the saved game are read from the
// store when asked.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "profile/Utils.h"

struct UserData {
  // --- stored keys ------------------------------------------------------------------------
  static constexpr const char* KEY_SOUND = "KEY_SOUND";
  static constexpr const char* KEY_MUSIC = "KEY_MUSIC";
  static constexpr const char* KEY_VIBRATE = "KEY_VIBRATE";
  static constexpr const char* KEY_COIN = "KEY_GOODS_COIN";
  static constexpr const char* KEY_LOGIN_DAYS = "KEY_LOGIN_DAYS";
  static constexpr const char* KEY_VOTED = "KEY_VOTED";
  static constexpr const char* KEY_APP_OPEN_TIME = "KEY_OPEN_TIME";
  static constexpr const char* KEY_PLAY_TIMES = "KEY_PLAY_TIMES";
  static constexpr const char* KEY_WATCH_VIDEO_TIME = "KEY_WATCH_AD_TIME";
  // Followed directly by a game (or caller) name, with no separator.
  static constexpr const char* KEY_GAME_COMPLETE_TIME = "KEY_COMPLETE_TIME";

  // Stored value of a switch that is on (switches default to on).
  static constexpr int32_t FLAG_ON = Utils::FLAG_ON;
  static constexpr int32_t FLAG_OFF = Utils::FLAG_OFF;
  // The rating prompt needs this Ball Sort level, and fires only on these launch counts
  // (spread out so that a player who declines is not asked every few days; never after 107).
  static constexpr int32_t VOTE_MIN_LEVEL = 10;
  static constexpr int32_t VOTE_LAUNCH_COUNTS[] = {5,  11, 17, 23, 29,  37,  47, 59,
                                                   67, 79, 89, 97, 101, 103, 107};

  // --- in-memory state --------------------------------------------------------------------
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
  // Called by the hub right after OnGameOpen has counted this launch, with the Ball Sort level
  // reached (the prompt waits for VOTE_MIN_LEVEL).
  static bool ShouldShowVoteOnLaunch(int ballSortLevel);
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

  // Back to the state of a process that has not loaded anything, so a test can load again from
  // another store.
  static void ResetForTests();
};
