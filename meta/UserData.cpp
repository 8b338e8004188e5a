/*
 * Keeps the player's data in static fields and in the engine's key-value store. Coins, switches,
 * best score and the id and day lists are mirrored in memory: InitUserData loads them, and their
 * setters change the field and then write the store. Those setters start from the field, so
 * InitUserData has to run first, or AddCoin, for one, would replace the saved balance with a sum
 * counted from 0. The vote flag, the counters and the saved game have no field and go to the store
 * on each call.
 */
#include "meta/UserData.h"

#include <algorithm>

#include "ballsort/DataBallUtils.h"
#include "engine/KeyValueStore.h"
#include "meta/DailyTaskUtils.h"
#include "meta/Utils.h"
#include "shell/GameConfig.h"

bool UserData::restoreGame = false;
bool UserData::appOpen = true;
bool UserData::loginCalled = false;
bool UserData::firstLoginToday = false;
// Placeholders until InitUserData runs: a switch reads as off here, though one with no stored
// value loads as on.
bool UserData::soundEnable = false;
bool UserData::musicEnable = false;
bool UserData::vibrateEnable = false;
int32_t UserData::coinAmount = 0;
std::vector<int32_t> UserData::loginDays;
std::vector<int32_t> UserData::unlockedGroups;
std::vector<int32_t> UserData::notifiedQuestIDs;
int32_t UserData::bestScore = 0;
bool UserData::dataInited = false;

