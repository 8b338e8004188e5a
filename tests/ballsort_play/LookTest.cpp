// The looks of the board (night and day, colour-blind numbers, themes by level), the return to
// the app, and the rewarded outcomes the controller applies.
#include "tests/ballsort_play/BallSortFixture.h"

#include "ballsort/ThemeConfig.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "profile/Utils.h"

namespace {

// Drives the controller's handlers directly and reads the result from the views, the saved
// settings and the state JSON. Opening with n completed levels puts level n + 1 on screen, so 4
// means level 5. Waiting until the level is playable separates the set-up phase, when requests are
// refused, from normal play. Changes that take time are given virtual seconds to run before they
// are checked.
class LookTest : public BallSortTest {};

// The same bottle and ball pointers are read before and after each switch, so the look has to
// change in place, without rebuilding the board.
TEST_F(LookTest, NightAndDayGlassShadowsAndBackground) {
  OpenBallSort(4);
  WaitPlayable();
  BottleSc* b = Bottle(0);
  BallSc* ball = b->GetTopBall();
  ASSERT_NE(ball, nullptr);
  // Night is the default: light glass, no ball shadows, the day background transparent.
  EXPECT_EQ(b->bottle->color(), Utils::Hex2RgbColor(BottleSc::GLASS_COLOR_NIGHT, 1.f));
  EXPECT_FALSE(ball->shadowImage->node()->active());
  EXPECT_FLOAT_EQ(C()->views.backgroundWhite->alpha(), 0.f);

  C()->OnClickDayMode();
  EXPECT_FALSE(DataBallUtils::darkMode);
  // The default of -1 tells a missing key from a stored 0, so this proves the choice was saved.
  EXPECT_EQ(store_.GetInt(DataBallUtils::KEY_DARK_MODE, -1), 0);
  EXPECT_EQ(b->bottle->color(), Utils::Hex2RgbColor(BottleSc::GLASS_COLOR_DAY, 1.f));
  EXPECT_TRUE(ball->shadowImage->node()->active());
  // Glass and ball shadows change at once, but the background fades, so its alpha is read just
  // past the end of the fade.
  Run(GameBallSortController::DARK_MODE_DURATION + 0.05);
  EXPECT_FLOAT_EQ(C()->views.backgroundWhite->alpha(), 1.f);
  EXPECT_EQ(C()->views.textLevel->color(), Utils::Hex2RgbColor(GameBallSortController::DAY_TEXT_COLOR, 1.f));

  C()->OnClickDarkMode();
  Run(GameBallSortController::DARK_MODE_DURATION + 0.05);
  EXPECT_FLOAT_EQ(C()->views.backgroundWhite->alpha(), 0.f);
  EXPECT_EQ(C()->views.textLevel->color(), engine::Color::White());
  EXPECT_FALSE(ball->shadowImage->node()->active());
}

TEST_F(LookTest, ColourBlindNumbersAndThemesByLevel) {
  OpenBallSort(10);  // level 11: automatic theme (11 - 1) mod 8 + 1 = 3
  WaitPlayable();
  BallSc* ball = Bottle(0)->GetTopBall();
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->ballImage->sprite(), "Images/game_zandrel/theme/3/" + std::to_string(ball->colorType));
  EXPECT_EQ(ball->shadowImage->sprite(), "Images/game_zandrel/theme/3/shadow");
  EXPECT_FALSE(ball->numberText->node()->active());

  DataBallUtils::ChangeBallTo(6);
  DataBallUtils::SetColorBlindMode(true);
  // The balls already on the board take the new theme and numbers through these two refresh calls,
  // made after the settings change.
  C()->UpdateBallTheme();
  C()->UpdateColorBlindMode();
  EXPECT_EQ(ball->ballImage->sprite(), "Images/game_zandrel/theme/6/" + std::to_string(ball->colorType));
  EXPECT_TRUE(ball->numberText->node()->active());
  EXPECT_EQ(ball->numberText->text(), std::to_string(ball->colorType));

