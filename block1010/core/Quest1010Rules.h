#pragma once
// The quests of the 1010 shape collection as pure rules: how far each quest has come, when it
// is complete, what its row says, and which quest a login, a new best, a hammer use or a
// finished game has just completed. Completion is derived from the counters every time and
// never stored; only the collected groups and the quests already announced are.
#include <cstdint>
#include <span>
#include <string>

#include "block1010/core/UnlockCondition.h"

// The counters the quests read, as the player's store holds them now.
struct QuestCounters1010 {
  int32_t watchedVideos = 0;  // videos watched from the quest list
  int32_t loginDays = 0;      // distinct days the app was opened
  int32_t bestScore = 0;
  int32_t hammerUses = 0;     // hammer uses ever
  int32_t gamesFinished = 0;  // games that reached the game-over dialog
  int32_t scenePlays = 0;     // starts of the 1010 scene
  int32_t coins = 0;          // the balance (the buy quests)
};

// How one row of the quest list shows its quest.
enum class QuestRowState1010 { Collected, Ready, Locked };

struct Quest1010Rules {
  // A check that found nothing.
  static constexpr int32_t NO_QUEST = -1;
  static constexpr std::string_view VALUE_MARK = "{0}";

  static int32_t GetQuestCount();
  static int32_t GetQuestProgressCount(UnlockType kind, const QuestCounters1010& counters);
  // Collected, or its counter has reached the value needed.
  static bool IsQuestComplete(const UnlockCondition& cond, const QuestCounters1010& counters,
                              std::span<const int32_t> collected);
  static QuestRowState1010 GetRowState(const UnlockCondition& cond, const QuestCounters1010& counters,
                                       std::span<const int32_t> collected);
  // Over the collection table: quests complete, and groups of the table collected. A stored
  // group that is not in the table counts for neither.
  static int32_t GetQuestCompleteCount(const QuestCounters1010& counters, std::span<const int32_t> collected);
  static int32_t GetQuestCollectedCount(std::span<const int32_t> collected);
  // The number on the quest button: complete quests still to collect.
  static int32_t GetReadyCount(const QuestCounters1010& counters, std::span<const int32_t> collected);
  // Index in the table of the first quest ready to collect; NO_QUEST when none is.
  static int32_t GetFirstReadyIndex(const QuestCounters1010& counters, std::span<const int32_t> collected);
  // The quest text of its kind with the value needed in place of "{0}" ("GET 5000 POINTS").
  static std::string GetQuestDesc(const UnlockCondition& cond);

  // What a moment of play has just completed; each gives a group id or NO_QUEST, and never a
  // group already collected.
  // The login quest whose day count is exactly today's.
  static int32_t GetCompletedQuestAfterLogin(const QuestCounters1010& counters, std::span<const int32_t> collected);
  // The first score quest passed on the way from prevBest to newBest.
  static int32_t GetCompletedQuestAfterBestScore(int32_t prevBest, int32_t newBest, std::span<const int32_t> collected);
  static int32_t GetCompletedQustAfterGamePlayed(const QuestCounters1010& counters, std::span<const int32_t> collected);
  static int32_t GetCompletedQuestAfterHammerUse(const QuestCounters1010& counters, std::span<const int32_t> collected);
  // A check's answer is announced when it names a group not announced before.
  static bool ShouldAnnounce(int32_t gid, std::span<const int32_t> notified);
};
