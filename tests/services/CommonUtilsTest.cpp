/*
 * Tests the calls that reach outside the game: vibration, opening links, sharing, the system toast
 * and starting other programs. For CommonUtils, a fake bridge takes the device's place and records
 * each request, and the event log shows what was reported as done. Toasts are looked up by name
 * under the overlay root and followed through time with Run. The last two tests use no fixture and
 * call the link check and the process helpers directly.
 */
#include "ServicesTestSupport.h"
#include "engine/Settings.h"
#include "engine/views/Label.h"
#include "platform/sdk/Process.h"
#include "services/CommonUtils.h"

namespace services_test {
namespace {

// Stands in for the device. The tests set openSucceeds and shareResult beforehand to choose the
// outcome, then read back the recorded arguments.
class FakeBridge final : public sdk::DeviceBridge {
 public:
  void Vibrate(int ms) override { vibrations.push_back(ms); }
  bool OpenUrl(const std::string& url) override {
    urls.push_back(url);
    return openSucceeds;
  }
  sdk::ShareResult ShareText(const std::string& t, const std::string& s, const std::string& text) override {
    title = t;
    subject = s;
    // Text counts as shared when the share succeeded, whereas the title and subject are kept even
    // for a failed attempt.
    if (shareResult.shared) shared = text;
    return shareResult;
  }
  std::string SharedText() const override { return shared; }

  std::vector<int> vibrations;
  std::vector<std::string> urls;
  bool openSucceeds = true;
  sdk::ShareResult shareResult{true, sdk::kSharedToClipboardNotice};
  std::string title, subject, shared;
};

class CommonUtilsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The bridge is installed by address, so the tests can read the same object that CommonUtils
    // calls.
    sdk::SetDeviceBridge(&bridge_);
  }
  engine::Node* Toast() const { return engine::E().overlayRoot()->FindChild(CommonUtils::TOAST_NAME); }
  // Skips nodes already marked destroyed, because they can still be among the children until they
  // are flushed.
  int ToastCount() const {
    int n = 0;
    for (const auto& c : engine::E().overlayRoot()->children())
      if (c->name() == CommonUtils::TOAST_NAME && !c->destroyed()) ++n;
    return n;
  }
  FakeBridge bridge_;
};

TEST_F(CommonUtilsTest, TheVibrationSwitchGatesTheThreeVibrationsButNotAnExplicitOne) {
  UserData::vibrateEnable = false;
  CommonUtils::VibrateShort();
  CommonUtils::VibrateMedium();
  CommonUtils::VibrateLong();
  EXPECT_TRUE(bridge_.vibrations.empty());
  EXPECT_TRUE(Drain("vibrations").empty());

  // The switch is still off here; a call that names its own duration goes through regardless.
  CommonUtils::Vibrate(30);
  EXPECT_EQ(bridge_.vibrations, std::vector<int>{30});
  EXPECT_EQ(Drain("vibrations"), nlohmann::json::array({30}));

  bridge_.vibrations.clear();
  UserData::vibrateEnable = true;
  CommonUtils::VibrateShort();
  CommonUtils::VibrateMedium();
  CommonUtils::VibrateLong();
  // Short, medium and long are 10, 50 and 200 ms, in the order of the calls.
  EXPECT_EQ(bridge_.vibrations, (std::vector<int>{10, 50, 200}));
  EXPECT_EQ(Drain("vibrations"), nlohmann::json::array({10, 50, 200}));
}

TEST_F(CommonUtilsTest, TheStorePageOpensTheConfiguredLinkAndCountsAsAVote) {
  // Read from the settings, so a change of the configured link does not break the test.
  const std::string url = engine::AppSettings().GetString(CommonUtils::SETTING_STORE_PAGE_URL);
  CommonUtils::GoToStore();
  EXPECT_EQ(bridge_.urls, std::vector<std::string>{url});
  EXPECT_FALSE(ResumeGuard::ShowAdOnResume());
  EXPECT_TRUE(UserData::IsVoted());
  // The nested braces build an array holding one object with the keys "what" and "url".
  EXPECT_EQ(Drain("opened"), nlohmann::json::array({{{"what", "store"}, {"url", url}}}));

  // A link that cannot be opened is not reported as opened.
  bridge_.openSucceeds = false;
  CommonUtils::GoToStore();
  EXPECT_TRUE(Drain("opened").empty());
}

