/*
 * Keeps the game's values in the key-value store and holds two of them, the best score and the
 * lifetime merge counts, in static memory as well. Each method that touches those two calls
 * InitUserData first, which loads them once. The other values are read from the store on every
 * call and written back directly. Board, next-block and statistics text is parsed with a list of
 * problems, which goes to the log instead of failing the caller.
 */
#include "shoot2048/DataShootUtils.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "profile/GameConfig.h"
#include "profile/Utils.h"

const char* const DataShootUtils::GAME_NAME = GameConfig::GAME_SHOOT_2048;
int32_t DataShootUtils::bestScore = -1;
game2048::MergeStats DataShootUtils::allNumberStats;
bool DataShootUtils::dataInited = false;

namespace {

void LogProblems(const char* what, const std::vector<std::string>& problems) {
  // The text goes in as an argument, not as the format, so a percent sign in stored data is
  // harmless. An empty list logs nothing.
  for (const std::string& p : problems) engine::Log(engine::LogLevel::Warning, "Shoot 2048 %s: %s", what, p.c_str());
}

// Scores are 64-bit in play but stored as int32: -5 becomes 0 and 3000000000 becomes 2147483647
// instead of wrapping to a negative number.
int32_t ClampToStored(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX)); }

game2048::MergeStats ReadStats(const std::string& key) {
  std::vector<std::string> problems;
  game2048::MergeStats stats = game2048::MergeStats::Read(Utils::GetStoredString(key, ""), problems);
  LogProblems(key.c_str(), problems);
  return stats;
}

}  // namespace

std::string DataShootUtils::Key(const char* prefix) { return Utils::GameKey(prefix, GAME_NAME); }

void DataShootUtils::InitUserData() {
  if (dataInited) return;
  dataInited = true;
  allNumberStats = ReadStats(Key(KEY_BLOCK_STATS_ALL));
  // A missing or negative stored best counts as 0, so the first positive score becomes the best.
  bestScore = std::max(0, Utils::GetStoredInt(Key(KEY_BEST), 0));
}

bool DataShootUtils::IsGuideComplete() { return Utils::IsStoredFlagOn(Key(KEY_GUIDE_COMPLETE)); }
void DataShootUtils::SetGuideComplete(bool complete) { Utils::SetStoredFlag(Key(KEY_GUIDE_COMPLETE), complete); }
void DataShootUtils::AddPlayTimes() { Utils::IncrementStoredInt(Key(KEY_PLAY_TIMES)); }
int DataShootUtils::GetPlayTimes() { return Utils::GetStoredInt(Key(KEY_PLAY_TIMES), 0); }
void DataShootUtils::AddCompleteTime() { Utils::IncrementStoredInt(Key(KEY_COMPLETE_TIME)); }
int DataShootUtils::GetCompleteTime() { return Utils::GetStoredInt(Key(KEY_COMPLETE_TIME), 0); }

int32_t DataShootUtils::GetBestScore() {
  InitUserData();
  return bestScore;
}

void DataShootUtils::SetBestScore(int64_t score) {
  // Loading must come before the comparison: against the initial -1, a score of 10 would replace a
  // stored best of 500.
  InitUserData();
  if (score <= bestScore) return;
  bestScore = ClampToStored(score);
  engine::Prefs().SetInt(Key(KEY_BEST), bestScore);
}

int64_t DataShootUtils::GetCurrentScore() { return std::max(0, Utils::GetStoredInt(Key(KEY_SCORE), 0)); }
void DataShootUtils::SetCurrentScore(int64_t score) { engine::Prefs().SetInt(Key(KEY_SCORE), ClampToStored(score)); }
// The floor is applied on reading only: SetReviveTimeAd(-1) stores -1, which reads back as 0. The
// coin counter works the same way.
int DataShootUtils::GetReviveTimeAd() { return std::max(0, Utils::GetStoredInt(Key(KEY_AD_REVIVE_TIME), 0)); }
void DataShootUtils::SetReviveTimeAd(int n) { engine::Prefs().SetInt(Key(KEY_AD_REVIVE_TIME), n); }
int DataShootUtils::GetReviveTimeCoin() { return std::max(0, Utils::GetStoredInt(Key(KEY_COIN_REVIVE_TIME), 0)); }
void DataShootUtils::SetReviveTimeCoin(int n) { engine::Prefs().SetInt(Key(KEY_COIN_REVIVE_TIME), n); }
bool DataShootUtils::IsGameOver() { return Utils::IsStoredFlagOn(Key(KEY_GAME_OVER)); }
void DataShootUtils::SetGameOver(bool over) { Utils::SetStoredFlag(Key(KEY_GAME_OVER), over); }

