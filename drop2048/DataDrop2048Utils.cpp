/*
 * Keeps the Drop 2048 progress in the key-value store, with the best score and lifetime merge
 * counts also held in static memory. InitUserData fills that memory once; SetBestScore and the
 * lifetime statistics functions call it first, but code reading the public fields directly must
 * call it itself. The saved game is not cached: its getters read the store on every call. Lifetime
 * counts gather in memory until FlushAllBlockStats writes them.
 */
#include "drop2048/DataDrop2048Utils.h"

#include <algorithm>
#include <cmath>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "profile/GameConfig.h"
#include "profile/Utils.h"

std::string DataDrop2048Utils::GAME_NAME;
int32_t DataDrop2048Utils::bestScore = -1;
game2048::MergeStats DataDrop2048Utils::allNumberStats;
bool DataDrop2048Utils::dataInited = false;

namespace {

constexpr int32_t kScoreCeiling = INT32_MAX;

void LogProblems(const char* what, const std::vector<std::string>& problems) {
  for (const std::string& p : problems) engine::Log(engine::LogLevel::Warning, "Drop 2048 %s: %s", what, p.c_str());
}

// Scores are passed in 64 bits but stored in 32. Values are held to 0 .. 2147483647, so 3000000000
// is stored as 2147483647 and -5 as 0.
int32_t ClampToStored(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, kScoreCeiling)); }

game2048::MergeStats ReadStats(const char* key) {
  std::vector<std::string> problems;
  game2048::MergeStats stats = game2048::MergeStats::Read(Utils::GetStoredString(key, ""), problems);
  LogProblems(key, problems);
  return stats;
}

}  // namespace

void DataDrop2048Utils::InitUserData() {
  if (dataInited) return;
  dataInited = true;
  GAME_NAME = GameConfig::GAME_DROP_2048;
  allNumberStats = ReadStats(KEY_BLOCK_STATS_ALL);
  bestScore = std::max(0, Utils::GetStoredInt(Key(KEY_BEST), 0));
}

std::string DataDrop2048Utils::Key(const char* key) {
  // Falls back to the game's constant while GAME_NAME is empty, so keys are the same before and
  // after InitUserData, and the flags and counters need no loading first.
  return Utils::GameKey(key, GAME_NAME.empty() ? std::string(GameConfig::GAME_DROP_2048) : GAME_NAME);
}

bool DataDrop2048Utils::IsGuideComplete() { return Utils::IsStoredFlagOn(Key(KEY_GUIDE_COMPLETE)); }
void DataDrop2048Utils::SetGuideComplete(bool complete) { Utils::SetStoredFlag(Key(KEY_GUIDE_COMPLETE), complete); }
void DataDrop2048Utils::AddPlayTimes() { Utils::IncrementStoredInt(Key(KEY_PLAY_TIMES)); }
void DataDrop2048Utils::AddCompleteTime() { Utils::IncrementStoredInt(Key(KEY_COMPLETE_TIME)); }
int DataDrop2048Utils::GetCompleteTime() { return Utils::GetStoredInt(Key(KEY_COMPLETE_TIME), 0); }

void DataDrop2048Utils::SetBestScore(int64_t score) {
  // Loading comes first because bestScore is -1 until then, and even a score of 0 would pass the
  // test and overwrite the stored best.
  InitUserData();
  if (score <= bestScore) return;
  bestScore = ClampToStored(score);
  engine::Prefs().SetInt(Key(KEY_BEST), bestScore);
}

void DataDrop2048Utils::SetCurrentScore(int64_t score) { engine::Prefs().SetInt(Key(KEY_SCORE), ClampToStored(score)); }
int64_t DataDrop2048Utils::GetCurrentScore() { return std::max(0, Utils::GetStoredInt(Key(KEY_SCORE), 0)); }

void DataDrop2048Utils::SaveBoardInfo(const drop2048::DropBoard& board) {
  engine::Prefs().SetString(Key(KEY_BOARD), drop2048::WriteBoardInfo(board));
}

drop2048::DropBoard DataDrop2048Utils::GetBoardInfo() {
  std::vector<std::string> problems;
  drop2048::DropBoard board = drop2048::ReadBoardInfo(Utils::GetStoredString(Key(KEY_BOARD), ""), problems);
  LogProblems("stored board", problems);
  return board;
}

// Tells only that some board text is stored, not that it can be read; GetBoardInfo may still log
// problems with it.
bool DataDrop2048Utils::HasBoardInfo() { return !Utils::GetStoredString(Key(KEY_BOARD), "").empty(); }

