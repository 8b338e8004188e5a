#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Settings.h"
#include "engine/TextResources.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Settings;
using engine::SettingsError;
using zandrel_test::TempDir;
using zandrel_test::WriteFile;

std::string ShippedFile() {
  return (std::filesystem::path(engine::AssetsRoot()) / engine::kSettingsFileName).string();
}

constexpr const char* kDefaults = R"({
  "window": {"width": 540, "height": 960},
  "font": {"path": ""},
  "ads": {"rewardedCountdownSeconds": 5, "loadSeconds": 1.0, "failLoads": false},
  "store": {"pageUrl": "https://example.org/zandrel"},
  "levels": {"pack": [1, 2]}
})";

Settings Defaults() {
  Settings s;
  s.LoadDefaultsFromText(kDefaults, "assets/settings.json");
  return s;
}

TEST(Settings, ShippedFileHoldsTheDeploymentValues) {
  const Settings s = Settings::Load(ShippedFile(), "/nonexistent/settings.json");
  EXPECT_TRUE(s.Problems().empty());
  EXPECT_EQ(s.GetInt("window.width"), 540);
  EXPECT_EQ(s.GetInt("window.height"), 960);
  EXPECT_EQ(s.GetInt("headless.width"), 1080);
  EXPECT_EQ(s.GetInt("headless.height"), 1920);
  EXPECT_EQ(s.GetInt("ads.rewardedCountdownSeconds"), 5);
  EXPECT_EQ(s.GetFloat("ads.loadSeconds"), 1.0f);
  EXPECT_FALSE(s.GetBool("ads.failLoads"));
  EXPECT_TRUE(s.GetBool("analytics.enabled"));
  const std::string key = s.GetString("analytics.appKeyAndroid");
  EXPECT_EQ(key.size(), 24u);
  EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(s.GetString("store.packageId"), "com.zandrel.puzzle");
  EXPECT_EQ(s.GetString("share.url"), s.GetString("store.pageUrl"));
  EXPECT_NE(s.GetString("store.pageUrl").find("id=com.zandrel.puzzle"), std::string::npos);
}

TEST(Settings, UserFileOverridesKeyByKey) {
  TempDir dir;
  const std::string user = dir.File("settings.json");
  WriteFile(user, R"({
    // nested and dotted names both work
    "ads": {"failLoads": true, "loadSeconds": 2},
    "window.width": 720,
    "levels.pack": [3]
  })");
  Settings s = Defaults();
  EXPECT_TRUE(s.ApplyUserFile(user).empty());
  EXPECT_TRUE(s.GetBool("ads.failLoads"));
  EXPECT_EQ(s.GetFloat("ads.loadSeconds"), 2.0f);  // an integer is a fine number
  EXPECT_EQ(s.GetInt("window.width"), 720);
  EXPECT_EQ(s.GetJson("levels.pack"), nlohmann::json::array({3}));
  EXPECT_EQ(s.OriginOf("window.width"), user);
  // untouched keys keep the shipped values
  EXPECT_EQ(s.GetInt("window.height"), 960);
  EXPECT_EQ(s.GetInt("ads.rewardedCountdownSeconds"), 5);
  EXPECT_EQ(s.OriginOf("window.height"), "assets/settings.json");

  EXPECT_TRUE(s.ApplyUserFile(dir.File("missing.json")).empty());
}

struct MalformedUser {
  const char* name;
  const char* text;
  const char* key;            // named in the message, or "" for a file-level problem
  const char* mustSay;        // part of the message
  bool sameFileStillApplies;  // the valid key in the same file is applied
};

