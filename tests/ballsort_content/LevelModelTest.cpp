// The level model: parsing level lines, finding a level in its resource file, and where the
// bottles of a level stand on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ballsort/BottleLayout.h"
#include "ballsort/SortLevelConfig.h"
#include "ballsort/SortLevelInfo.h"
#include "ballsort/UtilsBall.h"
#include "tests/ballsort_content/ContentTestSupport.h"

namespace {

std::vector<int> Empty(int n) { return std::vector<int>(static_cast<size_t>(n), -1); }
std::vector<int> Concat(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct ParseCase {
  const char* line;
  bool sort;
  int capacity;
  int bottles;
  std::vector<int> colorInfo;
  bool challenge;
};

TEST(SortLevelInfoParse, ReadsSlotsImpliesEmptyBottlesAndFlagsBonusLevels) {
  const std::vector<ParseCase> cases = {
      // Three full bottles and two implied empty ones: not a bonus level.
      {"1,4,5;1,2,3,1,2,3,1,2,3,3,2,1", false, 4, 5, Concat({1, 2, 3, 1, 2, 3, 1, 2, 3, 3, 2, 1}, Empty(8)), false},
      // Two of three bottles written: one empty bottle makes it a bonus level.
      {"7,4,3;1,2,1,2,2,1,2,1", false, 4, 3, Concat({1, 2, 1, 2, 2, 1, 2, 1}, Empty(4)), true},
      // Sorted, the implied empty slots stay at the end.
      {"7,4,3;1,2,1,2,2,1,2,1", true, 4, 3, Concat({1, 1, 1, 1, 2, 2, 2, 2}, Empty(4)), true},
      // Letters are colours counted from A in either case; integers may carry a sign and
      // white space; -1 is an empty slot.
      {"9,3,3;c,A,k, 2 ,+1,-1", false, 3, 3, Concat({3, 1, 11, 2, 1, -1}, Empty(3)), true},
      {"4,4,2;blue,Green,1,-1", false, 4, 2, Concat({2, 7, 1, -1}, Empty(4)), true},
      // Anything after a second ";" is ignored; a half-written bottle counts as not written.
      {"5,2,4;1,1,2;ignored;more", false, 2, 4, Concat({1, 1, 2}, Empty(5)), false},
      // More values than slots are kept as they are.
      {"5,2,1;1,1,2,2", false, 2, 1, {1, 1, 2, 2}, true},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.line);
    ContentResult<SortLevelInfo> info = SortLevelInfo::Parse(42, c.line, c.sort);
    ASSERT_TRUE(info.ok()) << info.error();
    EXPECT_EQ(info->level, 42);
    EXPECT_EQ(info->capacity, c.capacity);
    EXPECT_EQ(info->bottleCount, c.bottles);
    EXPECT_EQ(info->theme, 1);
    EXPECT_EQ(info->colorInfo, c.colorInfo);
    EXPECT_EQ(info->challengeMode, c.challenge);
  }
}

TEST(SortLevelInfoParse, MalformedLinesAreRefusedWithTheReason) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"1,4,5", "no \";\""},
      {"1,4;1,2,3,4", "no capacity and bottle count"},
      {"1,x,5;1,2,3,4", "capacity \"x\" is not a number"},
      {"1,4,five;1,2,3,4", "bottle count \"five\" is not a number"},
      {"1,0,5;1", "capacity 0 is outside 1..7"},
      {"1,8,5;1", "capacity 8 is outside 1..7"},
      {"1,4,17;1", "bottle count 17 is outside 1..16"},
      {"1,4,5;1,,2", "slot value 2 is empty"},
      {"1,4,5;1,2,", "slot value 3 is empty"},
      {"1,4,5;1,3x,2", "slot value 2 \"3x\" is neither a number nor a colour letter"},
      {"1,4,5;1,0,2", "slot value 2 \"0\" is neither -1 nor a colour id 1..14"},
      {"1,4,5;1,15,2", "slot value 2 \"15\" is neither -1 nor a colour id 1..14"},
      {"1,4,5;1,-2,2", "slot value 2 \"-2\""},
      {"1,4,5;1,Z,2", "names colour 26"},
      {"1,4,5;1,2,-1,3", "bottle 0 has a ball in slot 3 above an empty slot"},
  };
  for (const auto& [line, reason] : cases) {
    SCOPED_TRACE(line);
    ContentResult<SortLevelInfo> info = SortLevelInfo::Parse(1, line, false);
    ASSERT_FALSE(info.ok());
    EXPECT_NE(info.error().find(reason), std::string::npos) << info.error();
  }
}

