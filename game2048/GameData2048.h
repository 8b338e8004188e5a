#pragma once
// What the data holders of both 2048 games keep the same way, written once: the tutorial flag,
// the play and completion counters, the best score (only ever rises), the stored game's score,
// revives, game-over mark and merge statistics, and the all-time merge statistics counted in
// memory and flushed on demand. A holder derives from GameData2048<itself> and tells:
//   static std::string Key(const char* prefix);       // a key suffixed by the game's name
//   static std::string StatsKey(const char* prefix);  // the statistics keys, as the game stores them
//   static constexpr const char* LOG_NAME;            // the game, in log lines
//   static void InitUserData();                       // loads once (see LoadOnce)
// Everything is static: one holder per game, read once per process behind `dataInited`.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "game2048/NextBuffStore.h"
#include "game2048/core/MergeStats.h"
#include "profile/Utils.h"

template <class Holder>
struct GameData2048 {
  // Suffixed by the game's name.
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
  // Under Holder::StatsKey.
  static constexpr const char* KEY_BLOCK_STATS_GAME = "KEY_BLOCK_STATS_GAME_";
  static constexpr const char* KEY_BLOCK_STATS_ALL = "KEY_BLOCK_STATS_ALL_";
  // No suffix: both games share it.
  static constexpr const char* KEY_SHOW_NEXT_BUFF = NextBuffStore::KEY_SHOW_NEXT_BUFF;

  static inline int32_t bestScore = -1;  // -1 until loaded
  static inline game2048::MergeStats allNumberStats;
  static inline bool dataInited = false;

  // --- tutorial and counters
  static bool IsGuideComplete() { return Utils::IsStoredFlagOn(Holder::Key(KEY_GUIDE_COMPLETE)); }
  static void SetGuideComplete(bool complete) { Utils::SetStoredFlag(Holder::Key(KEY_GUIDE_COMPLETE), complete); }
  static void AddPlayTimes() { Utils::IncrementStoredInt(Holder::Key(KEY_PLAY_TIMES)); }
  static int GetPlayTimes() { return Utils::GetStoredInt(Holder::Key(KEY_PLAY_TIMES), 0); }
  static void AddCompleteTime() { Utils::IncrementStoredInt(Holder::Key(KEY_COMPLETE_TIME)); }
  static int GetCompleteTime() { return Utils::GetStoredInt(Holder::Key(KEY_COMPLETE_TIME), 0); }

  // --- preview (the key both 2048 games share)
  static void SetShowNextBuff() { NextBuffStore::SetShowNextBuff(); }
  static int64_t GetShowNextBuffEndTime() { return NextBuffStore::GetShowNextBuffEndTime(); }

  // --- best: only ever rises
  static int32_t GetBestScore() {
    Holder::InitUserData();
    return bestScore;
  }
  static void SetBestScore(int64_t score) {
    Holder::InitUserData();
    if (score <= bestScore) return;
    bestScore = ClampToStored(score);
    engine::Prefs().SetInt(Holder::Key(KEY_BEST), bestScore);
  }

  // --- the stored game
  static int64_t GetCurrentScore() { return std::max(0, Utils::GetStoredInt(Holder::Key(KEY_SCORE), 0)); }
  static void SetCurrentScore(int64_t score) { engine::Prefs().SetInt(Holder::Key(KEY_SCORE), ClampToStored(score)); }
  static int GetReviveTimeAd() { return std::max(0, Utils::GetStoredInt(Holder::Key(KEY_AD_REVIVE_TIME), 0)); }
  static void SetReviveTimeAd(int n) { engine::Prefs().SetInt(Holder::Key(KEY_AD_REVIVE_TIME), n); }
  static int GetReviveTimeCoin() { return std::max(0, Utils::GetStoredInt(Holder::Key(KEY_COIN_REVIVE_TIME), 0)); }
  static void SetReviveTimeCoin(int n) { engine::Prefs().SetInt(Holder::Key(KEY_COIN_REVIVE_TIME), n); }
  static bool IsGameOver() { return Utils::IsStoredFlagOn(Holder::Key(KEY_GAME_OVER)); }
  static void SetGameOver(bool over) { Utils::SetStoredFlag(Holder::Key(KEY_GAME_OVER), over); }
  static bool HasBoardInfo() { return !Utils::GetStoredString(Holder::Key(KEY_BOARD), "").empty(); }
  static void SaveBlockStatsOfGame(const game2048::MergeStats& stats) {
    engine::Prefs().SetString(Holder::StatsKey(KEY_BLOCK_STATS_GAME), stats.Write());
  }
  static game2048::MergeStats GetBlockStatsOfSavedGame() { return ReadStats(Holder::StatsKey(KEY_BLOCK_STATS_GAME)); }
  // Forgets the stored game; the best score, counters, all-time statistics and buff stay.
  static void ClearGameData() {
    engine::KeyValueStore& kv = engine::Prefs();
    kv.SetInt(Holder::Key(KEY_SCORE), 0);
    kv.SetString(Holder::Key(KEY_BOARD), "");
    kv.SetString(Holder::Key(KEY_NEXT_INFO), "");
    kv.SetInt(Holder::Key(KEY_AD_REVIVE_TIME), 0);
    kv.SetInt(Holder::Key(KEY_COIN_REVIVE_TIME), 0);
    Utils::SetStoredFlag(Holder::Key(KEY_GAME_OVER), false);
    kv.SetString(Holder::StatsKey(KEY_BLOCK_STATS_GAME), "");
  }

  // --- all-time statistics: counted in memory, written by FlushAllBlockStats
  static void AddNumberStats(int power, int count) {
    Holder::InitUserData();
    allNumberStats.Add(power, count);
  }
  static void FlushAllBlockStats() {
    Holder::InitUserData();
    engine::Prefs().SetString(Holder::StatsKey(KEY_BLOCK_STATS_ALL), allNumberStats.Write());
  }
  static const game2048::MergeStats& GetAllBlockStats() {
    Holder::InitUserData();
    return allNumberStats;
  }
  static int GetNumberMergeCount(int power) { return GetAllBlockStats().Count(power); }

  static void ResetForTests() {
    bestScore = -1;
    allNumberStats = {};
    dataInited = false;
  }

 protected:
  // True on the first call only: the holder's InitUserData then loads, LoadShared among it.
  static bool LoadOnce() {
    if (dataInited) return false;
    dataInited = true;
    return true;
  }
  // Reads the all-time statistics and the best score.
  static void LoadShared() {
    allNumberStats = ReadStats(Holder::StatsKey(KEY_BLOCK_STATS_ALL));
    bestScore = std::max(0, Utils::GetStoredInt(Holder::Key(KEY_BEST), 0));
  }
  static void LogProblems(const char* what, const std::vector<std::string>& problems) {
    for (const std::string& p : problems) engine::Log(engine::LogLevel::Warning, "%s %s: %s", Holder::LOG_NAME, what, p.c_str());
  }
  // What cannot be read is dropped and logged.
  static game2048::MergeStats ReadStats(const std::string& key) {
    std::vector<std::string> problems;
    game2048::MergeStats stats = game2048::MergeStats::Read(Utils::GetStoredString(key, ""), problems);
    LogProblems(key.c_str(), problems);
    return stats;
  }
  static int32_t ClampToStored(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX)); }
};
