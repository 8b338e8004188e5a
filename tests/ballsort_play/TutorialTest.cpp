// The two scripted tutorial levels a fresh install meets first.
#include "tests/ballsort_play/BallSortFixture.h"

#include "engine/views/Label.h"
#include "services/AdsManager.h"

namespace {

class TutorialTest : public BallSortTest {
 protected:
  // The app as the entry point starts it: a fresh install lands in Ball Sort.
  void StartFreshInstall() {
    StartApp();
    ASSERT_TRUE(RunUntil([] { return Scene() == kScene; }, 2.0));
  }
  static bool Active(const char* name) {
    engine::Node* n = engine::E().Find(name);
    return n && n->ActiveInHierarchy();
  }
  static std::string Text(engine::Label* label) { return label ? label->text() : std::string("<none>"); }
};

TEST_F(TutorialTest, FreshInstallPlaysLevelOneByItsScriptThenLevelTwoWithoutEndScreen) {
  StartFreshInstall();
  ASSERT_EQ(State()["level"], 1);
  // No intro, no bars while the bottles appear.
  EXPECT_EQ(C()->views.levelStartText->text(), "");
  EXPECT_FALSE(C()->views.headerSection->active());
  EXPECT_FALSE(C()->views.bottomSection->active());
  WaitPlayable();

  EXPECT_TRUE(C()->views.guidePanel->ActiveInHierarchy());
  EXPECT_EQ(Text(C()->views.guideTitle), GameBallSortController::GUIDE_TITLE_1);
  EXPECT_EQ(Text(C()->views.guideDesc), GameBallSortController::GUIDE_DESC_1);
  // The hand points at bottle 1 from below right.
  ASSERT_EQ(C()->cursorStep(), GameBallSortController::CURSOR_STEP_SOURCE);
  const engine::Vec2 hand = C()->views.guideCursor->WorldPosition();
  const engine::Vec2 b1 = Bottle(1)->node()->WorldPosition();
  EXPECT_NEAR(hand.x, b1.x + GameBallSortController::CURSOR_OFFSET_X, 0.5f);
  EXPECT_NEAR(hand.y, b1.y + GameBallSortController::CURSOR_OFFSET_Y, 0.5f);

  const nlohmann::json start = State()["bottles"];
  // Bottle 0 first: nothing, and nothing either for the empty bottles.
  TapBottle(0);
  TapBottle(2);
  EXPECT_EQ(State()["selected"], -1);
  EXPECT_EQ(State()["bottles"], start);

  TapBottle(1);
  EXPECT_EQ(State()["selected"], 1);
  EXPECT_EQ(C()->cursorStep(), GameBallSortController::CURSOR_STEP_TARGET);
  TapBottle(3);  // not the bottle the hand shows
  EXPECT_EQ(State()["selected"], 1);

  TapBottle(0);
  // The ball counts for bottle 0 at once; the scripted move leaves no undo entry.
  EXPECT_EQ(State()["bottles"][0], nlohmann::json({1, 1, 1, 1}));
  EXPECT_EQ(State()["bottles"][1], nlohmann::json::array());
  EXPECT_EQ(State()["history"], 0);
  EXPECT_EQ(C()->cursorStep(), GameBallSortController::CURSOR_STEP_NONE);
  // Further touches while the ball flies never put a fifth ball into bottle 0.
  TapBottle(1);
  TapBottle(0);
  TapBottle(0);
  EXPECT_EQ(State()["bottles"][0].size(), 4u);

  ASSERT_TRUE(RunUntil([] { return State()["levelComplete"] == true; }, 3.0));
  const double solvedAt = Now();
  EXPECT_FALSE(C()->views.guidePanel->active());
  ASSERT_TRUE(RunUntil([] { return State()["level"] == 2; }, 5.0));
  EXPECT_NEAR(Now() - solvedAt, 2.5, 0.1);

  // Level 1 pays nothing and shows no end screen; level 2 begins at once, without bars.
  EXPECT_EQ(State()["coins"], 300);
  EXPECT_FALSE(Active("NextLevel"));
  EXPECT_EQ(DataBallUtils::currentLevel, 2);
  EXPECT_FALSE(C()->views.headerSection->active());
  EXPECT_EQ(C()->views.levelStartText->text(), "");
  WaitPlayable();
  EXPECT_EQ(Text(C()->views.guideTitle), GameBallSortController::GUIDE_TITLE_2);
  EXPECT_EQ(Text(C()->views.guideDesc), GameBallSortController::GUIDE_DESC_2);
  EXPECT_FALSE(C()->views.guideCursor->ActiveInHierarchy());
}

TEST_F(TutorialTest, LevelTwoUsesTheNormalRuleAndCompletingItLeavesTheTutorial) {
  OpenBallSort(1);
  ASSERT_EQ(State()["level"], 2);
  WaitPlayable();
  // 1,1,2,2 | 2,2,1,1 | empty | empty: a 1 cannot go onto a 2, the selection moves instead.
  TapBottle(1);
  TapBottle(0);
  EXPECT_EQ(State()["selected"], 0);
  EXPECT_EQ(State()["history"], 0);
  TapBottle(0);
  EXPECT_EQ(State()["selected"], -1);

  SolveCurrentLevel();
  ASSERT_TRUE(RunUntil([] { return State()["levelComplete"] == true; }, 2.0));
  EXPECT_EQ(DataBallUtils::currentLevel, 3);
  EXPECT_TRUE(DataBallUtils::IsGuideComplete());
  EXPECT_FALSE(C()->views.guidePanel->active());
}

TEST_F(TutorialTest, ReplayingLevelOneFromTheListMeetsTheSameScript) {
  SceneController::START_ARGS.level = 1;
  OpenBallSort(40);
  ASSERT_EQ(State()["level"], 1);
  EXPECT_EQ(SceneController::START_ARGS.level, 0);
  WaitPlayable();
  TapBottle(0);
  EXPECT_EQ(State()["selected"], -1);
  TapBottle(1);
  TapBottle(0);
  ASSERT_TRUE(RunUntil([] { return State()["levelComplete"] == true; }, 3.0));
  // Back to the player's own level, which the replay did not change.
  ASSERT_TRUE(RunUntil([] { return State()["level"] == 41; }, 5.0));
  EXPECT_EQ(DataBallUtils::maxCompleteLevel, 40);
}

}  // namespace
