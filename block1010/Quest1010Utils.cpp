/*
 * Answers quest questions by handing live player state to Quest1010Rules, where the decisions are
 * made. Queries that depend on progress take a fresh snapshot through Counters() and keep nothing
 * between calls, so a counter must be updated in UserData or Data1010Utils before the query that
 * should see it. Collected groups come from Data1010Utils::unlockedGroups, while announcements are
 * checked against a separate list, notifiedQuestIDs.
 */
#include "block1010/Quest1010Utils.h"

#include "block1010/Data1010Utils.h"
#include "profile/GameConfig.h"
#include "profile/UserData.h"

// A counter added to QuestCounters1010 must be filled here too, or the rules never see its stored
// value.
QuestCounters1010 Quest1010Utils::Counters() {
  QuestCounters1010 c;
  c.watchedVideos = UserData::GetWatchVideoCount();
  c.loginDays = UserData::GetTotalLoginDays();
  c.bestScore = Data1010Utils::bestScore;
  c.hammerUses = Data1010Utils::GetHammerUseCount();
  c.gamesFinished = UserData::GetGameCompleteTime(GameConfig::GAME_1010);
  c.scenePlays = UserData::GetPlayTimes();
  c.coins = UserData::coinAmount;
  return c;
}

int32_t Quest1010Utils::GetQuestCount() { return Quest1010Rules::GetQuestCount(); }
int32_t Quest1010Utils::GetQuestCollectedCount() { return Quest1010Rules::GetQuestCollectedCount(Data1010Utils::unlockedGroups); }
int32_t Quest1010Utils::GetQuestCompleteCount() {
  return Quest1010Rules::GetQuestCompleteCount(Counters(), Data1010Utils::unlockedGroups);
}
int32_t Quest1010Utils::GetReadyCount() { return Quest1010Rules::GetReadyCount(Counters(), Data1010Utils::unlockedGroups); }
bool Quest1010Utils::IsQuestComplete(const UnlockCondition& cond) {
  return Quest1010Rules::IsQuestComplete(cond, Counters(), Data1010Utils::unlockedGroups);
}
QuestRowState1010 Quest1010Utils::GetRowState(const UnlockCondition& cond) {
  return Quest1010Rules::GetRowState(cond, Counters(), Data1010Utils::unlockedGroups);
}
// Only the kind of the condition counts here, so two quests of one kind report the same progress
// whatever their targets.
int32_t Quest1010Utils::GetQuestProgressCount(const UnlockCondition& cond) { return GetQuestProgressCount(cond.conditionID); }
int32_t Quest1010Utils::GetQuestProgressCount(UnlockType kind) { return Quest1010Rules::GetQuestProgressCount(kind, Counters()); }
std::string Quest1010Utils::GetQuestDesc(const UnlockCondition& cond) { return Quest1010Rules::GetQuestDesc(cond); }

int32_t Quest1010Utils::GetCompletedQuestAfterLogin() {
  return Quest1010Rules::GetCompletedQuestAfterLogin(Counters(), Data1010Utils::unlockedGroups);
}
// Both scores come from the caller, because the snapshot holds a single best score and this check
// needs the values before and after the change.
int32_t Quest1010Utils::GetCompletedQuestAfterBestScore(int32_t prevBest, int32_t newBest) {
  return Quest1010Rules::GetCompletedQuestAfterBestScore(prevBest, newBest, Data1010Utils::unlockedGroups);
}
int32_t Quest1010Utils::GetCompletedQustAfterGamePlayed() {
  return Quest1010Rules::GetCompletedQustAfterGamePlayed(Counters(), Data1010Utils::unlockedGroups);
}
int32_t Quest1010Utils::GetCompletedQuestAfterHammerUse() {
  return Quest1010Rules::GetCompletedQuestAfterHammerUse(Counters(), Data1010Utils::unlockedGroups);
}
bool Quest1010Utils::ShouldAnnounce(int32_t gid) { return Quest1010Rules::ShouldAnnounce(gid, Data1010Utils::notifiedQuestIDs); }
