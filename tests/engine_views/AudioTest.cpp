// Clip folders and the record of what was played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Audio.h"
#include "engine/EventLog.h"
#include "engine/Log.h"
#include "engine/TextResources.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own asset folder on disk and puts the process-wide asset root and logging
// settings back afterwards.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = engine::AssetsRoot();
    root_ = fs::temp_directory_path() / ("zen_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an earlier run are removed first, since an extra file would change the clip
    // count.
    fs::remove_all(root_);
    fs::create_directories(root_ / "Audios");
    // The files hold just an x, so clips are recognised by extension, not content. Both click
    // files share one stem and count as one clip.
    for (const char* f : {"click.wav", "best.ogg", "notes.txt", "click.ogg"}) std::ofstream(root_ / "Audios" / f) << "x";
    engine::SetAssetsRoot(root_.string());
    engine::EventLog::Clear();
    engine::SetLogToStderr(false);
  }
  void TearDown() override {
    engine::SetAssetsRoot(previousRoot_);
    // The hook captures a local of the test by reference, so it must be gone before anything logs
    // again.
    engine::SetLogHook({});
    engine::SetLogToStderr(true);
    fs::remove_all(root_);
    engine::EventLog::Clear();
  }
  fs::path root_;
  std::string previousRoot_;
};

TEST_F(AudioTest, LoadsEveryClipOfTheFolderAndRecordsEachPlay) {
  int warnings = 0;
  engine::SetLogHook([&](engine::LogLevel level, const std::string& msg) {
    // Counts only warnings or worse that name the missing clip, so unrelated messages do not
    // disturb the total.
    if (level >= engine::LogLevel::Warning && msg.find("nope") != std::string::npos) ++warnings;
  });
  engine::SilentAudio audio("test");
  EXPECT_EQ(audio.LoadFolder("Audios"), 2);  // click once, best; the text file is no clip
  // Names come back sorted and without folder or extension, whereas lookups also accept the folder
  // prefix.
  EXPECT_EQ(audio.ClipNames(), (std::vector<std::string>{"best", "click"}));
  EXPECT_TRUE(audio.Has("click"));
  EXPECT_TRUE(audio.Has("Audios/best"));
  EXPECT_FALSE(audio.Has("notes"));
  audio.Play("click");
  audio.Play("Audios/best");
  audio.Play("nope");
  audio.Play("nope");
  const auto log = engine::EventLog::Drain();
  EXPECT_EQ(log["sounds"], nlohmann::json({"click", "best"}));  // a missing clip is skipped
  EXPECT_EQ(warnings, 1);  // a missing clip is reported once
  EXPECT_EQ(audio.LoadFolder("NoSuchFolder"), 0);
}

}  // namespace
