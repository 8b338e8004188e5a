#pragma once
// The 1010 quests as the scene asks about them: the quest rules of the core over the counters
// the player's store holds now (videos watched from the quest list, login days, the best
// score, hammer uses, finished games, scene starts, the balance) and the collected groups.
#include <cstdint>
#include <string>

#include "block1010/core/Quest1010Rules.h"
#include "block1010/core/UnlockCondition.h"

struct Quest1010Utils {
  static QuestCounters1010 Counters();

  static int32_t GetQuestCount();
  static int32_t GetQuestCollectedCount();
  static int32_t GetQuestCompleteCount();
  // Complete quests still to collect: the number on the quest button.
  static int32_t GetReadyCount();
  static bool IsQuestComplete(const UnlockCondition& cond);
  static QuestRowState1010 GetRowState(const UnlockCondition& cond);
  static int32_t GetQuestProgressCount(const UnlockCondition& cond);
  static int32_t GetQuestProgressCount(UnlockType kind);
  static std::string GetQuestDesc(const UnlockCondition& cond);

  static int32_t GetCompletedQuestAfterLogin();
  static int32_t GetCompletedQuestAfterBestScore(int32_t prevBest, int32_t newBest);
  static int32_t GetCompletedQustAfterGamePlayed();
  static int32_t GetCompletedQuestAfterHammerUse();
  // `gid` (a check's answer) names a quest that was never announced.
  static bool ShouldAnnounce(int32_t gid);
};