TEST_F(CommonUtilsTest, SharingHandsOverTheMessageWithTheLinkAndSaysWhereItWent) {
  const std::string expected =
      "Play the best puzzle game.\n Cheers!\n\n" + engine::AppSettings().GetString(CommonUtils::SETTING_SHARE_URL);
  CommonUtils::ShareGame();
  EXPECT_EQ(bridge_.shared, expected);
  EXPECT_EQ(bridge_.title, "Share your levels");
  EXPECT_EQ(bridge_.subject, "Check out this puzzle game");
  EXPECT_FALSE(ResumeGuard::ShowAdOnResume());
  // Drains the whole log once, so the opened entry and the toast come from the same share.
  const nlohmann::json log = engine::EventLog::Drain();
  ASSERT_EQ(log["opened"].size(), 1u);
  EXPECT_EQ(log["opened"][0]["what"], "share");
  EXPECT_EQ(log["opened"][0]["text"], expected);
  EXPECT_EQ(log["toasts"], nlohmann::json::array({sdk::kSharedToClipboardNotice}));
  ASSERT_NE(Toast(), nullptr);

  // A share that did not happen says nothing.
  bridge_.shareResult = {};
  CommonUtils::ShareGame();
  const nlohmann::json after = engine::EventLog::Drain();
  EXPECT_TRUE(after["opened"].empty());
  EXPECT_TRUE(after["toasts"].empty());
}

TEST_F(CommonUtilsTest, TheSystemToastFadesInAndOutOverTwoSecondsAboveEverything) {
  CommonUtils::ShowSysMessage("Press again to exit game.");
  EXPECT_EQ(Drain("toasts"), nlohmann::json::array({"Press again to exit game."}));
  engine::Node* toast = Toast();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->Find("Text")->GetComponent<engine::Label>()->text(), "Press again to exit game.");
  EXPECT_GT(toast->Find("Panel")->size().x, toast->Find("Text")->size().x) << "the panel frames the text";

  // The checks fall at about 0.1 s (fading in), 0.6 s (fully opaque), 1.8 s (fading out) and 2.1 s
  // (gone). Changing the fade times or the two-second life means moving these steps as well.
  Run(0.1);
  const float fadingIn = toast->EffectiveAlpha();
  EXPECT_GT(fadingIn, 0.f);
  EXPECT_LT(fadingIn, 1.f);
  Run(0.5);
  EXPECT_FLOAT_EQ(toast->EffectiveAlpha(), 1.f);
  // Real time: a paused game does not hold the toast.
  engine::E().time().SetTimeScale(0.f);
  Run(1.2);
  EXPECT_LT(toast->EffectiveAlpha(), 1.f) << "fading out";
  // At 1.8 s the toast must still exist, so that it fades out instead of vanishing early.
  EXPECT_NE(Toast(), nullptr);
  Run(0.3);
  EXPECT_EQ(Toast(), nullptr) << "gone after " << CommonUtils::TOAST_SECONDS << " s";
}

TEST_F(CommonUtilsTest, ANewToastReplacesTheOneShowing) {
  CommonUtils::ShowSysMessage("first");
  Run(0.5);
  CommonUtils::ShowSysMessage("second");
  engine::E().Tick(1.f / 60.f);
  // Half a second in, the first toast would still be showing, so a count of one proves that it was
  // replaced and not merely covered.
  EXPECT_EQ(ToastCount(), 1);
  EXPECT_EQ(Toast()->Find("Text")->GetComponent<engine::Label>()->text(), "second");
}

TEST(DeviceBridgeLinks, OnlyAbsoluteWebLinksAreOpened) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.zandrel.puzzle", true},
      {"http://example.org", true},
      {"https://", false},
      {"https:///path", false},
      {"ftp://example.org", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(sdk::IsWebUrl(c.url), c.ok) << c.url;
  // The refusal below is expected, so its log output is silenced for that step and switched on
  // again afterwards.
  engine::SetLogToStderr(false);
  sdk::HeadlessDeviceBridge headless;
  EXPECT_FALSE(headless.OpenUrl("file:///etc/passwd"));
  EXPECT_TRUE(headless.lastUrl().empty());
  engine::SetLogToStderr(true);
}

TEST(DesktopProcess, ProgramsAreFoundOnThePathAndStartedWithoutAShell) {
  // Relies on sh and true being on the PATH of the machine that runs the tests.
  EXPECT_FALSE(sdk::FindProgram("sh").empty());
  EXPECT_TRUE(sdk::FindProgram("no-such-program-of-zandrel").empty());
  EXPECT_TRUE(sdk::FindProgram("").empty());
  const std::string truth = sdk::FindProgram("true");
  ASSERT_FALSE(truth.empty());
  // The second element is handed over as one plain argument, which the program true ignores. A
  // shell would have read the semicolon as the start of another command.
  EXPECT_TRUE(sdk::SpawnDetached({truth, "; echo not a shell"}));
  engine::SetLogToStderr(false);
  // A program that cannot be started has to be reported through the return value, and so does an
  // empty argument list.
  EXPECT_FALSE(sdk::SpawnDetached({"/nonexistent/zandrel-helper"}));
  EXPECT_FALSE(sdk::SpawnDetached({}));
  engine::SetLogToStderr(true);
}

}  // namespace
}  // namespace services_test
