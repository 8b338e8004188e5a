/*
 * Checks how Settings treats numbers at and beyond the limits of their type or of a registered
 * bound. Each test loads a small set of defaults, registers the screen-size bounds, applies user
 * text and then reads the values back. A rejected value gives one problem message and leaves the
 * default in place, while the other keys of the same text still apply.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Settings.h"
#include "platform/ScreenSize.h"

namespace {

using engine::Settings;

constexpr const char* kDefaults = R"({
  "window": {"width": 540, "height": 960},
  "font": {"path": ""},
  "ads": {"rewardedCountdownSeconds": 5, "loadSeconds": 1.0}
})";
constexpr const char* kOrigin = "user/settings.json";

// Builds a new object for each case, so a value applied by one case cannot leak into the next.
Settings Defaults() {
  Settings s;
  s.LoadDefaultsFromText(kDefaults, "assets/settings.json");
  for (const engine::SettingBound& b : platform::ScreenSizeSettingBounds()) s.Bound(b);
  return s;
}

TEST(SettingsLimits, AValueBeyondItsTypeOrItsBoundIsSkippedAndTheRestApplies) {
  // Values are kept as text because several fit no C++ number. 2147483648 is one above the largest
  // 32-bit integer and 18446744073709551615 is the largest unsigned 64-bit one. 1e39 still fits a
  // double but not a float, and 1e400 fits neither.
  const struct {
    const char* value;
    const char* key;
    const char* mustSay;
  } cases[] = {
      {"2147483648", "ads.rewardedCountdownSeconds", "must be a 32-bit integer"},
      {"-2147483649", "ads.rewardedCountdownSeconds", "must be a 32-bit integer"},
      {"18446744073709551615", "ads.rewardedCountdownSeconds", "must be a 32-bit integer"},
      {"1e400", "ads.rewardedCountdownSeconds", "must be an integer"},
      {"1e39", "ads.loadSeconds", "within the range of a float"},
      {"1e400", "ads.loadSeconds", "within the range of a float"},
      {"-1e400", "ads.loadSeconds", "within the range of a float"},
      {"0", "window.width", "must be from 1 to 16384"},
      {"-5", "window.width", "must be from 1 to 16384"},
      {"16385", "window.width", "must be from 1 to 16384"},
      {"2000000000", "window.width", "must be from 1 to 16384"},
      {"40000", "window.width", "must be from 1 to 16384"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    Settings s = Defaults();
    // The first case, for example, gives {"ads.rewardedCountdownSeconds": 2147483648,
    // "window.height": 720}. The user text uses dotted keys where the defaults are nested.
    const std::string text = std::string("{\"") + c.key + "\": " + c.value + ", \"window.height\": 720}";
    const std::vector<std::string> problems = s.ApplyUserText(text, kOrigin);
    // Exactly one problem also shows that the valid height drew no complaint, and it makes
    // problems[0] safe to read.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(std::string("\"") + c.key + "\""), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.mustSay), std::string::npos) << problems[0];
    EXPECT_EQ(s.GetInt("window.height"), 720);  // the good key of the same file
    // These three hold the defaults. Whichever of them the case tried to change must still be
    // unchanged.
    EXPECT_EQ(s.GetInt("ads.rewardedCountdownSeconds"), 5);
    EXPECT_EQ(s.GetFloat("ads.loadSeconds"), 1.0f);
    EXPECT_EQ(s.GetInt("window.width"), 540);
  }
}

TEST(SettingsLimits, TheEdgesOfABoundAndOfATypeAreAccepted) {
  Settings s = Defaults();
  // 3.0e38 lies just under the largest float, about 3.4e38. The other three values sit exactly on
  // their limits.
  EXPECT_TRUE(s.ApplyUserText(R"({"window": {"width": 1, "height": 16384},
                                  "ads": {"rewardedCountdownSeconds": 2147483647, "loadSeconds": 3.0e38}})",
                              kOrigin)
                  .empty());
  EXPECT_EQ(s.GetInt("window.width"), 1);
  EXPECT_EQ(s.GetInt("window.height"), 16384);
  EXPECT_EQ(s.GetInt("ads.rewardedCountdownSeconds"), 2147483647);
  EXPECT_FLOAT_EQ(s.GetFloat("ads.loadSeconds"), 3.0e38f);
}

TEST(SettingsLimits, HugeNumbersInTextAndCommentsAreLeftAlone) {
  Settings s = Defaults();
  // The huge numbers stand in a string, a block comment and a line comment. The escaped quote
  // matters: a scan that took it for the end of the string would see the second number as a bare
  // value.
  EXPECT_TRUE(s.ApplyUserText("{\"font.path\": \"1e400 \\\" 1e999\", /* 1e999 */\n"
                              "// -1e999\n\"window.width\": 720}",
                              kOrigin)
                  .empty());
  EXPECT_EQ(s.GetString("font.path"), "1e400 \" 1e999");
  EXPECT_EQ(s.GetInt("window.width"), 720);
}

}  // namespace
