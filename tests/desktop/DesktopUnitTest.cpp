// The desktop's pieces that need no display: the key map, where the first window goes, the
// remembered window state, the command line, and the rule that a key stands for a tap.
#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "FreshProcess.h"
#include "TempDir.h"
#include "app/AppOptions.h"
#include "engine/Engine.h"
#include "engine/Keys.h"
#include "engine/Node.h"
#include "engine/views/Button.h"
#include "engine/views/KeyShortcuts.h"
#include "engine/views/Label.h"
#include "platform/sdk/GameServices.h"
#include "engine/Settings.h"
#include "platform/ScreenSize.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/DesktopKeys.h"
#include "platform/desktop/WindowPlacement.h"
#include "platform/desktop/WindowState.h"

namespace {

using engine::Key;
using engine::KeyPress;
using platform::WindowRect;

// Left and right Ctrl give the same key, Shift is dropped from a letter, and keypad digits and
// Enter equal those of the main block. A key without a meaning here, such as Shift alone, gives no
// value, which the table writes as an empty label.
TEST(DesktopKeys, SdlKeysBecomeTheGamesKeys) {
  struct Case {
    SDL_Keycode code;
    Uint16 mod;
    std::string label;  // "" for a key the game ignores
  };
  const Case cases[] = {
      {SDLK_ESCAPE, 0, "Esc"},      {SDLK_BACKSPACE, 0, "Backspace"}, {SDLK_z, KMOD_LCTRL, "Ctrl+Z"},
      {SDLK_z, KMOD_RCTRL, "Ctrl+Z"}, {SDLK_r, KMOD_LSHIFT, "R"},      {SDLK_1, 0, "1"},
      {SDLK_0, 0, "0"},             {SDLK_KP_7, 0, "7"},             {SDLK_KP_0, 0, "0"},
      {SDLK_KP_ENTER, 0, "Enter"},  {SDLK_RETURN, 0, "Enter"},       {SDLK_SPACE, 0, "Space"},
      {SDLK_LEFT, 0, "Left"},       {SDLK_F1, 0, "F1"},              {SDLK_F11, 0, "F11"},
      {SDLK_LSHIFT, KMOD_LSHIFT, ""}, {SDLK_VOLUMEUP, 0, ""},
  };
  for (const Case& c : cases) {
    const auto k = platform::KeyFromSdl(c.code, c.mod);
    EXPECT_EQ(k ? engine::KeyLabel(*k) : std::string(), c.label) << "key code " << c.code;
    if (k) {
      // The round trip: the label must parse back to a key that matches the mapped one, so the
      // text shown for a key can also be used to name it. A label that failed to parse would throw
      // at value().
      EXPECT_TRUE(engine::ParseKey(c.label).value().Matches(*k)) << c.label;
    }
  }
}

TEST(DesktopKeys, TheWindowKeepsF11AndCtrlQAndEscapeFallsBackToTheBackKey) {
  using platform::HostKeyAction;
  EXPECT_EQ(platform::HostActionFor(KeyPress::Of(Key::F11)), HostKeyAction::ToggleFullscreen);
  EXPECT_EQ(platform::HostActionFor(KeyPress::Char('q', true)), HostKeyAction::QuitNow);
  // Without Ctrl the letter is left to the game, so a shortcut on Q would still work.
  EXPECT_EQ(platform::HostActionFor(KeyPress::Char('q')), HostKeyAction::None);
  EXPECT_TRUE(platform::IsBackKey(KeyPress::Of(Key::Escape)));
  EXPECT_TRUE(platform::IsBackKey(KeyPress::Of(Key::Backspace)));
  // A modifier takes Escape out of the back-key rule.
  EXPECT_FALSE(platform::IsBackKey(KeyPress::Of(Key::Escape, true)));
  EXPECT_FALSE(platform::IsBackKey(KeyPress::Of(Key::Enter)));
}

TEST(WindowPlacement, TheFirstWindowFitsTheUsableScreenAndKeepsItsShape) {
  struct Case {
    const char* what;
    // In order: width, height, pixel scale, the largest share of the usable height, and an
    // optional remembered x and y.
    platform::WindowRequest request;
    WindowRect usable;
    WindowRect expected;
  };
  const WindowRect laptop{0, 32, 1366, 736};  // 768 minus a top panel
  const WindowRect tall{0, 0, 1920, 1200};
  // On the laptop 90 % of 736 is 662, and the width follows the shape: 540 * 662 / 960 = 372.
  // Centring gives x = (1366 - 372) / 2 = 497 and y = 32 + (736 - 662) / 2 = 69, the 32 being the
  // panel. At x = 1700 a width of 540 would end at 2240, past 1920, so that window is centred
  // instead. On the narrow screen the width of 300 decides, and the height becomes 300 * 960 / 540
  // = 533. Fractions are cut off.
  const Case cases[] = {
      {"fits as asked", {540, 960, 1.f, 0.9f, {}, {}}, tall, {690, 120, 540, 960}},
      {"shrunk to 90 % of a laptop's height", {540, 960, 1.f, 0.9f, {}, {}}, laptop, {497, 69, 372, 662}},
      {"twice the pixels at 192 dpi", {540, 960, 2.f, 0.9f, {}, {}}, {0, 0, 3840, 2160}, {1380, 120, 1080, 1920}},
      {"twice the pixels, then fitted", {540, 960, 2.f, 0.9f, {}, {}}, {0, 0, 2560, 1440}, {915, 72, 729, 1296}},
      {"a remembered place inside the screen is kept", {540, 960, 1.f, 1.f, 100, 50}, tall, {100, 50, 540, 960}},
      {"a remembered place off screen is not", {540, 960, 1.f, 1.f, 1700, 50}, tall, {690, 120, 540, 960}},
      {"a second monitor left of the first", {540, 960, 1.f, 0.9f, -1800, 100}, {-1920, 0, 1920, 1200},
       {-1800, 100, 540, 960}},
      {"a narrow screen limits the width", {540, 960, 1.f, 0.9f, {}, {}}, {0, 0, 300, 1000}, {0, 233, 300, 533}},
  };
  for (const Case& c : cases) {
    const WindowRect r = platform::PlaceWindow(c.request, c.usable);
    EXPECT_EQ(r, c.expected) << c.what << ": got " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    // Checked apart from the exact numbers, so that a new case with a wrong expected rectangle
    // outside the screen fails too.
    EXPECT_TRUE(c.usable.Contains(r)) << c.what;
  }
}

TEST(WindowPlacement, DpiScaleIsInHalfStepsFromOneToFour) {
  EXPECT_FLOAT_EQ(platform::DpiScale(96.f), 1.f);
  // 98 / 96 is about 1.02, which goes to the nearest half step, so a screen slightly off 96 dpi is
  // not scaled.
  EXPECT_FLOAT_EQ(platform::DpiScale(98.f), 1.f);
  EXPECT_FLOAT_EQ(platform::DpiScale(144.f), 1.5f);
  EXPECT_FLOAT_EQ(platform::DpiScale(192.f), 2.f);
  // 72 dpi would give 0.75, but the scale does not go below 1. That also covers a reported dpi of
  // 0, while 1000 dpi, over 10 times 96, stops at 4.
  EXPECT_FLOAT_EQ(platform::DpiScale(72.f), 1.f);
  EXPECT_FLOAT_EQ(platform::DpiScale(0.f), 1.f);
  EXPECT_FLOAT_EQ(platform::DpiScale(1000.f), 4.f);
}

TEST(WindowState, SavingKeepsThePlayersOtherSettingsAndRefusesABrokenFile) {
  zandrel_test::TempDir dir;
  const std::string file = dir.File("settings.json");
  {
    // The file spells window settings in two ways, nested and dotted. The stream is a temporary,
    // so the text is flushed and the file closed at the end of this statement, before it is read.
    std::ofstream(file) << R"({"ads": {"loadSeconds": 2.0}, "window": {"width": 600}, "window.fullscreen": true})";
  }
  ASSERT_TRUE(platform::SaveWindowState(file, {{10, 20, 300, 500}, false}));
  std::ifstream in(file);
  const nlohmann::json saved = nlohmann::json::parse(in);
  EXPECT_EQ(saved["ads"]["loadSeconds"], 2.0);
  EXPECT_EQ(saved["window"]["width"], 600);
  // The saved state says windowed, so the true from the dotted key must not survive in either
  // spelling.
  EXPECT_EQ(saved["window"]["fullscreen"], false);
  EXPECT_FALSE(saved.contains("window.fullscreen")) << "the dotted spelling would win when read";
  EXPECT_EQ(saved["window"]["remembered"], (nlohmann::json{{"x", 10}, {"y", 20}, {"width", 300}, {"height", 500}}));

  { std::ofstream(file) << "{ not json"; }
  // Saving merges into what is already in the file. When that cannot be parsed there is nothing to
  // merge with, so the call reports failure and leaves the text as it was; writing anyway would
  // lose the player's settings.
  EXPECT_FALSE(platform::SaveWindowState(file, {{10, 20, 300, 500}, true}));
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  EXPECT_EQ(text.str(), "{ not json") << "the player's file is theirs to mend";
}

TEST(WindowSettings, ValuesOutOfRangeAreRefusedInOneLineAndTheShippedOnesStay) {
  zandrel_test::TempDir dir;
  const std::string file = dir.File("settings.json");
  {
    // Three values are out of range: a negative width, a zero minimum width and a height share
    // above 1. The negative x of the remembered place is valid.
    std::ofstream(file) << R"({"window": {"width": -540, "minWidth": 0, "maxScreenHeightShare": 2.5,)"
                           R"( "remembered": {"x": -20, "y": 30, "width": 400, "height": 700}}})";
  }
  // The bounds come from two lists, and both are needed in one load for the checks to cover the
  // whole file.
  std::vector<engine::SettingBound> bounds = platform::ScreenSizeSettingBounds();
  for (auto& b : platform::DesktopSettingBounds()) bounds.push_back(b);
  const std::vector<std::string> problems = engine::LoadAppSettings(file, bounds);
  // One message for each refused value; a bad value does not stop the rest of the file from being
  // read, as the remembered place below shows.
  EXPECT_EQ(problems.size(), 3u);
  for (const std::string& p : problems) EXPECT_EQ(p.find('\n'), std::string::npos) << p;
  const platform::DesktopOptions o = platform::DesktopOptionsFromSettings();
  EXPECT_EQ(o.width, platform::DesktopOptions::kDefaultWidth);
  EXPECT_EQ(o.minWidth, platform::DesktopOptions::kDefaultMinWidth);
  EXPECT_FLOAT_EQ(o.maxScreenHeightShare, platform::DesktopOptions::kDefaultMaxScreenHeightShare);
  ASSERT_TRUE(o.remembered.has_value()) << "a place left of the main screen is a place";
  EXPECT_EQ(*o.remembered, (WindowRect{-20, 30, 400, 700}));
  // The loaded settings are shared state, as DesktopOptionsFromSettings() takes no file. This last
  // load names a file that does not exist in the temporary folder, so none of the values above
  // come from it.
  engine::LoadAppSettings(dir.File("none.json"));
}

// The parser returns an error text, or nothing when the arguments are accepted. A value may follow
// an equals sign or come as the next argument, a switch refuses a value, and an empty value is an
// error rather than a zero.
TEST(AppOptions, LongOptionsTakeTheirValueAfterAnEqualsSign) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // "" when accepted
  };
  const Case cases[] = {
      {{"--headless", "--seed=5", "--data-dir=/x", "--size=300x400"}, ""},
      {{"--headless", "--seed", "5"}, ""},
      {{"--headless", "--script=commands.txt"}, ""},
      {{"--script", "commands.txt"}, "--script needs --headless"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--seed="}, "--seed needs a whole number"},
      {{"--version"}, ""},
  };
  for (const Case& c : cases) {
    // Fresh options for each case, so nothing parsed earlier can affect the next result.
    app::AppOptions o;
    const auto error = app::ParseAppOptions(c.args, o);
    EXPECT_EQ(error.value_or(""), c.error) << c.args.front();
  }
  app::AppOptions o;
  // The result is the optional error, so false means accepted.
  ASSERT_FALSE(app::ParseAppOptions({"--headless", "--seed=5", "--size=300x400", "--data-dir=/x"}, o));
  EXPECT_EQ(o.seed, 5u);
  EXPECT_EQ(o.width, 300);
  EXPECT_EQ(o.height, 400);
  EXPECT_EQ(o.dataDir, "/x");
  app::AppOptions v;
  ASSERT_FALSE(app::ParseAppOptions({"--version"}, v));
  EXPECT_TRUE(v.version);
}

