// The program headless under input a script should not send: bytes that are not UTF-8, numbers
// beyond what a command can do, clocks outside the years the game holds. Every command gets
// one answer of valid JSON, and the session goes on.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "PipeSession.h"

namespace {

using nlohmann::json;
using zandrel_test::FreshDir;
using zandrel_test::RunHeadless;
using zandrel_test::Session;
namespace fs = std::filesystem;

class HostileInput : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
  void TearDown() override { fs::remove_all(dir_); }
  std::vector<std::string> Args() const { return {"--data-dir", (dir_ / "data").string(), "--clock", "1798000000"}; }

  // The answer is a refusal with a message.
  static void ExpectError(const json& answer, const std::string& command) {
    EXPECT_EQ(answer.value("ok", true), false) << command;
    EXPECT_TRUE(answer.contains("error") && answer["error"].is_string()) << command;
  }

  fs::path dir_;
};

TEST_F(HostileInput, BytesThatAreNotUtf8AreAnsweredAndRefused) {
  Session s(Args());
  ASSERT_EQ(s.Send("step 2")["ok"], true);
  const std::string bad = "\xff\xfe\xc3(\xed\xa0\x80";  // stray, truncated, a surrogate
  // Each of these echoes the bytes back in its error; the answer must still be valid JSON
  // (Send parses it strictly).
  for (const std::string& command :
       {bad, "tap-node " + bad, "tree " + bad, "key " + bad, "app " + bad, "wait " + bad, "tap 1" + bad + " 2",
        "step " + bad, "kv-set K int " + bad, "kv-set K string " + bad, "kv-set " + bad + " int 1",
        "kv-set " + bad + " string text"}) {
    ExpectError(s.Send(command), command);
  }
  const json answer = s.Send("tap-node " + bad);
  EXPECT_NE(answer["error"].get<std::string>().find("\xEF\xBF\xBD"), std::string::npos)
      << "bad bytes read as U+FFFD";

  // Refused means not stored; valid UTF-8 text of any script goes in and comes back as sent.
  EXPECT_EQ(s.Send("kv-set NAME string caf\xc3\xa9 \xf0\x9f\x8e\xb1")["ok"], true);
  const json kv = s.Send("kv");
  EXPECT_EQ(kv["NAME"], "caf\xc3\xa9 \xf0\x9f\x8e\xb1");
  EXPECT_FALSE(kv.contains("K"));
  EXPECT_EQ(s.Send("quit")["ok"], true);
  EXPECT_EQ(s.WaitExit(), 0);
}

TEST_F(HostileInput, AScriptOfBinaryBytesIsAnsweredLineByLine) {
  std::string script;
  for (int round = 0; round < 4; ++round)
    for (int b = 0; b < 256; ++b) script.push_back(static_cast<char>((b * 37 + round * 11) & 0xFF));
  script += "\nquit\n";
  const std::string file = (dir_ / "script").string();
  std::ofstream(file, std::ios::binary) << script;
  std::vector<std::string> args = Args();
  args.insert(args.end(), {"--script", file});
  const zandrel_test::RunResult run = RunHeadless(dir_, args, "");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_FALSE(run.answers.empty());
  for (const std::string& line : run.answers) EXPECT_TRUE(json::accept(line)) << line;
  EXPECT_EQ(json::parse(run.answers.back()), (json{{"ok", true}}));
}

TEST_F(HostileInput, FramesPerCommandAreBoundedToTenMinutes) {
  Session s(Args());
  for (const char* command :
       {"step 36001", "step 4294967296", "step 2147483647", "step 99999999999999999999", "step -1", "step 1.5",
        "wait 600.01", "wait 1e9", "wait -1", "wait nan", "wait inf", "wait 1e400"}) {
    ExpectError(s.Send(command), command);
  }
  EXPECT_EQ(s.Send("step +2"), (json{{"ok", true}, {"frames", 2}}));
  EXPECT_EQ(s.Send("wait 0.5"), (json{{"ok", true}, {"frames", 30}}));
  // Nothing ran for the refused ones: the virtual wall clock moved by 32 frames only.
  EXPECT_NEAR(s.Send("clock +0")["now"].get<double>(), 1798000000.0 + 32.0 / 60.0, 1e-3);
}