TEST(Settings, MalformedUserFileIsReportedAndTheShippedValuesStay) {
  const MalformedUser cases[] = {
      {"string for an integer", R"({"ads": {"rewardedCountdownSeconds": "5"}, "window.height": 1})",
       "ads.rewardedCountdownSeconds", "must be an integer", true},
      {"fraction for an integer", R"({"ads.rewardedCountdownSeconds": 2.5, "window.height": 1})",
       "ads.rewardedCountdownSeconds", "must be an integer", true},
      {"string for a number", R"({"ads": {"loadSeconds": "1s"}, "window.height": 1})",
       "ads.loadSeconds", "must be a number", true},
      {"number for true/false", R"({"ads": {"failLoads": 1}, "window.height": 1})", "ads.failLoads",
       "must be true or false", true},
      {"number for a string", R"({"font": {"path": 3}, "window.height": 1})", "font.path",
       "must be a string", true},
      {"object for a value", R"({"window": {"width": {"px": 3}}, "window.height": 1})",
       "window.width", "must be an integer", true},
      {"value for a group", R"({"ads": 5, "window.height": 1})", "ads", "must be an object", true},
      {"unknown key", R"({"ads": {"rewardedCountdown": 3}, "window.height": 1})",
       "ads.rewardedCountdown", "unknown setting", true},
      {"not JSON", R"({"window": {"width": 720,}})", "", "not valid JSON", false},
      {"not an object", R"([1, 2])", "", "must be a JSON object", false},
  };
  for (const MalformedUser& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string user = dir.File("settings.json");
    WriteFile(user, c.text);
    Settings s = Defaults();
    const std::vector<std::string> problems = s.ApplyUserFile(user);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(s.Problems(), problems);
    const std::string& msg = problems[0];
    EXPECT_EQ(msg.rfind(user + ": ", 0), 0u) << msg;
    if (*c.key) {
      EXPECT_NE(msg.find(std::string("\"") + c.key + "\""), std::string::npos) << msg;
    }
    EXPECT_NE(msg.find(c.mustSay), std::string::npos) << msg;
    EXPECT_EQ(s.GetInt("ads.rewardedCountdownSeconds"), 5);
    EXPECT_EQ(s.GetFloat("ads.loadSeconds"), 1.0f);
    EXPECT_FALSE(s.GetBool("ads.failLoads"));
    EXPECT_EQ(s.GetString("font.path"), "");
    EXPECT_EQ(s.GetInt("window.width"), 540);
    EXPECT_EQ(s.GetInt("window.height"), c.sameFileStillApplies ? 1 : 960);
  }
}

TEST(Settings, MalformedShippedFileFailsLoudly) {
  TempDir dir;
  const struct {
    const char* name;
    const char* text;  // nullptr: no file at all
    const char* mustSay;
  } cases[] = {
      {"missing", nullptr, "cannot read"},
      {"not JSON", "{\"window\": ", "not valid JSON"},
      {"not an object", "\"settings\"", "must be a JSON object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir.File(std::string(c.name) + ".json");
    if (c.text) WriteFile(file, c.text);
    try {
      Settings s;
      s.LoadDefaults(file);
      ADD_FAILURE() << "no error";
    } catch (const SettingsError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(file + ": ", 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.mustSay), std::string::npos) << e.what();
    }
  }
}

TEST(Settings, GetterOfTheWrongTypeOrAMissingKeyNamesFileAndKey) {
  const Settings s = Defaults();
  EXPECT_EQ(s.GetFloat("window.width"), 540.0f);  // an integer setting reads as a number too
  auto message = [&](auto get) -> std::string {
    try {
      get();
    } catch (const SettingsError& e) {
      return e.what();
    }
    return "no error";
  };
  EXPECT_EQ(message([&] { s.GetInt("ads.loadSeconds"); }),
            "assets/settings.json: \"ads.loadSeconds\" must be an integer");
  EXPECT_EQ(message([&] { s.GetString("window.width"); }),
            "assets/settings.json: \"window.width\" must be a string");
  EXPECT_EQ(message([&] { s.GetBool("font.path"); }),
            "assets/settings.json: \"font.path\" must be true or false");
  EXPECT_EQ(message([&] { s.GetInt("ads.countdown"); }),
            "assets/settings.json: no setting \"ads.countdown\"");
}

TEST(Settings, AppSettingsReloadWithTheUserFile) {
  TempDir dir;
  const std::string user = dir.File("settings.json");
  WriteFile(user, R"({"ads": {"rewardedCountdownSeconds": 3, "failLoads": "yes"}})");
  const std::vector<std::string> problems = engine::LoadAppSettings(user);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(engine::AppSettings().GetInt("ads.rewardedCountdownSeconds"), 3);
  EXPECT_FALSE(engine::AppSettings().GetBool("ads.failLoads"));
  EXPECT_EQ(engine::AppSettings().GetInt("headless.width"), 1080);
  engine::LoadAppSettings(dir.File("none.json"));
  EXPECT_EQ(engine::AppSettings().GetInt("ads.rewardedCountdownSeconds"), 5);
}

}  // namespace