// A key presses a button only where a tap would: not under a covering layer, not when the
// button is off; the key then goes on to the next component, and a key nobody takes goes to
// the host's fallback.
class KeyRoutingTest : public test::GameProcessTest {};

TEST_F(KeyRoutingTest, AKeyPressesOnlyAButtonATapWouldReach) {
  // An empty scene, so the nodes added below are the ones that can take a key.
  engine::E().scenes().Register("Keys", [](engine::Scene&) {});
  engine::E().scenes().LoadScene("Keys");
  Frames(1);
  engine::Node* root = engine::E().scenes().ActiveScene()->root();
  engine::Node* b = root->AddChild("Restart");
  b->SetSize({200.f, 100.f});
  int clicks = 0;
  b->AddComponent<engine::Button>()->AddOnClick([&] { ++clicks; });
  // The shortcut finds its button by node name, which has to match the name given to AddChild()
  // above.
  root->AddComponent<engine::KeyShortcuts>()->Add(KeyPress::Char('r'), "Restart", "Restart");
  std::vector<std::string> fallback;
  // Collects the keys that no component took, in order; the last check depends on that order.
  engine::E().input().SetUnhandledKeyHandler([&](const KeyPress& k) { fallback.push_back(engine::KeyLabel(k)); });

  // The shortcut was added for a small r and a capital R presses it too, so case does not matter.
  // The click is counted after a frame has run.
  engine::E().input().KeyDown(KeyPress::Char('R'));
  Frames(1);
  EXPECT_EQ(clicks, 1);

  // A layer that takes presses covers the button: the key passes it by.
  engine::Node* cover = root->AddChild("Cover");
  // Larger than the button and added after it, so it lies on top, and its own Button is what makes
  // it take the press.
  cover->SetSize({1000.f, 1000.f});
  cover->AddComponent<engine::Button>();
  engine::E().input().KeyDown(KeyPress::Char('r'));
  Frames(1);
  EXPECT_EQ(clicks, 1);
  // The frame that follows lets the removal take effect; otherwise the next press could fail
  // because of the cover and not because the button is off.
  cover->Destroy();
  Frames(1);

  b->GetComponent<engine::Button>()->SetInteractable(false);
  engine::E().input().KeyDown(KeyPress::Char('r'));
  engine::E().input().KeyDown(KeyPress::Of(Key::Escape));
  Frames(1);
  EXPECT_EQ(clicks, 1);
  // The first press is absent because the button took it. Escape has no shortcut here and goes
  // straight to the fallback.
  EXPECT_EQ(fallback, (std::vector<std::string>{"R", "R", "Esc"})) << "the covered press, then the disabled one";
}

}  // namespace