namespace {

// The name is appended as it is, so it is part of the saved data: after a rename, the values under
// the old name are no longer found.
std::string GameKey(const char* key, std::string_view game) {
  std::string k(key);
  k += game;
  return k;
}

bool Contains(const std::vector<int32_t>& list, int32_t v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// Counters are read from the store and written back plus one, so two holders that count the
// same key never lose a step.
void Increment(const std::string& key) {
  // A missing key counts as 0, so the first call stores 1.
  engine::Prefs().SetInt(key, Utils::GetStoredInt(key, 0) + 1);
}

void SetFlag(const std::string& key, bool on) {
  engine::Prefs().SetInt(key, on ? UserData::FLAG_ON : UserData::FLAG_OFF);
}

// Exactly FLAG_ON counts as on and a missing key is off. The sound, music and vibration switches
// load differently: missing means on, and so does a value other than 0.
bool IsFlagOn(const std::string& key) {
  return Utils::GetStoredInt(key, UserData::FLAG_OFF) == UserData::FLAG_ON;
}

}  // namespace

void UserData::InitUserData() {
  // Later calls keep the fields as they are, even if the store has changed; ResetForTests makes a
  // new load possible.
  if (dataInited) return;
  soundEnable = Utils::GetStoredInt(KEY_SOUND, FLAG_ON) != 0;
  musicEnable = Utils::GetStoredInt(KEY_MUSIC, FLAG_ON) != 0;
  vibrateEnable = Utils::GetStoredInt(KEY_VIBRATE, FLAG_ON) != 0;
  coinAmount = Utils::GetStoredInt(KEY_COIN, GameConfig::DEFAULT_COIN_AMOUNT);
  bestScore = Utils::GetStoredInt(KEY_1010_BEST, 0);
  unlockedGroups = Utils::GetStoredIntList(KEY_1010_UNLOCKED_SHAPES, {});
  notifiedQuestIDs = Utils::GetStoredIntList(KEY_QUEST_NOTIFIED, {});
  loginDays = Utils::GetStoredIntList(KEY_LOGIN_DAYS, {});
  dataInited = true;
}

// Integer division drops the time of day, so the number stays the same throughout a UTC day.
int64_t UserData::TodayDayNumber() { return Utils::CurrentTimeStampSec() / Utils::SECONDS_PER_DAY; }

// Hands its result back without touching firstLoginToday, which is the caller's to set.
// loginCalled becomes true even when the day was already recorded.
bool UserData::LoginToday() {
  loginCalled = true;
  const int64_t today = TodayDayNumber();
  // Searches the whole list, not just the last entry: with days 5, 6 and 7 recorded, a clock set
  // back to day 6 is not a new login.
  for (int32_t day : loginDays) {
    if (day == today) return false;
  }
  loginDays.push_back(static_cast<int32_t>(today));
  // Reset before the day is stored: if the process ends between the two, the next launch finds the
  // day unrecorded and resets again, so the old tasks are not carried over.
  DailyTaskUtils::ResetAllDailyTask();
  Utils::SetStoredIntList(KEY_LOGIN_DAYS, loginDays);
  return true;
}

// Counts distinct days, as LoginToday adds a day once.
int UserData::GetTotalLoginDays() { return static_cast<int>(loginDays.size()); }

// Returns the new balance, not the amount added: 50 plus 20 gives 70.
int UserData::AddCoin(int add) {
  coinAmount += add;
  engine::Prefs().SetInt(KEY_COIN, coinAmount);
  return coinAmount;
}

bool UserData::UseCoin(int useAmount) {
  // Spending the exact balance is allowed: 30 from 30 leaves 0 and returns true, while 31 from 30
  // is refused.
  if (coinAmount < useAmount) return false;
  coinAmount -= useAmount;
  engine::Prefs().SetInt(KEY_COIN, coinAmount);
  return true;
}

// This and the two setters below just record the choice; applying it to what is playing is up to
// the caller.
void UserData::SetSoundEnable(bool enable) {
  soundEnable = enable;
  SetFlag(KEY_SOUND, enable);
}

void UserData::SetMusicEnable(bool enable) {
  musicEnable = enable;
  SetFlag(KEY_MUSIC, enable);
}

void UserData::SetVibrateEnable(bool enable) {
  vibrateEnable = enable;
  SetFlag(KEY_VIBRATE, enable);
}

void UserData::SetVoted(bool voted) { SetFlag(KEY_VOTED, voted); }

bool UserData::IsVoted() { return IsFlagOn(KEY_VOTED); }

// Matches exact counts, so a missed launch is not made up later: a player still below the minimum
// level at launch 11 gets the next chance at 17.
bool UserData::IsVoteLaunchCount(int launchCount) {
  return std::find(std::begin(VOTE_LAUNCH_COUNTS), std::end(VOTE_LAUNCH_COUNTS), launchCount) !=
         std::end(VOTE_LAUNCH_COUNTS);
}

bool UserData::ShouldShowVoteOnLaunch() {
  if (IsVoted()) return false;
  if (DataBallUtils::currentLevel < VOTE_MIN_LEVEL) return false;
  // The stored count must already include this launch, or each prompt would come one launch late.
  return IsVoteLaunchCount(GetGameOpenTime());
}

// The counters below work straight on the store, so they are right even before InitUserData.
void UserData::OnGameOpen() { Increment(KEY_APP_OPEN_TIME); }
int UserData::GetGameOpenTime() { return Utils::GetStoredInt(KEY_APP_OPEN_TIME, 0); }
void UserData::AddPlayTimes() { Increment(KEY_PLAY_TIMES); }
int UserData::GetPlayTimes() { return Utils::GetStoredInt(KEY_PLAY_TIMES, 0); }
void UserData::OnGameComplete(std::string_view name) {
  Increment(GameKey(KEY_1010_COMPLETE_TIME, name));
}
int UserData::GetGameCompleteTime(std::string_view name) {
  return Utils::GetStoredInt(GameKey(KEY_1010_COMPLETE_TIME, name), 0);
}
void UserData::AddWatchVideoCount() { Increment(KEY_WATCH_VIDEO_TIME); }
int UserData::GetWatchVideoCount() { return Utils::GetStoredInt(KEY_WATCH_VIDEO_TIME, 0); }
void UserData::AddHammerUseTime() { Increment(KEY_HAMMER_USE_TIME); }
int UserData::GetHammerUseCount() { return Utils::GetStoredInt(KEY_HAMMER_USE_TIME, 0); }

void UserData::UnlockShape(int32_t gid) {
  // Keeps each id in the list once and skips the write when nothing changes.
  if (Contains(unlockedGroups, gid)) return;
  unlockedGroups.push_back(gid);
  Utils::SetStoredIntList(KEY_1010_UNLOCKED_SHAPES, unlockedGroups);
}

bool UserData::IsShapeCollected(int32_t gid) { return Contains(unlockedGroups, gid); }

// Same rule as UnlockShape: a repeated id is neither added nor stored.
void UserData::OnQuestNotified(int32_t gid) {
  if (Contains(notifiedQuestIDs, gid)) return;
  notifiedQuestIDs.push_back(gid);
  Utils::SetStoredIntList(KEY_QUEST_NOTIFIED, notifiedQuestIDs);
}

bool UserData::IsQuestNotified(int32_t gid) { return Contains(notifiedQuestIDs, gid); }

void UserData::SaveBoardInfo(std::string_view game, const std::vector<int32_t>& list) {
  Utils::SetStoredIntList(GameKey(KEY_1010_BOARD, game), list);
}
std::vector<int32_t> UserData::GetBoardInfo(std::string_view game) {
  return Utils::GetStoredIntList(GameKey(KEY_1010_BOARD, game), {});
}
// Stores an empty list, which GetBoardInfo returns for a game without a save too. The shapes,
// score and game-over flag stay and are cleared separately.
void UserData::ClearBoardInfo(std::string_view game) {
  Utils::SetStoredIntList(GameKey(KEY_1010_BOARD, game), {});
}

void UserData::SaveShapeInfo(std::string_view game, const std::vector<int32_t>& list) {
  Utils::SetStoredIntList(GameKey(KEY_1010_SHAPE, game), list);
}
std::vector<int32_t> UserData::GetShapeInfo(std::string_view game) {
  return Utils::GetStoredIntList(GameKey(KEY_1010_SHAPE, game), {});
}
void UserData::ClearShapeInfo(std::string_view game) {
  Utils::SetStoredIntList(GameKey(KEY_1010_SHAPE, game), {});
}

void UserData::SetGameOver(std::string_view game, bool isOver) {
  SetFlag(GameKey(KEY_1010_GAME_OVER, game), isOver);
}
// False for a game that has no stored flag.
bool UserData::GetGameOver(std::string_view game) {
  return IsFlagOn(GameKey(KEY_1010_GAME_OVER, game));
}

// Overwrites whatever is stored, even with a lower score, unlike SetBestScore.
void UserData::SaveCurrentScore(std::string_view game, int score) {
  engine::Prefs().SetInt(GameKey(KEY_1010_SCORE, game), score);
}
int UserData::GetCurrentScore(std::string_view game) {
  return Utils::GetStoredInt(GameKey(KEY_1010_SCORE, game), 0);
}

void UserData::SetBestScore(std::string_view /*game*/, int score) {
  // An equal score is no new best. The comparison uses the field, so before InitUserData a score
  // of 1 would replace a higher stored best.
  if (score <= bestScore) return;
  bestScore = score;
  engine::Prefs().SetInt(KEY_1010_BEST, bestScore);
}

// `times` is the new total, not a step: to count one more revive, pass GetAdReviveTime plus 1.
void UserData::SetAdReviveTime(std::string_view game, int times) {
  engine::Prefs().SetInt(GameKey(KEY_1010_AD_REVIVE_TIME, game), times);
}
int UserData::GetAdReviveTime(std::string_view game) {
  return Utils::GetStoredInt(GameKey(KEY_1010_AD_REVIVE_TIME, game), 0);
}
void UserData::SetStarReviveTime(std::string_view game, int times) {
  engine::Prefs().SetInt(GameKey(KEY_1010_STAR_REVIVE_TIME, game), times);
}
int UserData::GetStarReviveTime(std::string_view game) {
  return Utils::GetStoredInt(GameKey(KEY_1010_STAR_REVIVE_TIME, game), 0);
}
void UserData::ClearRefreshTime(std::string_view game) {
  SetAdReviveTime(game, 0);
  SetStarReviveTime(game, 0);
}

// Resets memory alone and leaves the store as it is; the same values come back if InitUserData
// then reads the same store.
void UserData::ResetForTests() {
  restoreGame = false;
  // True, unlike the other flags here, because a new process starts that way.
  appOpen = true;
  loginCalled = false;
  firstLoginToday = false;
  soundEnable = false;
  musicEnable = false;
  vibrateEnable = false;
  coinAmount = 0;
  loginDays.clear();
  unlockedGroups.clear();
  notifiedQuestIDs.clear();
  bestScore = 0;
  dataInited = false;
}
