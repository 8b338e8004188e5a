/*
 * Checks the clock, colour and integer-list helpers of Utils against fixed inputs. The time test
 * reads the fixture's settable clock, so its expected values are exact constants. The list tests
 * go both ways through the same comma-separated text, and the last test pins down which strings
 * count as an integer.
 */
#include <gtest/gtest.h>

#include "PlayerDataFixture.h"
#include "profile/Utils.h"

using UtilsTest = PlayerDataTest;

TEST_F(UtilsTest, TimeStampsCountFromYearOneUtc) {
  // The second term is the number of seconds from 0001-01-01 to 1970-01-01. Together they make
  // 63839664000 s, which is day 738885.
  EXPECT_EQ(Utils::CurrentTimeStampSec(), 1704067200LL + 62135596800LL);
  EXPECT_EQ(Utils::CurrentTimeStampSec() / Utils::SECONDS_PER_DAY, kNewYear2024Day);
  EXPECT_EQ(Utils::CurrentTimeStampMilliSec(), (1704067200LL + 62135596800LL) * 1000);

  // A fraction of a second never rounds up into the next second (or day).
  clock_->Set(kNewYear2024 - 0.25);
  // A quarter second before midnight has to floor to 23:59:59 of the day before, leaving 750 ms.
  EXPECT_EQ(Utils::CurrentTimeStampSec() / Utils::SECONDS_PER_DAY, kNewYear2024Day - 1);
  EXPECT_EQ(Utils::CurrentTimeStampMilliSec() % 1000, 750);
}

TEST_F(UtilsTest, Hex2RgbColorSplitsTheChannels) {
  const engine::Color c = Utils::Hex2RgbColor(0xFF8000, 0.5f);
  EXPECT_FLOAT_EQ(c.r, 1.f);
  EXPECT_FLOAT_EQ(c.g, 128.f / 255.f);
  EXPECT_FLOAT_EQ(c.b, 0.f);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
}

TEST_F(UtilsTest, ListsJoinWithoutSpacesAndTheEmptyStringIsTheEmptyList) {
  EXPECT_EQ(Utils::JoinIntList({}), "");
  EXPECT_EQ(Utils::JoinIntList({7}), "7");
  EXPECT_EQ(Utils::JoinIntList({12, -1, 40}), "12,-1,40");
  EXPECT_TRUE(Utils::SplitIntList("", "K").empty());
  EXPECT_EQ(Utils::SplitIntList("12,-1,40", "K"), (std::vector<int32_t>{12, -1, 40}));
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(UtilsTest, OnlyPlainDecimalIntegersParse) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  const Case cases[] = {
      {"0", 0},           {"42", 42},          {"-3", -3},
      {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
      {"", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt},
      {"+1", std::nullopt}, {"1a", std::nullopt}, {"0x10", std::nullopt},
      {"1.5", std::nullopt}, {"-", std::nullopt}, {"2147483648", std::nullopt},
  };
  for (const Case& c : cases) {
    // The quotes in the message make leading and trailing blanks visible when a case fails.
    EXPECT_EQ(Utils::ParseDecimalInt(c.text), c.value) << '"' << c.text << '"';
  }
}
