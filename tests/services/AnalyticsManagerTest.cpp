/*
 * Drives AnalyticsManager through its static calls and compares its two outputs: a file with one
 * JSON object per line, and the "analytics" channel of the event log. The fixture points the file
 * into a temporary directory and the tests read it back line by line. The first event also writes
 * a "start" entry, so the expected counts include it.
 */
#include "ServicesTestSupport.h"
#include "engine/Settings.h"

namespace services_test {
namespace {

class AnalyticsManagerTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    file_ = (dir_.Path() / AnalyticsManager::FILE_NAME).string();
    AnalyticsManager::SetOutputFile(file_);
  }
  void TearDown() override {
    // One test overrides a setting through the global accessor, so the settings are loaded again
    // here, naming a user file that the tests do not create.
    engine::LoadAppSettings((dir_.Path() / "no-user-settings.json").string());
    ServicesTest::TearDown();
  }
  std::vector<nlohmann::json> FileEvents() const {
    std::vector<nlohmann::json> out;
    // The parser throws on malformed text, so a half-written line fails the test instead of being
    // dropped.
    for (const std::string& line : ReadLines(file_)) out.push_back(nlohmann::json::parse(line));
    return out;
  }

  TempDir dir_;
  std::string file_;
};

TEST_F(AnalyticsManagerTest, EachEventIsOneTimeStampedJsonLineAndAnEventLogEntry) {
  AnalyticsManager::Start();
  AnalyticsManager::LevelStart(AnalyticsManager::LEVEL_DROP_2048);
  // 61.25 s after 10:00:00.000 is 10:01:01.250, which checks the minute carry and the
  // milliseconds.
  clock_->Advance(61.25);
  AnalyticsManager::LevelDone(12);
  AnalyticsManager::LevelFailed(3);
  AnalyticsManager::LevelFailed("Game1010");

  const auto lines = FileEvents();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0]["event"], "start");
  EXPECT_EQ(lines[0]["appKeySet"], true);
  EXPECT_FALSE(lines[0].contains("appKey")) << "the key itself is never written out";
  EXPECT_EQ(lines[0]["channel"], "desktop");
  EXPECT_EQ(lines[1]["event"], "level_start");
  EXPECT_EQ(lines[1]["level"], "GameDrop");
  EXPECT_EQ(lines[1]["time"], "2024-03-05T10:00:00.000Z");
  EXPECT_EQ(lines[2]["event"], "level_done");
  EXPECT_EQ(lines[2]["level"], "12") << "the integer form reports the decimal number";
  EXPECT_EQ(lines[2]["time"], "2024-03-05T10:01:01.250Z");
  EXPECT_DOUBLE_EQ(lines[2]["unix"].get<double>(), kStartUnixSeconds + 61.25);
  EXPECT_EQ(lines[3]["event"], "level_failed");
  EXPECT_EQ(lines[3]["level"], "3");
  EXPECT_EQ(lines[4]["level"], "Game1010");

  const nlohmann::json logged = Drain("analytics");
  ASSERT_EQ(logged.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(logged[i], lines[i]);
}

TEST_F(AnalyticsManagerTest, TheFirstEventStartsTheBackEndOnce) {
  AnalyticsManager::LevelStart(1);
  // LevelStart has already written the start entry, so this call must add nothing and the file
  // stays at two lines.
  AnalyticsManager::Start();
  const auto lines = FileEvents();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "start");
  EXPECT_EQ(lines[1]["event"], "level_start");
}

TEST_F(AnalyticsManagerTest, PauseAndResumeAreHeardFromTheAppEventsAndTheQuitIsReportedOnce) {
  AnalyticsManager::Start();
  engine::E().events().Post(engine::AppEvent::Pause);
  engine::E().Tick(1.f / 60.f);
  engine::E().events().Post(engine::AppEvent::Resume);
  engine::E().Tick(1.f / 60.f);
  AnalyticsManager::OnApplicationQuit();
  AnalyticsManager::OnApplicationQuit();
  const auto lines = FileEvents();
  // Start, pause, resume and a single quit make four; a fifth line would mean the second quit call
  // was reported too.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1]["event"], "pause");
  EXPECT_EQ(lines[2]["event"], "resume");
  EXPECT_EQ(lines[3]["event"], "quit");
}

TEST_F(AnalyticsManagerTest, TheSettingTurnsTheFileOffButTheEventLogStillSeesEvents) {
  // Set before the first event, because with the file enabled that event would create it and the
  // existence check below would fail.
  engine::AppSettings().Override(AnalyticsManager::SETTING_ENABLED, false, "test");
  AnalyticsManager::LevelStart("GameShoot");
  EXPECT_FALSE(std::filesystem::exists(file_));
  const nlohmann::json logged = Drain("analytics");
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[1]["level"], "GameShoot");
}

TEST_F(AnalyticsManagerTest, AnUnwritableFileIsReportedOnceAndThePlayGoesOn) {
  std::filesystem::create_directories(file_);  // a folder where the file should be
  AnalyticsManager::LevelStart(1);
  AnalyticsManager::LevelDone(1);
  EXPECT_EQ(CountWarningsContaining(file_), 1);
  // The log holds start, level_start and level_done although none of them reached the file, while
  // the warning count stays at one.
  EXPECT_EQ(Drain("analytics").size(), 3u);
}

}  // namespace
}  // namespace services_test
