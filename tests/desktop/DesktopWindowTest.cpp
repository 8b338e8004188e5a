// The game in a real window (under xvfb-run in the test run): SDL key, wheel and window events
// go through the desktop host as a player's would, on the virtual clock.
#include <SDL.h>

#include <memory>

#include "ballsort/BallSortBars.h"
#include "ballsort/BallSortKeys.h"
#include "engine/views/Button.h"
#include "engine/views/Label.h"
#include "engine/views/ScrollView.h"
#include "platform/desktop/DesktopHost.h"
#include "shell/AppKeys.h"
#include "tests/ballsort_play/BallSortFixture.h"

namespace {

// One display connection for the whole run: an X server resets itself when its last client
// leaves, and a window opened during that reset would find no display.
class DisplayForTheRun : public ::testing::Environment {
 public:
  // SDL counts the inits of each subsystem, so a host that starts and quits video in between only
  // moves the count, and the connection stays up until TearDown.
  void SetUp() override { SDL_InitSubSystem(SDL_INIT_VIDEO); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};
// Registered while statics are initialised, ahead of the first test. GoogleTest owns the object
// and deletes it; the variable exists only to make the call happen.
[[maybe_unused]] ::testing::Environment* const kDisplay = ::testing::AddGlobalTestEnvironment(new DisplayForTheRun);

class DesktopWindowTest : public BallSortTest {
 protected:
  // Runs after the base fixture is ready. A failed ASSERT here makes GoogleTest skip the test body
  // but still call TearDown, so the tests may take host_ as set while TearDown may not.
  void SetUp() override {
    BallSortTest::SetUp();
    platform::DesktopOptions options;
    options.vsync = false;
    options.silent = true;
    std::string error;
    host_ = platform::DesktopHost::Create(options, &error);
    ASSERT_NE(host_, nullptr) << error;
    // The window brought the real clock; these tests run on the virtual one.
    auto clock = std::make_unique<engine::VirtualClock>(kStart);
    // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. The
    // engine owns the clock from then on, and the fixture keeps moving it through clock_.
    clock_ = clock.get();
    engine::E().SetClock(std::move(clock));
    platform::DesktopHost* h = host_.get();
    // Carries the engine's quit request over to the host, where the tests read it back with
    // quitRequested().
    engine::E().events().Subscribe(nullptr, engine::AppEvent::QuitRequest, [h] { h->RequestQuit(); });
    AppKeys::Install();
  }
  // A normal level with the lifecycle object that hears the back key.
  void OpenLevelWithLifecycle() {
    OpenBallSort(4);
    WaitPlayable();
    engine::E().scenes().ActiveScene()->root()->AddChild(GlobalManager::NODE_NAME)->AddComponent<GlobalManager>();
    Frames(1);
  }
  void TearDown() override {
    BallSortTest::TearDown();  // the scene goes before the renderer its images live in
    // Also right when no window could be opened: resetting an empty pointer does nothing.
    host_.reset();
  }

  // Sends one press through SDL's own queue and steps the host once, so the press has been through
  // the loop when this returns. No key-up follows, and fields not set here stay zero.
  // SDL_PushEvent copies the event, so the local one may go.
  void Key(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(host_->window());
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    host_->Step(1);
  }
  // The key of a bottle of the level, by its index, as the player reads it on screen.
  static SDL_Keycode KeyOfBottle(int index) {
    // The place in this order is the slot, and KeyForSlot turns the slot into a key. The order is
    // asked for again on each call, so it fits the bottles as they are now.
    const std::vector<BottleSc*> order = BallSortKeys::KeyOrder(C()->Bottles());
    for (size_t slot = 0; slot < order.size(); ++slot)
      if (order[slot] == Bottle(index)) return static_cast<SDL_Keycode>(BallSortKeys::KeyForSlot(static_cast<int>(slot)));
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded and the
    // caller goes on with a key that names no bottle.
    ADD_FAILURE() << "bottle " << index << " has no key";
    return SDLK_UNKNOWN;
  }
  static std::vector<std::string> Toasts() {
    // Being const, the log cannot gain a missing entry through [], so it must carry a "toasts"
    // list even when nothing was shown.
    const nlohmann::json log = engine::EventLog::Drain();  // held: the loop walks into it
    return log["toasts"].get<std::vector<std::string>>();
  }
  // A node that does not exist counts as not shown, the same as one that is inactive.
  static bool Shown(const char* name) {
    engine::Node* n = engine::E().FindTopmost(name);
    return n && n->ActiveInHierarchy();
  }