void DataDrop2048Utils::SaveNextInfo(const drop2048::DropNextInfo& info) {
  engine::Prefs().SetString(Key(KEY_NEXT_INFO), drop2048::WriteNextInfo(info));
}

std::optional<drop2048::DropNextInfo> DataDrop2048Utils::GetNextInfo() {
  std::vector<std::string> problems;
  auto info = drop2048::ReadNextInfo(Utils::GetStoredString(Key(KEY_NEXT_INFO), ""), problems);
  LogProblems("stored next info", problems);
  return info;
}

void DataDrop2048Utils::SetReviveTimeAd(int times) { engine::Prefs().SetInt(Key(KEY_AD_REVIVE_TIME), times); }
int DataDrop2048Utils::GetReviveTimeAd() { return std::max(0, Utils::GetStoredInt(Key(KEY_AD_REVIVE_TIME), 0)); }
void DataDrop2048Utils::SetReviveTimeCoin(int times) { engine::Prefs().SetInt(Key(KEY_COIN_REVIVE_TIME), times); }
int DataDrop2048Utils::GetReviveTimeCoin() { return std::max(0, Utils::GetStoredInt(Key(KEY_COIN_REVIVE_TIME), 0)); }

void DataDrop2048Utils::SetPlaySeconds(float seconds) { engine::Prefs().SetFloat(Key(KEY_PLAYED_SECONDS), seconds); }
float DataDrop2048Utils::GetPlaySeconds() {
  const float s = engine::Prefs().GetFloat(Key(KEY_PLAYED_SECONDS), 0.f);
  // NaN is not less than 0, so the second test alone would let it through; isfinite stops both NaN
  // and infinity.
  if (!std::isfinite(s) || s < 0.f) {
    engine::Log(engine::LogLevel::Warning, "Drop 2048: stored played seconds %f unusable; 0", static_cast<double>(s));
    return 0.f;
  }
  return s;
}

void DataDrop2048Utils::SetGameOver(bool over) { Utils::SetStoredFlag(Key(KEY_GAME_OVER), over); }
bool DataDrop2048Utils::IsGameOver() { return Utils::IsStoredFlagOn(Key(KEY_GAME_OVER)); }

void DataDrop2048Utils::SaveBlockStatsOfGame(const game2048::MergeStats& stats) {
  engine::Prefs().SetString(KEY_BLOCK_STATS_GAME, stats.Write());
}
game2048::MergeStats DataDrop2048Utils::GetBlockStatsOfSavedGame() { return ReadStats(KEY_BLOCK_STATS_GAME); }

// Resets only the game in progress. The best score, tutorial flag, play counters and lifetime
// statistics stay as they are.
void DataDrop2048Utils::ClearGameData() {
  engine::KeyValueStore& kv = engine::Prefs();
  kv.SetInt(Key(KEY_SCORE), 0);
  kv.SetString(Key(KEY_BOARD), "");
  kv.SetString(Key(KEY_NEXT_INFO), "");
  kv.SetInt(Key(KEY_AD_REVIVE_TIME), 0);
  kv.SetInt(Key(KEY_COIN_REVIVE_TIME), 0);
  kv.SetFloat(Key(KEY_PLAYED_SECONDS), 0.f);
  Utils::SetStoredFlag(Key(KEY_GAME_OVER), false);
  kv.SetString(KEY_BLOCK_STATS_GAME, "");
}

void DataDrop2048Utils::AddNumberStats(int power, int count) {
  InitUserData();
  // Changes memory only: counts added since the last FlushAllBlockStats are lost if the process
  // ends before the next one.
  allNumberStats.Add(power, count);
}

void DataDrop2048Utils::FlushAllBlockStats() {
  InitUserData();
  engine::Prefs().SetString(KEY_BLOCK_STATS_ALL, allNumberStats.Write());
}

// The reference is to the live object, so later AddNumberStats calls show through it; copy it to
// keep a snapshot.
const game2048::MergeStats& DataDrop2048Utils::GetAllBlockStats() {
  InitUserData();
  return allNumberStats;
}

int DataDrop2048Utils::GetNumberMergeCount(int power) { return GetAllBlockStats().Count(power); }

// Clears memory but not the store, so the next InitUserData loads whatever is stored then.
void DataDrop2048Utils::ResetForTests() {
  GAME_NAME.clear();
  bestScore = -1;
  allNumberStats = {};
  dataInited = false;
}