TEST(SortLevelInfo, FillEmptyPadsToEveryBottleSlot) {
  SortLevelInfo info;
  info.capacity = 3;
  info.bottleCount = 2;
  info.colorInfo = {1, 2};
  info.FillEmpty();
  EXPECT_EQ(info.colorInfo, (std::vector<int>{1, 2, -1, -1, -1, -1}));
  // Growing the level by an extra bottle pads only the new bottle.
  info.bottleCount = 3;
  info.FillEmpty();
  EXPECT_EQ(info.colorInfo.size(), 9u);
}

// ---- Layout ---------------------------------------------------------------------------

struct LayoutCase {
  int bottles;
  int capacity;
  int row;
  int col;
  float scale;
};

TEST(BottleLayout, RowsColumnsAndScaleFollowTheTable) {
  const std::vector<LayoutCase> cases = {
      {1, 4, 1, 1, 1.1f},   {5, 4, 1, 5, 1.1f},   {5, 7, 1, 5, 1.1f},    // one row: no height rule
      {6, 7, 1, 6, 1.0f},   {7, 4, 2, 4, 1.0f},   {8, 7, 2, 4, 0.7f},    //
      {9, 4, 2, 5, 0.9f},   {10, 5, 2, 5, 0.85f}, {11, 4, 2, 6, 0.8f},   //
      {12, 6, 2, 6, 0.78f}, {12, 3, 2, 6, 0.8f},  {13, 4, 2, 7, 0.7f},   //
      {14, 5, 2, 7, 0.7f},  {15, 4, 2, 8, 0.65f}, {16, 6, 2, 8, 0.65f},  //
      {17, 4, 2, 5, 1.0f},  {17, 6, 2, 5, 0.78f}, {0, 4, 2, 5, 1.0f},    // any other count
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.bottles) + " bottles of height " + std::to_string(c.capacity));
    const BottleLayout layout(c.bottles, c.capacity);
    EXPECT_EQ(layout.row, c.row);
    EXPECT_EQ(layout.col, c.col);
    EXPECT_EQ(layout.bottleCount, c.bottles);
    EXPECT_FLOAT_EQ(layout.scale, c.scale);
  }
}

TEST(UtilsBallGetBottlePos, CentresEachRowAndSplitsTwoRowsAboutTheMiddle) {
  // Seven bottles of height 4: rows of 4 and 3, a pitch of 180 across and 680 down.
  const std::vector<engine::Vec2> seven = {{-270, 340}, {-90, 340}, {90, 340}, {270, 340},
                                           {-180, -340}, {0, -340}, {180, -340}};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(UtilsBall::GetBottlePos(4, i, 7), seven[static_cast<size_t>(i)]);
  }
  // One row sits on the middle line.
  EXPECT_EQ(UtilsBall::GetBottlePos(4, 0, 5), engine::Vec2(-360, 0));
  EXPECT_EQ(UtilsBall::GetBottlePos(4, 4, 5), engine::Vec2(360, 0));
  // A full last row is as wide as the first; taller bottles spread the rows further.
  EXPECT_EQ(UtilsBall::GetBottlePos(7, 4, 8), engine::Vec2(-270, -520));
  EXPECT_EQ(UtilsBall::GetBottlePos(7, 3, 8), engine::Vec2(270, 520));
}

// ---- Finding a level in its file --------------------------------------------------------

// Fixture level files whose every line tells which level it is: the four balls of its first
// bottle spell the level number in base 14.
constexpr int kDigitBase = 14;
std::string FixtureLine(int level) {
  std::string line = "0,4,3;";
  int n = level;
  for (int d = 0; d < 4; ++d) {
    if (d > 0) line += ',';
    line += std::to_string(n % kDigitBase + 1);
    n /= kDigitBase;
  }
  return line;
}
int LevelSpelledBy(const SortLevelInfo& info) {
  int n = 0;
  for (int d = 3; d >= 0; --d) n = n * kDigitBase + (info.colorInfo[static_cast<size_t>(d)] - 1);
  return n;
}
void WriteFixtureLevels(const TempAssets& assets, int linesInLastFile = 500) {
  for (int file = 0; file < 6; ++file) {
    std::string text;
    const int lines = file == 5 ? linesInLastFile : 500;
    for (int k = 1; k <= lines; ++k) text += FixtureLine(file * 500 + k) + "\n";
    assets.Write("Data/" + std::to_string(file), text);
  }
}