  std::unique_ptr<platform::DesktopHost> host_;
};

TEST_F(DesktopWindowTest, EscapeIsTheBackKeyTwiceQuitsWithZeroAndInADialogItCloses) {
  OpenLevelWithLifecycle();

  // A dialog with a close button: Escape closes it, and is no back press.
  TapNode(BallSortBars::OPTIONS_NAME);
  Run(1.0);
  ASSERT_TRUE(Shown(GameBallSortController::OPTION_DIALOG_NAME));
  // Drops what opening the dialog logged, so that the toast check below speaks for the Escape
  // alone.
  engine::EventLog::Clear();
  Key(SDLK_ESCAPE);
  Run(1.0);
  EXPECT_FALSE(Shown(GameBallSortController::OPTION_DIALOG_NAME));
  EXPECT_TRUE(Toasts().empty());
  // With the dialog gone the same key is a back press: the first one only shows the hint and must
  // not quit yet.
  Key(SDLK_ESCAPE);
  EXPECT_EQ(Toasts(), std::vector<std::string>{GlobalManager::EXIT_HINT_TEXT});
  EXPECT_FALSE(host_->quitRequested());
  Run(0.5);
  // Backspace instead of a second Escape shows that both keys count towards the same pair of
  // presses.
  Key(SDLK_BACKSPACE);  // half a second later: the second press
  host_->Step(1);
  EXPECT_TRUE(host_->quitRequested());
  // The quit is already requested, so Run() has to come back by itself, with 0 as its exit code.
  EXPECT_EQ(host_->Run(), 0);
}

TEST_F(DesktopWindowTest, CtrlZUndoesABallSortMoveForItsPriceOnlyWhereTheButtonIsReachable) {
  // Stored before the level opens, so the player comes in with enough to pay for an undo.
  store_.SetInt(UserData::KEY_COIN, 100);
  OpenBallSort(2);
  WaitPlayable();
  const auto solution = SortLevelConfig::GetLevelSolution(C()->CurrentLevel());
  ASSERT_TRUE(solution.ok());
  // A copy from before the move, to compare with the bottles after the undo.
  const nlohmann::json start = State()["bottles"];
  PlayMove(solution->front().sourceIndex, solution->front().destIndex);

  // Covered by a dialog, the undo button takes no key.
  TapNode(BallSortBars::OPTIONS_NAME);
  Run(1.0);
  Key(SDLK_z, KMOD_LCTRL);
  Run(0.5);
  EXPECT_EQ(State()["coins"], 100);
  // Closes the dialog, which makes the undo button reachable for the next press.
  Key(SDLK_ESCAPE);
  Run(1.0);

  Key(SDLK_z, KMOD_LCTRL);
  WaitNoFlight();
  EXPECT_EQ(State()["coins"], 100 - UtilsBall::UNDO_PRICE);
  EXPECT_EQ(State()["history"], 0);
  EXPECT_EQ(State()["bottles"], start);
  Key(SDLK_z);  // without Ctrl it is no undo
  EXPECT_EQ(State()["coins"], 100 - UtilsBall::UNDO_PRICE);
}

TEST_F(DesktopWindowTest, ALevelIsSolvedWithTheNumberKeysAlone) {
  OpenBallSort(4);
  WaitPlayable();
  const int level = C()->CurrentLevel();
  const auto solution = SortLevelConfig::GetLevelSolution(level);
  ASSERT_TRUE(solution.ok());
  // Each move takes two keys, source then destination, and the balls must land before the next
  // pair is pressed.
  for (const MoveDef& m : *solution) {
    Key(KeyOfBottle(m.sourceIndex));
    Key(KeyOfBottle(m.destIndex));
    WaitNoFlight();
    // A fatal failure inside a helper returns only from that helper; without this check the loop
    // would play on.
    if (HasFatalFailure()) return;
  }
  Run(1.0);
  EXPECT_EQ(store_.GetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, 0), level);
}

TEST_F(DesktopWindowTest, ArrowsWalkAFocusRingAndEnterPicksItsBottle) {
  OpenBallSort(4);
  WaitPlayable();
  const auto solution = SortLevelConfig::GetLevelSolution(C()->CurrentLevel());
  ASSERT_TRUE(solution.ok());
  auto* keys = C()->node()->GetComponent<BallSortKeys>();
  ASSERT_NE(keys, nullptr);
  EXPECT_FALSE(Shown(BallSortKeys::FOCUS_NAME)) << "no ring before the first arrow";
  // Walks to the right only. A negative focusSlot() means no ring yet. If the ring is on slot 3
  // and the bottle sits in slot 1, the presses go past the last slot and round to 1, so the loop
  // ends only because the ring wraps.
  const auto walkTo = [&](int index) {
    const std::vector<BottleSc*> order = BallSortKeys::KeyOrder(C()->Bottles());
    if (keys->focusSlot() < 0) Key(SDLK_RIGHT);  // shows the ring on the first bottle
    while (order[static_cast<size_t>(keys->focusSlot())] != Bottle(index)) Key(SDLK_RIGHT);
  };
  const MoveDef m = solution->front();
  walkTo(m.sourceIndex);
  EXPECT_TRUE(Shown(BallSortKeys::FOCUS_NAME));
  Key(SDLK_RETURN);
  walkTo(m.destIndex);
  // The source was picked with Enter and the destination is picked with Space, so one finished
  // move shows that both keys pick.
  Key(SDLK_SPACE);
  WaitNoFlight();
  EXPECT_EQ(State()["history"], 1);
}

TEST_F(DesktopWindowTest, F11FillsTheScreenAndAgainRestoresTheWindow) {
  OpenBallSort(4);
  WaitPlayable();
  const platform::WindowRect before = host_->windowRect();
  Key(SDLK_F11);
  // A window manager may answer a change of size some frames later, hence several steps before the
  // size is read.
  host_->Step(10);
  EXPECT_TRUE(host_->fullscreen());
  SDL_Rect display{};
  SDL_GetDisplayBounds(0, &display);
  EXPECT_EQ(host_->windowRect().w, display.w);
  EXPECT_EQ(host_->windowRect().h, display.h);
  EXPECT_EQ(host_->screenHeight(), display.h) << "the game draws at the full screen's size";
  Key(SDLK_F11);
  host_->Step(10);
  EXPECT_FALSE(host_->fullscreen());
  EXPECT_EQ(host_->windowRect().w, before.w);
  EXPECT_EQ(host_->windowRect().h, before.h);
}

TEST_F(DesktopWindowTest, TheFirstWindowFitsTheScreenHasAMinimumAndARememberedOneComesBack) {
  SDL_Rect usable{};
  SDL_GetDisplayUsableBounds(0, &usable);
  const platform::WindowRect first = host_->windowRect();
  // The extra 1 leaves room for rounding to whole pixels, as does the tolerance on the aspect
  // ratio below.
  EXPECT_LE(first.h, usable.h * platform::DesktopOptions::kDefaultMaxScreenHeightShare + 1);
  EXPECT_GE(first.x, usable.x);
  EXPECT_GE(first.y, usable.y);
  EXPECT_NEAR(static_cast<float>(first.w) / static_cast<float>(first.h),
              static_cast<float>(platform::DesktopOptions::kDefaultWidth) / platform::DesktopOptions::kDefaultHeight, 0.01f);
  int minW = 0, minH = 0;
  SDL_GetWindowMinimumSize(host_->window(), &minW, &minH);
  EXPECT_EQ(minW, platform::DesktopOptions::kDefaultMinWidth);
  EXPECT_EQ(minH, platform::DesktopOptions::kDefaultMinHeight);
  host_.reset();

  // The next run opens where the last one was; one that no longer fits the screen does not.
  platform::DesktopOptions options;
  options.vsync = false;
  options.silent = true;
  // Set off from the corner by different amounts in x and y, so that swapped or ignored
  // coordinates would show.
  options.remembered = platform::WindowRect{usable.x + 10, usable.y + 20, 400, 600};
  host_ = platform::DesktopHost::Create(options);
  ASSERT_NE(host_, nullptr);
  host_->Step(2);
  EXPECT_EQ(host_->windowRect(), *options.remembered);
  host_.reset();
  // Starts 100 short of the right edge but is 400 wide, so 300 would hang off: on a usable width
  // of 1280 it would reach from 1180 to 1580.
  options.remembered = platform::WindowRect{usable.x + usable.w - 100, usable.y, 400, 600};
  host_ = platform::DesktopHost::Create(options);
  ASSERT_NE(host_, nullptr);
  // The outer parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_TRUE((platform::WindowRect{usable.x, usable.y, usable.w, usable.h}).Contains(host_->windowRect()))
      << "never partly off screen";
}

TEST_F(DesktopWindowTest, TheWheelScrollsTheLevelList) {
  OpenBallSort(40);
  WaitPlayable();
  TapNode(BallSortBars::LEVELS_NAME);
  Run(1.0);
  engine::Node* dialog = engine::E().FindTopmost(GameBallSortController::LEVEL_DIALOG_NAME);
  ASSERT_NE(dialog, nullptr);
  auto* list = dialog->GetComponentInChildren<engine::ScrollView>();
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->ScrollRange(), 0.f);
  // Starts at the end that this wheel turn moves away from, so there is room to scroll.
  list->SetNormalizedPosition(1.f);