void DataShootUtils::SaveBoardInfo(const shoot2048::ShootBoard& board) {
  engine::Prefs().SetString(Key(KEY_BOARD), shoot2048::WriteBoardInfo(board));
}

// Tests only that some text is stored, not that it parses, so a damaged board still counts as
// present.
bool DataShootUtils::HasBoardInfo() { return !Utils::GetStoredString(Key(KEY_BOARD), "").empty(); }

shoot2048::ShootBoard DataShootUtils::GetBoardInfo() {
  std::vector<std::string> problems;
  shoot2048::ShootBoard board = shoot2048::ReadBoardInfo(Utils::GetStoredString(Key(KEY_BOARD), ""), problems);
  LogProblems("stored board", problems);
  return board;
}

void DataShootUtils::SaveNextInfo(const shoot2048::ShootNextInfo& info) {
  engine::Prefs().SetString(Key(KEY_NEXT_INFO), shoot2048::WriteNextInfo(info));
}

std::optional<shoot2048::ShootNextInfo> DataShootUtils::GetNextInfo() {
  std::vector<std::string> problems;
  auto info = shoot2048::ReadNextInfo(Utils::GetStoredString(Key(KEY_NEXT_INFO), ""), problems);
  LogProblems("stored next info", problems);
  return info;
}

void DataShootUtils::SaveBlockStatsOfGame(const game2048::MergeStats& stats) {
  engine::Prefs().SetString(Key(KEY_BLOCK_STATS_GAME), stats.Write());
}
game2048::MergeStats DataShootUtils::GetBlockStatsOfSavedGame() { return ReadStats(Key(KEY_BLOCK_STATS_GAME)); }

// Overwrites instead of removing keys: the zeros and empty strings are the same defaults the
// getters use for a missing key, so HasBoardInfo turns false.
void DataShootUtils::ClearGameData() {
  engine::KeyValueStore& kv = engine::Prefs();
  kv.SetInt(Key(KEY_SCORE), 0);
  kv.SetString(Key(KEY_BOARD), "");
  kv.SetString(Key(KEY_NEXT_INFO), "");
  kv.SetInt(Key(KEY_AD_REVIVE_TIME), 0);
  kv.SetInt(Key(KEY_COIN_REVIVE_TIME), 0);
  Utils::SetStoredFlag(Key(KEY_GAME_OVER), false);
  kv.SetString(Key(KEY_BLOCK_STATS_GAME), "");
}

void DataShootUtils::AddNumberStats(int power, int count) {
  // Loading replaces allNumberStats, so counts added before it would be lost.
  InitUserData();
  allNumberStats.Add(power, count);
}

void DataShootUtils::FlushAllBlockStats() {
  // Without the load, a flush made first would write empty statistics over the stored ones.
  InitUserData();
  engine::Prefs().SetString(Key(KEY_BLOCK_STATS_ALL), allNumberStats.Write());
}

const game2048::MergeStats& DataShootUtils::GetAllBlockStats() {
  InitUserData();
  return allNumberStats;
}

int DataShootUtils::GetNumberMergeCount(int power) { return GetAllBlockStats().Count(power); }

// Resets memory only. The store keeps its values, so the next access loads them again, and counts
// not yet flushed are gone.
void DataShootUtils::ResetForTests() {
  bestScore = -1;
  allNumberStats = {};
  dataInited = false;
}
