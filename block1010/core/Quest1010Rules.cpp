/*
 * Judges the shape quests by comparing the counters passed in with the collection table, keeping
 * no state of its own. One path runs from a counter to completeness to the row state, and the
 * counts and the first ready index are tallies or searches over it. The other path scans the table
 * for one kind of quest after an event and gives the group id of the first uncollected match, for
 * ShouldAnnounce to hold against the groups already announced.
 */
#include "block1010/core/Quest1010Rules.h"

#include <algorithm>

#include "block1010/core/Shape1010Utils.h"

namespace {

bool Contains(std::span<const int32_t> list, int32_t v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// The first table entry of `kind`, not collected, that `hit` accepts.
template <typename Hit>
int32_t FirstOfKind(UnlockType kind, std::span<const int32_t> collected, Hit hit) {
  // Table order decides when several quests match: with needs of 10 and 20 both met and
  // uncollected, the earlier entry is the answer, and one call names just one group.
  for (const UnlockCondition& cond : Shape1010Utils::SHAPE_COLLECTION) {
    if (cond.conditionID == kind && hit(cond.valueNeed) && !Contains(collected, cond.shapeGid)) return cond.shapeGid;
  }
  return Quest1010Rules::NO_QUEST;
}

}  // namespace

int32_t Quest1010Rules::GetQuestCount() { return static_cast<int32_t>(Shape1010Utils::SHAPE_COLLECTION.size()); }

int32_t Quest1010Rules::GetQuestProgressCount(UnlockType kind, const QuestCounters1010& counters) {
  switch (kind) {
    case UnlockType::WATCH_VIDEO: return counters.watchedVideos;
    case UnlockType::LOGIN_DAYS: return counters.loginDays;
    case UnlockType::GET_SCORE: return counters.bestScore;
    case UnlockType::USE_HAMMER: return counters.hammerUses;
    case UnlockType::PLAY_TIMES: return counters.gamesFinished;
    case UnlockType::FIRST_PLAY: return counters.scenePlays;
    // This is a balance, not a running total, so progress can fall: spending coins turns a ready
    // but uncollected buy quest back to Locked.
    case UnlockType::STAR_BUY: return counters.coins;
  }
  // Only a value outside the cases above gets here; progress 0 keeps a quest with a positive need
  // incomplete.
  return 0;
}

bool Quest1010Rules::IsQuestComplete(const UnlockCondition& cond, const QuestCounters1010& counters,
                                     std::span<const int32_t> collected) {
  // The collected test keeps a quest complete after its counter drops below the need, as coins
  // can. GetReadyCount depends on this: each collected entry must be counted as complete too.
  return Contains(collected, cond.shapeGid) || GetQuestProgressCount(cond.conditionID, counters) >= cond.valueNeed;
}

QuestRowState1010 Quest1010Rules::GetRowState(const UnlockCondition& cond, const QuestCounters1010& counters,
                                              std::span<const int32_t> collected) {
  // Must come first, since IsQuestComplete is also true for a collected group and would make its
  // row Ready again.
  if (Contains(collected, cond.shapeGid)) return QuestRowState1010::Collected;
  return IsQuestComplete(cond, counters, collected) ? QuestRowState1010::Ready : QuestRowState1010::Locked;
}

int32_t Quest1010Rules::GetQuestCompleteCount(const QuestCounters1010& counters, std::span<const int32_t> collected) {
  return static_cast<int32_t>(std::count_if(Shape1010Utils::SHAPE_COLLECTION.begin(), Shape1010Utils::SHAPE_COLLECTION.end(),
                                            [&](const UnlockCondition& c) { return IsQuestComplete(c, counters, collected); }));
}

int32_t Quest1010Rules::GetQuestCollectedCount(std::span<const int32_t> collected) {
  return static_cast<int32_t>(std::count_if(Shape1010Utils::SHAPE_COLLECTION.begin(), Shape1010Utils::SHAPE_COLLECTION.end(),
                                            [&](const UnlockCondition& c) { return Contains(collected, c.shapeGid); }));
}

int32_t Quest1010Rules::GetReadyCount(const QuestCounters1010& counters, std::span<const int32_t> collected) {
  // Collected entries are a subset of the complete ones, so 7 complete and 4 collected leave 3
  // Ready rows.
  return std::max(0, GetQuestCompleteCount(counters, collected) - GetQuestCollectedCount(collected));
}

int32_t Quest1010Rules::GetFirstReadyIndex(const QuestCounters1010& counters, std::span<const int32_t> collected) {
  const auto& table = Shape1010Utils::SHAPE_COLLECTION;
  for (size_t i = 0; i < table.size(); ++i) {
    if (GetRowState(table[i], counters, collected) == QuestRowState1010::Ready) return static_cast<int32_t>(i);
  }
  return NO_QUEST;
}

std::string Quest1010Rules::GetQuestDesc(const UnlockCondition& cond) {
  std::string text(GetUnlockTypeText(cond.conditionID));
  // Only the first mark is replaced; a text without one is returned unchanged.
  const size_t at = text.find(VALUE_MARK);
  if (at != std::string::npos) text.replace(at, VALUE_MARK.size(), std::to_string(cond.valueNeed));
  return text;
}

int32_t Quest1010Rules::GetCompletedQuestAfterLogin(const QuestCounters1010& counters, std::span<const int32_t> collected) {
  // Equality ties the answer to one day count: a need of 3 matches at 3 days and no longer at 4.
  // Asking again on the same day gives the same group.
  return FirstOfKind(UnlockType::LOGIN_DAYS, collected, [&](int32_t need) { return need == counters.loginDays; });
}

int32_t Quest1010Rules::GetCompletedQuestAfterBestScore(int32_t prevBest, int32_t newBest,
                                                        std::span<const int32_t> collected) {
  // Open below and closed above, so a need of 5000 matches on the way from 4000 to 5000 but not
  // again from 5000 to 6000.
  return FirstOfKind(UnlockType::GET_SCORE, collected, [&](int32_t need) { return prevBest < need && need <= newBest; });
}

int32_t Quest1010Rules::GetCompletedQustAfterGamePlayed(const QuestCounters1010& counters,
                                                        std::span<const int32_t> collected) {
  // Matches at or past the need, so a completed quest is found again after later games until it is
  // collected; the notified list in ShouldAnnounce is what stops a repeat.
  return FirstOfKind(UnlockType::PLAY_TIMES, collected, [&](int32_t need) { return need <= counters.gamesFinished; });
}

int32_t Quest1010Rules::GetCompletedQuestAfterHammerUse(const QuestCounters1010& counters,
                                                        std::span<const int32_t> collected) {
  return FirstOfKind(UnlockType::USE_HAMMER, collected, [&](int32_t need) { return need <= counters.hammerUses; });
}

bool Quest1010Rules::ShouldAnnounce(int32_t gid, std::span<const int32_t> notified) {
  // The sign test rejects NO_QUEST, so a check's answer can be passed in directly.
  return gid > 0 && !Contains(notified, gid);
}
