// Stored counters and balances at and beyond their limits: a value read outside the range the
// game can use is brought into it (and logged), and counting on from a limit stays there
// instead of wrapping around.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>

#include "PlayerDataFixture.h"

namespace {

// Unlike damaged text, these values are readable integers that lie outside what the game can use.
struct OutOfRange {
  const char* name;
  const char* key;
  int32_t stored;
  std::function<void()> check;
};

void PrintTo(const OutOfRange& c, std::ostream* os) { *os << c.name; }

// Counters and balances move to the nearest usable end, so -5 coins become 0. Ball themes do not:
// 9 is past the last theme and becomes 0, not 8.
const OutOfRange kOutOfRange[] = {
    {"NegativeCoins", "KEY_GOODS_COIN", -5, [] { EXPECT_EQ(UserData::coinAmount, 0); }},
    {"MostNegativeCoins", "KEY_GOODS_COIN", INT_MIN, [] { EXPECT_EQ(UserData::coinAmount, 0); }},
    // Past the last level the player stays one past it: no overflow back into the tutorial.
    {"LevelAtTheIntegerLimit", "KEY_MAX_COMPLETE_LEVEL", INT_MAX,
     [] {
       // The best level is cut to 3000 before one is added for the current level. Adding one to
       // INT_MAX would overflow, and a negative result would put the player back before the guide.
       EXPECT_EQ(DataBallUtils::maxCompleteLevel, 3000);
       EXPECT_EQ(DataBallUtils::GetCurrentLevel(), 3001);
       EXPECT_TRUE(DataBallUtils::IsGuideComplete());
     }},
    {"LevelPastTheLast", "KEY_MAX_COMPLETE_LEVEL", 3001, [] { EXPECT_EQ(DataBallUtils::GetCurrentLevel(), 3001); }},
    {"NegativeLevel", "KEY_MAX_COMPLETE_LEVEL", -7, [] { EXPECT_EQ(DataBallUtils::GetCurrentLevel(), 1); }},
    {"NegativeDailyLevels", "DAILY_SORT_COMPLETE_", -3, [] { EXPECT_EQ(DailyTaskUtils::GetDailyLevelComplete(), 0); }},
    {"NegativeDailyVideos", "KEY_DAILY_AD_WATCH", -1, [] { EXPECT_EQ(DailyTaskUtils::GetDailyAdWatchTime(), 0); }},
    {"NegativeLaunchCount", "KEY_OPEN_TIME", -2, [] { EXPECT_EQ(UserData::GetGameOpenTime(), 0); }},
    {"NegativeBottleStock", "KEY_BALL_GOOD_ADD_TUBE", -4,
     [] { EXPECT_EQ(DataBallUtils::GetGoodsAmount(BallGoodsType::ADD_TUBE), 0); }},
    {"NegativeUndoCount", "KEY_UNDO_LEFT_", -1, [] { EXPECT_EQ(DataBallUtils::GetUndoTimes(), 0); }},
    // A ball theme that does not exist would draw no balls: the automatic theme instead.
    {"BallThemePastTheLast", "KEY_CURRENT_BALL_ID", 9, [] { EXPECT_EQ(DataBallUtils::GetCurrentBall(), 0); }},
    {"NegativeBallTheme", "KEY_CURRENT_BALL_ID", -1, [] { EXPECT_EQ(DataBallUtils::GetCurrentBall(), 0); }},
    {"BallThemeAtTheIntegerLimit", "KEY_CURRENT_BALL_ID", INT_MAX,
     [] { EXPECT_EQ(DataBallUtils::GetCurrentBall(), 0); }},
};

// Joins the store, clock and log capture of PlayerDataTest with a table row as parameter.
class StoredOutOfRange : public PlayerDataTest, public ::testing::WithParamInterface<OutOfRange> {};

TEST_P(StoredOutOfRange, IsBroughtIntoRangeAndLogged) {
  const OutOfRange& c = GetParam();
  store_.SetInt(c.key, c.stored);
  Load();
  // Runs before the log is searched, so a value that is read only when asked for, such as the
  // ADD_TUBE stock, can still add its warning.
  c.check();
  bool named = false;
  // The warning has to name the key; its wording and the value it reports are left open.
  for (const std::string& w : warnings_) named = named || w.find(c.key) != std::string::npos;
  EXPECT_TRUE(named) << "no warning names " << c.key;
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredOutOfRange, ::testing::ValuesIn(kOutOfRange),
                         [](const auto& info) { return std::string(info.param.name); });

// Pins the upper edges as valid: theme 8 and level 3000 load unchanged and without a warning,
// while 9 and 3001 are corrected in the table above.
TEST_F(PlayerDataTest, TheLastBallThemeAndTheLastLevelAreKept) {
  store_.SetInt("KEY_CURRENT_BALL_ID", 8);
  store_.SetInt("KEY_MAX_COMPLETE_LEVEL", 3000);
  Load();
  EXPECT_EQ(DataBallUtils::GetCurrentBall(), 8);
  EXPECT_EQ(DataBallUtils::GetCurrentLevel(), 3001);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(PlayerDataTest, CountingFromALimitStaysAtTheLimit) {
  // Starts five below the limit, so adding 10 would pass it by five. The other counters start at
  // the limit itself, where a single step would wrap around.
  store_.SetInt("KEY_GOODS_COIN", INT_MAX - 5);
  store_.SetInt("KEY_OPEN_TIME", INT_MAX);
  store_.SetInt("KEY_PLAY_TIMES", INT_MAX);
  store_.SetInt("DAILY_SORT_COMPLETE_", INT_MAX);
  store_.SetInt("KEY_DAILY_AD_WATCH", INT_MAX);
  // The bottle count is INT_MAX as text, the largest number that still fits int32_t, so the pair
  // is kept when loading.
  store_.SetString("KEY_LEVEL_EXTRA_BOTTLE", "12,2147483647");
  Load();

  EXPECT_EQ(UserData::AddCoin(10), INT_MAX);  // a reward near the limit fills up, no debt
  UserData::OnGameOpen();
  UserData::AddPlayTimes();
  DailyTaskUtils::AddDailyLevelComplete();
  DailyTaskUtils::AddDailyAdWatchTime();
  DataBallUtils::OnAddBottle(12);

  // Loads everything again, so the checks below cover what the store holds after counting and not
  // just the values in memory.
  Restart();
  EXPECT_EQ(UserData::coinAmount, INT_MAX);
  EXPECT_EQ(UserData::GetGameOpenTime(), INT_MAX);
  EXPECT_EQ(UserData::GetPlayTimes(), INT_MAX);
  EXPECT_EQ(DailyTaskUtils::GetDailyLevelComplete(), INT_MAX);
  EXPECT_EQ(DailyTaskUtils::GetDailyAdWatchTime(), INT_MAX);
  EXPECT_EQ(DataBallUtils::GetExtraBottle(12), INT_MAX);
}

TEST_F(PlayerDataTest, ABalanceNeverGoesBelowZero) {
  store_.SetInt("KEY_GOODS_COIN", 10);
  Load();
  // 10 + INT_MIN is -2147483638, which still fits an int but is below zero, so the balance stops
  // at 0.
  EXPECT_EQ(UserData::AddCoin(INT_MIN), 0);
  // With nothing left, even a spend of one coin is refused, and the stored balance stays at 0.
  EXPECT_FALSE(UserData::UseCoin(1));
  EXPECT_EQ(store_.GetInt("KEY_GOODS_COIN"), 0);
}

}  // namespace