  // The pointer over the list, in window points.
  const engine::Vec2 centre = list->node()->WorldRect().center;
  const engine::Vec2 px = engine::E().canvas().DesignToScreen(centre);
  int w = 0, h = 0;
  SDL_GetWindowSize(host_->window(), &w, &h);
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = SDL_GetWindowID(host_->window());
  // Negative is a turn towards the player. A pushed event is not filled in by SDL, so the whole
  // and the precise amount are both set here.
  e.wheel.y = -2;
  e.wheel.preciseY = -2.f;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  // DesignToScreen gives drawn pixels, while SDL reports the mouse in window points. In a window
  // 400 points wide drawn at 800 pixels, pixel 300 becomes point 150.
  e.wheel.mouseX = static_cast<int>(px.x * static_cast<float>(w) / static_cast<float>(host_->screenWidth()));
  e.wheel.mouseY = static_cast<int>(px.y * static_cast<float>(h) / static_cast<float>(host_->screenHeight()));
  SDL_PushEvent(&e);
  host_->Step(1);
  // The position is a share of the scroll range, so two notches take off two steps divided by that
  // range. With a step of 60 and a range of 1200 it would go from 1 to 0.9; a short list stops at
  // 0.
  const float expected = 1.f - 2.f * engine::ScrollView::kWheelStep / list->ScrollRange();
  EXPECT_NEAR(list->normalizedPosition(), std::max(0.f, expected), 1e-3f);
}

