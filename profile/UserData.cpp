/*
 * Keeps the balance, the switches and the login days in static fields and sends each change to the
 * preference store as well. InitUserData has to run first: the coin and login methods use the
 * fields as they stand and do not load them. The usage counters and the vote flag have no field
 * here and go straight to the store.
 */
#include "profile/UserData.h"

#include <algorithm>

#include "engine/KeyValueStore.h"
#include "profile/DailyTaskUtils.h"
#include "profile/GameConfig.h"
#include "profile/Utils.h"

bool UserData::appOpen = true;
bool UserData::loginCalled = false;
bool UserData::firstLoginToday = false;
bool UserData::soundEnable = false;
bool UserData::musicEnable = false;
bool UserData::vibrateEnable = false;
int32_t UserData::coinAmount = 0;
std::vector<int32_t> UserData::loginDays;
bool UserData::dataInited = false;

namespace {

void SetFlag(const std::string& key, bool on) { Utils::SetStoredFlag(key, on); }

}  // namespace

void UserData::InitUserData() {
  if (dataInited) return;
  // Any number but 0 turns a switch on, and so does a missing key.
  soundEnable = Utils::GetStoredInt(KEY_SOUND, FLAG_ON) != 0;
  musicEnable = Utils::GetStoredInt(KEY_MUSIC, FLAG_ON) != 0;
  vibrateEnable = Utils::GetStoredInt(KEY_VIBRATE, FLAG_ON) != 0;
  // A missing balance becomes 300, but a stored -50 is clamped to 0 and does not get the default.
  coinAmount = Utils::GetStoredIntInRange(KEY_COIN, GameConfig::DEFAULT_COIN_AMOUNT, 0, Utils::COUNTER_MAX);
  loginDays = Utils::GetStoredIntList(KEY_LOGIN_DAYS, {});
  dataInited = true;
}

int64_t UserData::TodayDayNumber() { return Utils::CurrentTimeStampSec() / Utils::SECONDS_PER_DAY; }

bool UserData::LoginToday() {
  loginCalled = true;
  const int64_t today = TodayDayNumber();
  // The whole list is searched, not just its last entry, so a clock set back to a recorded day
  // adds no duplicate and no second reset.
  for (int32_t day : loginDays) {
    if (day == today) return false;
  }
  loginDays.push_back(static_cast<int32_t>(today));
  // The reset comes before the day is stored: if the program stops between the two, the next check
  // finds the day missing and resets again, instead of keeping the previous day's progress.
  DailyTaskUtils::ResetAllDailyTask();
  Utils::SetStoredIntList(KEY_LOGIN_DAYS, loginDays);
  return true;
}

int UserData::GetTotalLoginDays() { return static_cast<int>(loginDays.size()); }

int UserData::AddCoin(int add) {
  // A reward near the limit fills the balance up; it never wraps to a debt.
  coinAmount = Utils::SaturatingAdd(coinAmount, add);
  // The clamped result is what gets stored: 2147483600 plus 100 saves 2147483647.
  engine::Prefs().SetInt(KEY_COIN, coinAmount);
  return coinAmount;
}

bool UserData::UseCoin(int useAmount) {
  if (coinAmount < useAmount) return false;
  coinAmount -= useAmount;
  engine::Prefs().SetInt(KEY_COIN, coinAmount);
  return true;
}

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

bool UserData::IsVoted() { return Utils::IsStoredFlagOn(KEY_VOTED); }

bool UserData::IsVoteLaunchCount(int launchCount) {
  return std::find(std::begin(VOTE_LAUNCH_COUNTS), std::end(VOTE_LAUNCH_COUNTS), launchCount) !=
         std::end(VOTE_LAUNCH_COUNTS);
}

bool UserData::ShouldShowVoteOnLaunch(int ballSortLevel) {
  if (IsVoted()) return false;
  if (ballSortLevel < VOTE_MIN_LEVEL) return false;
  // For a player who has not voted, launch 11 at level 10 shows the prompt; at level 9 it does
  // not, and the next chance is launch 17.
  return IsVoteLaunchCount(GetGameOpenTime());
}

void UserData::OnGameOpen() { Utils::IncrementStoredInt(KEY_APP_OPEN_TIME); }
int UserData::GetGameOpenTime() { return Utils::GetStoredCounter(KEY_APP_OPEN_TIME); }
void UserData::AddPlayTimes() { Utils::IncrementStoredInt(KEY_PLAY_TIMES); }
int UserData::GetPlayTimes() { return Utils::GetStoredCounter(KEY_PLAY_TIMES); }
void UserData::OnGameComplete(std::string_view name) {
  // The name becomes part of the key, so a changed game identifier starts counting from 0 again.
  Utils::IncrementStoredInt(Utils::GameKey(KEY_GAME_COMPLETE_TIME, name));
}
int UserData::GetGameCompleteTime(std::string_view name) {
  return Utils::GetStoredCounter(Utils::GameKey(KEY_GAME_COMPLETE_TIME, name));
}
void UserData::AddWatchVideoCount() { Utils::IncrementStoredInt(KEY_WATCH_VIDEO_TIME); }
int UserData::GetWatchVideoCount() { return Utils::GetStoredCounter(KEY_WATCH_VIDEO_TIME); }

void UserData::ResetForTests() {
  appOpen = true;
  loginCalled = false;
  firstLoginToday = false;
  soundEnable = false;
  musicEnable = false;
  vibrateEnable = false;
  coinAmount = 0;
  loginDays.clear();
  dataInited = false;
}
