// A damaged store never stops the game: each unreadable value or list piece is dropped and
// logged under its key, and a value with nothing readable left falls back to its default.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>

#include "PlayerDataFixture.h"
#include "block1010/Data1010Utils.h"

namespace {

// Holds one damaged value under one key. The check lambdas capture nothing and read the holders'
// static state, so they mean something only after Load() has run over the stored value.
struct BadCase {
  // Becomes part of the generated test name, so it must be unique in the table and made of
  // letters, digits and underscores only.
  const char* name;
  // Spelled out rather than taken from a holder's constant. If a holder's key changed, the default
  // would still be read, but no warning would name this key and the case would fail.
  const char* key;
  // The kind of value is part of the case. Turning std::string("7") into 7 or 12.5f into 12 would
  // store something readable and test nothing.
  engine::StoredValue stored;
  // Checked after loading every holder.
  std::function<void()> check;
  // What the log must name besides the key (the bad piece); empty when only the key.
  const char* piece;
};

// Failures name the case, not its bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

using IntList = std::vector<int32_t>;
using PairMap = std::map<int32_t, int32_t>;

// Each check expects either the pieces that could be read or the value a new player has, such as
// 300 coins or ball list {1}. Numbers stored as text are not converted: best score "9" reads as 0.
// A number too large for int32_t counts as unreadable, so "5,99999999999,7" keeps 5 and 7.
const BadCase kCases[] = {
    {"CoinAsString", "KEY_GOODS_COIN", std::string("lots"),
     [] { EXPECT_EQ(UserData::coinAmount, 300); }, ""},
    {"CoinAsFloat", "KEY_GOODS_COIN", 12.5f, [] { EXPECT_EQ(UserData::coinAmount, 300); }, ""},
    {"SoundAsString", "KEY_SOUND", std::string("off"), [] { EXPECT_TRUE(UserData::soundEnable); },
     ""},
    {"BestAsString", "KEY_1010_BEST", std::string("9"), [] { EXPECT_EQ(Data1010Utils::bestScore, 0); },
     ""},
    {"LoginDaysBadPiece", "KEY_LOGIN_DAYS", std::string("738885,x,738886"),
     [] { EXPECT_EQ(UserData::loginDays, (IntList{738885, 738886})); }, "\"x\""},
    {"LoginDaysAllBad", "KEY_LOGIN_DAYS", std::string("a,b"),
     [] { EXPECT_TRUE(UserData::loginDays.empty()); }, "\"b\""},
    {"LoginDaysAsInt", "KEY_LOGIN_DAYS", 738885, [] { EXPECT_TRUE(UserData::loginDays.empty()); },
     ""},
    {"ShapesEmptyPiece", "KEY_1010_UNLOCK_SHAPES", std::string("1,,2,"),
     [] { EXPECT_EQ(Data1010Utils::unlockedGroups, (IntList{1, 2})); }, "\"\""},
    {"QuestsSpacedPiece", "KEY_QUEST_NOTIFY", std::string("3, 4"),
     [] { EXPECT_EQ(Data1010Utils::notifiedQuestIDs, IntList{3}); }, "\" 4\""},
    {"MaxLevelAsString", "KEY_MAX_COMPLETE_LEVEL", std::string("7"),
     [] { EXPECT_EQ(DataBallUtils::currentLevel, 1); }, ""},
    {"SkippedOverflow", "KEY_SKIPPED_LEVELS", std::string("5,99999999999,7"),
     [] { EXPECT_EQ(DataBallUtils::skippedLevels, (IntList{5, 7})); }, "\"99999999999\""},
    {"BallsNothingLeft", "key_ball_unlocked_list", std::string("x"),
     [] { EXPECT_EQ(DataBallUtils::unlockedBalls, IntList{1}); }, "\"x\""},
    {"BgsBadTail", "key_bg_unlocked_list", std::string("1,3,zz"),
     [] { EXPECT_EQ(DataBallUtils::unlockedBgs, (IntList{1, 3})); }, "\"zz\""},
    {"BgsAsFloat", "key_bg_unlocked_list", 2.f,
     [] { EXPECT_EQ(DataBallUtils::unlockedBgs, IntList{1}); }, ""},
    {"DarkModeAsString", "KEY_IS_DARK_MODE_", std::string("1"),
     [] { EXPECT_TRUE(DataBallUtils::darkMode); }, ""},
    {"ThemeAsFloat", "KEY_CURRENT_BALL_ID", 3.f,
     [] { EXPECT_EQ(DataBallUtils::currentBallId, 0); }, ""},
    // The pair list keeps its alignment: a bad pair goes as a whole.
    {"BottlesBadPair", "KEY_LEVEL_EXTRA_BOTTLE", std::string("12,1,x,1,40,2"),
     [] { EXPECT_EQ(DataBallUtils::levelExtraBottle, (PairMap{{12, 1}, {40, 2}})); }, "x,1"},
    {"BottlesOddTail", "KEY_LEVEL_EXTRA_BOTTLE", std::string("12,1,40"),
     [] { EXPECT_EQ(DataBallUtils::levelExtraBottle, (PairMap{{12, 1}})); }, "\"40\""},
    {"BottlesRepeatedLevelKeepsTheLast", "KEY_LEVEL_EXTRA_BOTTLE", std::string("12,1,40,1,12,3"),
     [] { EXPECT_EQ(DataBallUtils::levelExtraBottle, (PairMap{{12, 3}, {40, 1}})); },
     "level 12 twice"},
    {"BottlesNothingLeft", "KEY_LEVEL_EXTRA_BOTTLE", std::string("12,y"),
     [] { EXPECT_TRUE(DataBallUtils::levelExtraBottle.empty()); }, "12,y"},
    {"BottlesAsInt", "KEY_LEVEL_EXTRA_BOTTLE", 12,
     [] { EXPECT_TRUE(DataBallUtils::levelExtraBottle.empty()); }, ""},
    {"DailyCountAsString", "DAILY_SORT_COMPLETE_", std::string("5"),
     [] { EXPECT_EQ(DailyTaskUtils::GetDailyLevelComplete(), 0); }, ""},
};

// Takes its parameter through WithParamInterface because PlayerDataTest already derives from
// ::testing::Test; TestWithParam would bring in a second Test base.
class BadStoredData : public PlayerDataTest, public ::testing::WithParamInterface<BadCase> {};

// Runs each row through store, load, state check and log check, in that order, since Load() is
// what fills both the holders and the warnings.
TEST_P(BadStoredData, IsDroppedLoggedAndDefaulted) {
  const BadCase& c = GetParam();
  // Goes through the recorder, so it is the single write that the count at the end allows. A
  // holder that saved its corrected value while loading would make it two.
  store_.Set(c.key, c.stored);
  Load();
  c.check();

  bool named = false;
  for (const std::string& w : warnings_) {
    // One warning must hold both the key and the piece; two separate warnings do not count. A case
    // without a piece is decided by the key alone, because searching for empty text succeeds in
    // any string.
    if (w.find(c.key) != std::string::npos && w.find(c.piece) != std::string::npos) named = true;
  }
  EXPECT_TRUE(named) << "no warning names " << c.key << " and " << c.piece;
  // Loading repairs nothing on its own; the next write of the value does.
  EXPECT_EQ(store_.writes.size(), 1u);
}

// The generator lambda turns the row's name into the test name, so a failing row can be picked out
// by name instead of by index.
INSTANTIATE_TEST_SUITE_P(Cases, BadStoredData, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

using BadStoredDataRepair = PlayerDataTest;

// Shows that a normal write replaces the damaged value with a whole one, built from what loading
// kept.
TEST_F(BadStoredDataRepair, TheNextWriteStoresAWellFormedValue) {
  store_.SetString("KEY_GOODS_COIN", "lots");
  store_.SetString("KEY_1010_UNLOCK_SHAPES", "2,x");
  store_.SetString("KEY_LEVEL_EXTRA_BOTTLE", "12,1,40");
  store_.SetString("KEY_OPEN_TIME", "many");
  Load();
  // Coins fell back to 300, so one more gives 301. Shapes kept 2 and gain 5, and level 12 goes
  // from one bottle to two while the lone 40 disappears. The unreadable launch count starts from 0
  // and becomes 1.
  UserData::AddCoin(1);
  Data1010Utils::UnlockShape(5);
  DataBallUtils::OnAddBottle(12);
  UserData::OnGameOpen();
  EXPECT_EQ(store_.GetInt("KEY_GOODS_COIN"), 301);
  EXPECT_EQ(StoredString("KEY_1010_UNLOCK_SHAPES"), "2,5");
  EXPECT_EQ(StoredString("KEY_LEVEL_EXTRA_BOTTLE"), "12,2");
  EXPECT_EQ(UserData::GetGameOpenTime(), 1);
}

}  // namespace