// Appends the text of the node's own label first, then those of its children, depth first. The
// node must not be null.
void CollectTexts(engine::Node* node, std::vector<std::string>& out) {
  if (auto* label = node->GetComponent<engine::Label>()) out.push_back(label->text());
  for (const auto& child : node->children()) CollectTexts(child.get(), out);
}

TEST_F(DesktopWindowTest, F1ShowsTheKeysOfTheScreenAndEscapeHidesThem) {
  OpenLevelWithLifecycle();
  Key(SDLK_F1);
  engine::Node* help = engine::E().FindTopmost(AppKeys::HELP_NAME);
  ASSERT_NE(help, nullptr);
  std::vector<std::string> keys;
  CollectTexts(help, keys);
  // Each of these must be the whole text of some label; a longer text that merely contains it does
  // not count.
  for (const char* expected : {BallSortKeys::PICK_KEYS, "Ctrl+Z", "R", "H", AppKeys::FULLSCREEN_KEYS})
    EXPECT_NE(std::find(keys.begin(), keys.end(), expected), keys.end()) << expected;
  Key(SDLK_ESCAPE);
  // One more step gives the help time to leave the tree before it is searched for.
  host_->Step(1);
  EXPECT_EQ(engine::E().FindTopmost(AppKeys::HELP_NAME), nullptr);
  EXPECT_FALSE(host_->quitRequested());
}

}  // namespace