TEST(SortLevelConfigGetLevelInfo, FindsEachLevelOnItsLineAcrossFileBoundaries) {
  TempAssets assets;
  WriteFixtureLevels(assets);
  for (int level : {1, 2, 499, 500, 501, 502, 1000, 1001, 2500, 2501, 2999, 3000}) {
    SCOPED_TRACE(level);
    ContentResult<SortLevelInfo> info = SortLevelConfig::GetLevelInfo(level, false);
    ASSERT_TRUE(info.ok()) << info.error();
    EXPECT_EQ(info->level, level);
    EXPECT_EQ(LevelSpelledBy(*info), level);
  }
}

TEST(SortLevelConfigGetLevelInfo, KeepsOnlyTheLastFileReadAndHandsOutFreshRecords) {
  TempAssets assets;
  WriteFixtureLevels(assets);
  ASSERT_TRUE(SortLevelConfig::GetLevelInfo(500, false).ok());
  // The line feed after line 500 must not stand in for level 501, the first line of file 1.
  EXPECT_EQ(SortLevelConfig::levelCache.size(), 500u);
  EXPECT_EQ(SortLevelConfig::levelCache.count(501), 0u);

  ContentResult<SortLevelInfo> first = SortLevelConfig::GetLevelInfo(501, false);
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(LevelSpelledBy(*first), 501);
  EXPECT_EQ(SortLevelConfig::levelCache.begin()->first, 501);
  EXPECT_EQ(SortLevelConfig::levelCache.rbegin()->first, 1000);

  first->colorInfo[0] = 9;
  first->bottleCount += 1;
  ContentResult<SortLevelInfo> again = SortLevelConfig::GetLevelInfo(501, true);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again->bottleCount, 3);
  // Sorted: the balls of the first bottle in colour order, the implied empty slots last.
  std::vector<int> balls(again->colorInfo.begin(), again->colorInfo.begin() + 4);
  EXPECT_TRUE(std::is_sorted(balls.begin(), balls.end()));
  EXPECT_EQ(again->colorInfo.size(), 12u);
}

TEST(SortLevelConfigGetLevelInfo, ClampsLevelNumbersToTheShippedRange) {
  TempAssets assets;
  WriteFixtureLevels(assets);
  for (int level : {3001, 3500, 100000}) {
    ContentResult<SortLevelInfo> info = SortLevelConfig::GetLevelInfo(level, false);
    ASSERT_TRUE(info.ok());
    EXPECT_EQ(info->level, 3000);
    EXPECT_EQ(LevelSpelledBy(*info), 3000);
  }
  for (int level : {-7, 0}) {
    ContentResult<SortLevelInfo> info = SortLevelConfig::GetLevelInfo(level, false);
    ASSERT_TRUE(info.ok());
    EXPECT_EQ(info->level, 1);
  }
}

TEST(SortLevelConfigGetLevelInfo, BrokenResourcesNameTheFileAndLine) {
  TempAssets assets;
  LoggedErrors log;
  WriteFixtureLevels(assets, 300);
  // Line 17 of file 3 is level 1517.
  std::string file3;
  for (int k = 1; k <= 500; ++k) file3 += (k == 17 ? std::string("1517,4,3;1,2,,4") : FixtureLine(1500 + k)) + "\n";
  assets.Write("Data/3", file3);
  std::filesystem::remove(assets.Path("Data/4"));

  ContentResult<SortLevelInfo> broken = SortLevelConfig::GetLevelInfo(1517, false);
  ASSERT_FALSE(broken.ok());
  EXPECT_EQ(broken.error(), "Data/3 line 17 (level 1517): slot value 3 is empty");
  EXPECT_TRUE(log.Contains(broken.error()));
  EXPECT_TRUE(SortLevelConfig::GetLevelInfo(1516, false).ok());
  EXPECT_TRUE(SortLevelConfig::GetLevelInfo(1518, false).ok());

  ContentResult<SortLevelInfo> missing = SortLevelConfig::GetLevelInfo(2100, false);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "level resource Data/4 is missing");

  EXPECT_TRUE(SortLevelConfig::GetLevelInfo(2800, false).ok());
  ContentResult<SortLevelInfo> cut = SortLevelConfig::GetLevelInfo(2801, false);
  ASSERT_FALSE(cut.ok());
  EXPECT_EQ(cut.error(), "Data/5 line 301 (level 2801): the file ends before this line");
  // Past the end the clamped level is the one asked for.
  EXPECT_NE(SortLevelConfig::GetLevelInfo(3001, false).error().find("level 3000"), std::string::npos);
}

}  // namespace