TEST_F(HostileInput, ClockMovesStayInsideTheYearsTheGameHolds) {
  Session s(Args());
  for (const char* command : {"clock +1e30", "clock +-1e20", "clock +9223372036854775808", "clock +inf",
                              "clock +nan", "clock +-1798000001", "clock +251604300800"}) {
    ExpectError(s.Send(command), command);
  }
  EXPECT_EQ(s.Send("clock +251604300799")["now"], 253402300799.0);  // 9999-12-31 23:59:59
  EXPECT_EQ(s.Send("clock +-253402300799")["now"], 0.0);            // 1970-01-01 00:00:00
  // A back press at the start of time, then one at the end of it: the double-press window
  // takes the difference of two stamps 8,000 years apart.
  EXPECT_EQ(s.Send("key back")["ok"], true);
  EXPECT_EQ(s.Send("clock +253402300780")["ok"], true);
  EXPECT_EQ(s.Send("key back")["ok"], true);
  EXPECT_EQ(s.Send("step")["ok"], true) << "the two presses were far apart: no quit";
  EXPECT_EQ(s.Send("quit")["ok"], true);
  EXPECT_EQ(s.WaitExit(), 0);
}

TEST_F(HostileInput, ClockOnTheCommandLineIsBounded) {
  struct Case {
    const char* clock;
    int exitCode;
  } cases[] = {{"-1", 2}, {"253402300800", 2}, {"99999999999999999999", 2}, {"0", 0}, {"253402300799", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    const zandrel_test::RunResult run =
        RunHeadless(dir_, {"--data-dir", (dir_ / "data").string(), "--clock", c.clock}, "step\nquit\n");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    if (c.exitCode != 0) {
      EXPECT_NE(run.errors.find("--clock"), std::string::npos) << run.errors;
    }
  }
}

TEST_F(HostileInput, AScreenshotThatCannotBeWrittenIsAnError) {
  Session s(Args());
  std::ofstream(dir_ / "file") << "a file, not a folder";
  std::vector<std::string> paths = {(dir_ / "file" / "shot.png").string()};
  // A disk that is full: the open succeeds, the write fails when it reaches the disk.
  if (fs::exists("/dev/full")) paths.push_back("/dev/full");
  for (const std::string& path : paths) ExpectError(s.Send("screenshot " + path), path);
  EXPECT_EQ(s.Send("step")["ok"], true);
}

// The size of the PNG a run wrote.
std::pair<int, int> PngSize(const fs::path& png) {
  SDL_Surface* image = IMG_Load(png.string().c_str());
  if (!image) return {0, 0};
  const std::pair<int, int> size{image->w, image->h};
  SDL_FreeSurface(image);
  return size;
}

TEST_F(HostileInput, BadSettingsValuesAreSkippedKeyByKey) {
  const struct {
    const char* text;
    const char* key;  // named in the report
    int width, height;
  } cases[] = {
      {R"({"headless": {"width": 0, "height": 200}})", "headless.width", 1080, 200},
      {R"({"headless": {"width": -5, "height": 200}})", "headless.width", 1080, 200},
      {R"({"headless": {"width": 2000000000, "height": 200}})", "headless.width", 1080, 200},
      {R"({"headless": {"width": 40000, "height": 40000}, "headless.height": 200})", "headless.width", 1080, 200},
      {R"({"headless": {"width": 1e400, "height": 200}})", "headless.width", 1080, 200},
      {R"({"headless": {"width": 18446744073709551615, "height": 200}})", "headless.width", 1080, 200},
      {R"({"ads": {"loadSeconds": -1e400}, "headless": {"width": 300, "height": 200}})", "ads.loadSeconds", 300, 200},
      {R"({"ads": {"rewardedCountdownSeconds": 18446744073709551615}, "headless": {"width": 300, "height": 200}})",
       "ads.rewardedCountdownSeconds", 300, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const fs::path data = dir_ / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / "settings.json") << c.text;
    const fs::path png = dir_ / "shot.png";
    const zandrel_test::RunResult run =
        RunHeadless(dir_, {"--data-dir", data.string()}, "step\nscreenshot " + png.string() + "\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find(std::string("\"") + c.key + "\""), std::string::npos) << run.errors;
    EXPECT_EQ(PngSize(png), std::make_pair(c.width, c.height));
  }
}

TEST_F(HostileInput, ASettingsFileThatIsNoRegularFileIsNotRead) {
  const fs::path data = dir_ / "data";
  const fs::path file = data / "settings.json";
  const struct {
    const char* name;
    std::function<void()> make;
    const char* mustSay;
  } cases[] = {
      {"a pipe nobody writes to", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", file); }, "not a regular file"},
      {"a folder", [&] { fs::create_directory(file); }, "not a regular file"},
      {"a file over the size cap",
       [&] {
         std::ofstream out(file);
         out << "{\"font\": {\"path\": \"" << std::string(2 << 20, 'a') << "\"}}";
       },
       "larger than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data);
    fs::create_directories(data);
    c.make();
    const zandrel_test::RunResult run = RunHeadless(dir_, {"--data-dir", data.string()}, "step\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.answers.size(), 2u);
    EXPECT_NE(run.errors.find(c.mustSay), std::string::npos) << run.errors;
  }
}

}  // namespace