namespace {

// The local game service draws what a real SDK would on sign-in, so the first leaderboard tap
// (which only signs in) is not silent; later sign-ins show nothing.
class SignInNoticeTest : public test::GameProcessTest {};

TEST_F(SignInNoticeTest, TheFirstSignInShowsABriefNoticeOnce) {
  sdk::LocalGameServices services;
  bool done = false;
  services.SignIn([&](bool ok, const std::string&) { done = ok; });
  // Checked with no frame in between: the local service calls back before SignIn() returns.
  EXPECT_TRUE(done);
  engine::Node* notice = services.signInNotice();
  ASSERT_NE(notice, nullptr);
  auto* label = notice->FindChild("Label")->GetComponent<engine::Label>();
  EXPECT_EQ(label->text(), sdk::LocalGameServices::kSignInNoticeText);
  // Half a second is enough for the notice to reach full opacity.
  Run(0.5);
  EXPECT_FLOAT_EQ(notice->alpha(), 1.f);
  Run(sdk::LocalGameServices::kSignInNoticeSeconds + 0.5);
  Frames(1);
  // The service must give up its pointer once the node is gone, and the notice variable above may
  // not be used from here on.
  EXPECT_EQ(services.signInNotice(), nullptr) << "gone by itself";
  // A sign-in without a callback is accepted, and since the service is already signed in it brings
  // up no second notice.
  services.SignIn(nullptr);
  EXPECT_EQ(services.signInNotice(), nullptr) << "already signed in";
}

}  // namespace