  // With 0 as the first argument the theme follows the level and wraps after eight: level 8 gives
  // 7 mod 8 + 1 = 8, level 9 gives 8 mod 8 + 1 = 1.
  EXPECT_EQ(ThemeConfig::BallThemeForLevel(0, 1), 1);
  EXPECT_EQ(ThemeConfig::BallThemeForLevel(0, 8), 8);
  EXPECT_EQ(ThemeConfig::BallThemeForLevel(0, 9), 1);
  EXPECT_EQ(ThemeConfig::GetBallColorHex(1, 14), 0x414141u);
  EXPECT_EQ(ThemeConfig::GetBallColorHex(1, 15), ThemeConfig::FALLBACK_BALL_COLOR);
}

TEST_F(LookTest, ReturningToTheAppOpensTheOptionsOnlyWhileTheGateIsOpen) {
  int opened = 0;
  // Must run after the scene is opened, because C() finds the controller through the active scene.
  const auto useTemplate = [&opened] {
    C()->optionsDialogTemplate = [&opened](engine::Node* layer, GameBallSortController&) {
      ++opened;
      return layer->AddChild("Dialog");
    };
  };
  // The frame after the post lets the event be handled before the counter is read.
  const auto resume = [] {
    engine::E().events().Post(engine::AppEvent::Resume);
    Frames(1);
  };

  OpenBallSort(4);
  useTemplate();
  resume();  // the level is still being set up
  EXPECT_EQ(opened, 0);
  WaitPlayable();
  resume();
  EXPECT_EQ(opened, 1);
  EXPECT_NE(C()->views.dialogLayer->FindChild(GameBallSortController::OPTION_DIALOG_NAME), nullptr);
  resume();  // a dialog is open
  EXPECT_EQ(opened, 1);
}

TEST_F(LookTest, NoOptionsOnTheTutorialLevels) {
  int opened = 0;
  OpenBallSort(1);
  C()->optionsDialogTemplate = [&opened](engine::Node* layer, GameBallSortController&) {
    ++opened;
    return layer->AddChild("Dialog");
  };
  // Being playable rules out set-up as the reason that neither the button nor the resume opens
  // anything on level 2.
  WaitPlayable();
  C()->OnClickOptions();
  engine::E().events().Post(engine::AppEvent::Resume);
  Frames(1);
  EXPECT_EQ(opened, 0);
}

TEST_F(LookTest, RewardedOutcomesAreAppliedWhenTheVideoCloses) {
  OpenBallSort(4);
  WaitPlayable();
  // Read before the reward, so the checks hold whatever number of bottles the level has.
  const int own = State()["bottleCount"];
  // Sets the pending reward and reports the close by hand, so no ad has to run.
  C()->rvRewardType = RVRewardType::ADD_BOTTLE;
  C()->OnAdClosed();
  EXPECT_FALSE(C()->CanOperate());
  ASSERT_TRUE(RunUntil([] { return !State()["givingReward"].get<bool>(); }, 2.0));
  EXPECT_EQ(State()["bottleCount"], own + 1);
  EXPECT_EQ(State()["bottles"].size(), static_cast<size_t>(own + 1));
  EXPECT_EQ(DataBallUtils::GetExtraBottle(5), 1);
  EXPECT_FALSE(C()->CanAddBottle());
  // A restart of the level keeps the bought bottle.
  C()->RestartLevel(5);
  EXPECT_EQ(State()["bottleCount"], own + 1);

  // The restart sets the level up again, so the next reward waits for that to end.
  WaitPlayable();
  C()->rvRewardType = RVRewardType::SKIP_LEVEL;
  C()->OnAdClosed();
  ASSERT_TRUE(RunUntil([] { return State()["level"] == 6; }, 2.0));
  EXPECT_EQ(DataBallUtils::maxCompleteLevel, 5);
  EXPECT_EQ(UserData::coinAmount, 300) << "a skip pays no coins";
}

}  // namespace
