// The quest rules over the collection table, the coin rewards of the score bonus and of the
// game over, and the hammer's quota with the verdict at the end of a round.
#include <gtest/gtest.h>

#include <vector>

#include "block1010/core/Hammer1010.h"
#include "block1010/core/Quest1010Rules.h"
#include "block1010/core/Reward1010.h"
#include "block1010/core/Shape1010Utils.h"

namespace {

using Groups = std::vector<int32_t>;
// Serves as the answer for a missing group id and for a missing row index alike.
constexpr int32_t kNone = Quest1010Rules::NO_QUEST;

TEST(Quest1010, ProgressOfEveryKindReadsItsOwnCounter) {
  // Every counter holds a different number, so a kind that reads its neighbour's counter is found
  // out. Kind 99 is not a known one and must count as 0.
  const QuestCounters1010 c{1, 2, 3, 4, 5, 6, 7};
  const std::pair<UnlockType, int32_t> cases[] = {
      {UnlockType::WATCH_VIDEO, 1}, {UnlockType::LOGIN_DAYS, 2}, {UnlockType::GET_SCORE, 3}, {UnlockType::USE_HAMMER, 4},
      {UnlockType::PLAY_TIMES, 5},  {UnlockType::FIRST_PLAY, 6}, {UnlockType::STAR_BUY, 7},
      {static_cast<UnlockType>(99), 0}};
  for (const auto& [kind, value] : cases) EXPECT_EQ(Quest1010Rules::GetQuestProgressCount(kind, c), value);
}

TEST(Quest1010, DescriptionsPutTheValueInPlace) {
  EXPECT_EQ(Quest1010Rules::GetQuestDesc(Shape1010Utils::GetUnlockCondition(2300)), "GET 5000 POINTS");
  EXPECT_EQ(Quest1010Rules::GetQuestDesc(Shape1010Utils::GetUnlockCondition(1300)), "WATCH AD \u00D710");
  EXPECT_EQ(Quest1010Rules::GetQuestDesc(Shape1010Utils::GetUnlockCondition(1100)), "PLAY ONCE");
  EXPECT_EQ(Quest1010Rules::GetQuestDesc(Shape1010Utils::GetUnlockCondition(3500)), "PLAY GAME 25 TIMES");
  EXPECT_EQ(Quest1010Rules::GetQuestDesc({0, UnlockType::STAR_BUY, 300}), "USE 300\u00D7STAR");
  // A kind without a text gives an empty string, and the value 3 is dropped with it.
  EXPECT_EQ(Quest1010Rules::GetQuestDesc({0, static_cast<UnlockType>(0), 3}), "");
}

TEST(Quest1010, CompleteReadyCollectedAndTheBadge) {
  QuestCounters1010 c;
  c.scenePlays = 1;
  c.loginDays = 3;
  // Play once, two and three login days: three complete, one of them collected.
  const Groups collected{1100};
  // Complete includes what is already collected, so ready is the difference: 3 - 1 = 2, the groups
  // 1400 and 1500.
  EXPECT_EQ(Quest1010Rules::GetQuestCompleteCount(c, collected), 3);
  EXPECT_EQ(Quest1010Rules::GetQuestCollectedCount(collected), 1);
  EXPECT_EQ(Quest1010Rules::GetReadyCount(c, collected), 2);
  EXPECT_EQ(Quest1010Rules::GetFirstReadyIndex(c, collected), 3) << "1400, the fourth row";
  EXPECT_EQ(Quest1010Rules::GetRowState(Shape1010Utils::GetUnlockCondition(1100), c, collected), QuestRowState1010::Collected);
  EXPECT_EQ(Quest1010Rules::GetRowState(Shape1010Utils::GetUnlockCondition(1500), c, collected), QuestRowState1010::Ready);
  // Group 1600 asks for four login days and the counter stands at 3.
  EXPECT_EQ(Quest1010Rules::GetRowState(Shape1010Utils::GetUnlockCondition(1600), c, collected), QuestRowState1010::Locked);
  // A collected group stays complete whatever its counter says; a stray stored id counts for nothing.
  const Groups all{1100, 1400, 1500, 2900, 4242};
  EXPECT_EQ(Quest1010Rules::GetQuestCollectedCount(all), 4);
  // Group 2900 asks for 50000 points, which these counters do not have; it is complete only
  // because it was collected. With 1100, 1400 and 1500 that makes 4, and none is left to be ready.
  EXPECT_EQ(Quest1010Rules::GetQuestCompleteCount(c, all), 4);
  EXPECT_EQ(Quest1010Rules::GetReadyCount(c, all), 0);
  EXPECT_EQ(Quest1010Rules::GetFirstReadyIndex(c, all), kNone);
  // A buy quest falls back to locked when the balance falls.
  const UnlockCondition buy{1200, UnlockType::STAR_BUY, 500};
  // Reaching the value exactly is enough. Completion is worked out from the counters at each call,
  // so one coin less takes it back as long as the group is not collected.
  c.coins = 500;
  EXPECT_TRUE(Quest1010Rules::IsQuestComplete(buy, c, {}));
  c.coins = 499;
  EXPECT_FALSE(Quest1010Rules::IsQuestComplete(buy, c, {}));
}

TEST(Quest1010, LoginAnnouncesOnlyTheExactDay) {
  QuestCounters1010 c;
  c.loginDays = 4;
  EXPECT_EQ(Quest1010Rules::GetCompletedQuestAfterLogin(c, {}), 1600);
  // On day 5 the quest of day 4 is complete as well, yet only 1700 is named. If 1700 is already
  // collected the answer is none, not a fallback to 1600.
  c.loginDays = 5;
  EXPECT_EQ(Quest1010Rules::GetCompletedQuestAfterLogin(c, {}), 1700);
  EXPECT_EQ(Quest1010Rules::GetCompletedQuestAfterLogin(c, Groups{1700}), kNone);
  c.loginDays = 6;
  EXPECT_EQ(Quest1010Rules::GetCompletedQuestAfterLogin(c, {}), kNone);
}

TEST(Quest1010, ABestScorePassesTheFirstScoreQuestOnItsWay) {
  // Each row holds the previous best, the new best, the collected groups and the expected group. A
  // quest is passed when the previous best lies below its value and the new one reaches it: 4990
  // to 5000 passes 2300, 5000 to 5010 does not. A jump to 60000 passes several, and the first one
  // not yet collected is named.
  const std::tuple<int32_t, int32_t, Groups, int32_t> cases[] = {
      {4990, 5000, {}, 2300},      {4990, 5010, {}, 2300},          {5000, 5010, {}, kNone},
      {0, 60000, {}, 2300},        {0, 60000, {2300, 2500}, 2700},  {9990, 10000, {}, 2500},
      {49990, 50000, {}, 2900},    {3000, 4999, {}, kNone}};
  for (const auto& [prev, now, collected, gid] : cases)
    EXPECT_EQ(Quest1010Rules::GetCompletedQuestAfterBestScore(prev, now, collected), gid) << prev << " -> " << now;
}

TEST(Quest1010, GamesAndHammerUsesCompleteTheFirstQuestReached) {
  QuestCounters1010 c;
  // Unlike login days, these counters need not match exactly: 50 games still name 3400, which asks
  // for 5, because it is the first complete quest not yet collected.
  const std::tuple<int32_t, int32_t, int32_t, int32_t> cases[] = {
      // games, hammer uses, games quest, hammer quest
      {0, 0, kNone, kNone}, {4, 1, kNone, 3100}, {5, 10, 3400, 3100}, {50, 100, 3400, 3100}};
  for (const auto& [games, hammers, gamesGid, hammerGid] : cases) {
    c.gamesFinished = games;
    c.hammerUses = hammers;
    EXPECT_EQ(Quest1010Rules::GetCompletedQustAfterGamePlayed(c, {}), gamesGid) << games;
    EXPECT_EQ(Quest1010Rules::GetCompletedQuestAfterHammerUse(c, {}), hammerGid) << hammers;
  }
  c.gamesFinished = 25;
  c.hammerUses = 10;
  // With the first quest collected the search moves on to the next value reached, 25 games and 10
  // hammer uses.
  EXPECT_EQ(Quest1010Rules::GetCompletedQustAfterGamePlayed(c, Groups{3400}), 3500);
  EXPECT_EQ(Quest1010Rules::GetCompletedQuestAfterHammerUse(c, Groups{3100}), 3200);
}

TEST(Quest1010, AnnouncedOnce) {
  EXPECT_TRUE(Quest1010Rules::ShouldAnnounce(1600, {}));
  EXPECT_FALSE(Quest1010Rules::ShouldAnnounce(1600, Groups{1600}));
  EXPECT_FALSE(Quest1010Rules::ShouldAnnounce(kNone, {}));
  // An id of 0 is refused just like kNone, although neither is in the collected list.
  EXPECT_FALSE(Quest1010Rules::ShouldAnnounce(0, {}));
}

TEST(Reward1010, ScoreBonusPlainAndByVideo) {
  // The columns are the score, the plain coins and the coins by video. The rows fit 5 coins plus
  // one for every 500 points, and eight times that by video up to 200: 12500 gives 30, and 240 is
  // cut to 200.
  const std::tuple<int32_t, int32_t, int32_t> cases[] = {
      {2500, 10, 80}, {5000, 15, 120}, {10000, 25, 200}, {12500, 30, 200}, {25000, 55, 200}};
  for (const auto& [score, plain, video] : cases) {
    EXPECT_EQ(Reward1010::ScoreBonusDefault(score), plain) << score;
    EXPECT_EQ(Reward1010::ScoreBonusAds(score), video) << score;
  }
}

TEST(Reward1010, GameOverRewardAndItsVideo) {
  // The minimum of 5 holds only below 100 points. From there on it is one coin for each full
  // hundred, so 100 gives 1 and 9999 gives 99, with the cap of 100 reached at 10000.
  const std::pair<int32_t, int32_t> cases[] = {{0, 5},       {99, 5},       {100, 1},      {150, 1},   {2345, 23},
                                               {9999, 99},   {10000, 100},  {10099, 100},  {10100, 100}, {25000, 100}};
  for (const auto& [score, coins] : cases) {
    EXPECT_EQ(Reward1010::GetCoinBonus(score), coins) << score;
    EXPECT_EQ(Reward1010::GameOverReward(score, false), coins) << score;
    // The video triples the coins after the cap, so 25000 points bring 300.
    EXPECT_EQ(Reward1010::GameOverReward(score, true), 3 * coins) << score;
  }
}

TEST(Hammer1010, PricesUsesLeftAndTheVerdictOfARound) {
  HammerQuota1010 quota;
  // The second use is paid by video and still moves the price on from 140 to 180: the price
  // follows the number of uses, not the way they were paid.
  const bool paidWithCoins[] = {true, false, true};
  const int32_t prices[] = {100, 140, 180};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(quota.Price(), prices[i]);
    EXPECT_EQ(quota.UsesLeft(), 3 - i);
    EXPECT_EQ(JudgeRoundEnd(true, false, quota), RoundEnd1010::OfferKnock);
    quota.Record(paidWithCoins[i]);
  }
  EXPECT_EQ(quota.starUses, 2);
  EXPECT_EQ(quota.adUses, 1);
  EXPECT_FALSE(quota.HasQuota());
  EXPECT_EQ(JudgeRoundEnd(true, false, quota), RoundEnd1010::GiveUp);
  // The three verdicts are asked in order of rank: a round that is not over plays on whatever the
  // rest says, then an open bonus is waited for, and only then does the quota decide.
  EXPECT_EQ(JudgeRoundEnd(true, true, quota), RoundEnd1010::WaitForBonus);
  EXPECT_EQ(JudgeRoundEnd(false, true, quota), RoundEnd1010::Play);
  EXPECT_EQ(JudgeRoundEnd(false, false, HammerQuota1010{}), RoundEnd1010::Play);
}

}  // namespace
