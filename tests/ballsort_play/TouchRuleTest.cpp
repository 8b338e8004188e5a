// The touch rule of the levels from 2 on, and when a level counts as solved.
#include "tests/ballsort_play/BallSortFixture.h"

#include "services/CommonUtils.h"

namespace {

class TouchRuleTest : public BallSortTest {};

// Bottles: 0 complete (1,1,1,1) | 1 full, mixed (2,3,2,3) | 2 (1,2) | 3 (3) | 4 empty.
constexpr const char* kBoard = "0,4,5;1,1,1,1,2,3,2,3,1,2,-1,-1,3,-1,-1,-1";

struct TouchStep {
  int touch;
  int selectedAfter;
  size_t historyAfter;
  const char* why;
};

TEST_F(TouchRuleTest, SelectionSwitchesAndRefusedMoves) {
  PlayCustomLevel(kBoard);
  const TouchStep steps[] = {
      {0, -1, 0, "a complete bottle cannot be selected"},
      {4, -1, 0, "an empty bottle cannot be selected"},
      {2, 2, 0, "a bottle with balls is selected"},
      {2, -1, 0, "touching the selection again drops it"},
      {2, 2, 0, "selected again"},
      {3, 3, 0, "a bottle that refuses the colour takes the selection"},
      {0, 3, 0, "a complete bottle is ignored while one is selected"},
      {1, 1, 0, "a full bottle that is not complete takes the selection"},
      {3, -1, 1, "the 3 on top of bottle 1 goes onto the 3 of bottle 3"},
      {2, 2, 1, "bottle 2 selected"},
      {4, -1, 2, "an empty bottle accepts any colour"},
  };
  for (const TouchStep& s : steps) {
    TapBottle(s.touch);
    EXPECT_EQ(State()["selected"], s.selectedAfter) << s.why;
    EXPECT_EQ(State()["history"], s.historyAfter) << s.why;
  }
  // The moved balls count at their new bottles at once, still in flight.
  EXPECT_TRUE(C()->HasMovingBalls());
  const nlohmann::json expected = {{1, 1, 1, 1}, {2, 3, 2}, {1}, {3, 3}, {2}};
  EXPECT_EQ(State()["bottles"], expected);
  WaitNoFlight();
  EXPECT_EQ(State()["bottles"], expected);
  EXPECT_FALSE(State()["levelComplete"]);
}

TEST_F(TouchRuleTest, MovesChainWhileBallsFlyAndABottleWithABallFlyingInIsNotLifted) {
  // 0 (1,1) | 1 (1) | 2 (2) | 3 empty
  PlayCustomLevel("0,4,4;1,1,-1,-1,1,-1,-1,-1,2");
  TapBottle(1);
  TapBottle(0);  // the 1 of bottle 1 flies onto bottle 0
  ASSERT_TRUE(Bottle(0)->HasBallMovingIn());
  TapBottle(0);  // its top ball is still flying in: ignored
  EXPECT_EQ(State()["selected"], -1);
  TapBottle(2);
  TapBottle(0);  // refuses the 2, but cannot lift its flying ball either
  EXPECT_EQ(State()["selected"], 2);
  TapBottle(3);  // the 2 goes on to the empty bottle while the first ball still flies
  EXPECT_EQ(State()["history"], 2);
  EXPECT_EQ(State()["bottles"], nlohmann::json({{1, 1, 1}, nlohmann::json::array(), nlohmann::json::array(), {2}}));
  WaitNoFlight();
  EXPECT_EQ(Bottle(0)->GetBallByPosition(2)->posInBottle, 2);
}

TEST_F(TouchRuleTest, ALevelIsSolvedOnlyWhenEveryBottleIsEmptyOrComplete) {
  // 0 (1,1,1) | 1 (2,2,2) | 2 (1) | 3 (2)
  PlayCustomLevel("0,4,4;1,1,1,-1,2,2,2,-1,1,-1,-1,-1,2");
  engine::EventLog::Clear();
  PlayMove(2, 0);
  EXPECT_TRUE(Bottle(0)->IsBottleComplete());
  EXPECT_FALSE(State()["levelComplete"]) << "bottle 1 is not complete yet";
  EXPECT_EQ(CountEvents(engine::EventLog::Drain(), "vibrations", CommonUtils::VIBRATE_MEDIUM_MS), 1);
  PlayMove(3, 1);
  EXPECT_TRUE(State()["levelComplete"]);
  EXPECT_EQ(DataBallUtils::maxCompleteLevel, 5);
  // The gate is shut on the solved level.
  TapBottle(0);
  EXPECT_EQ(State()["selected"], -1);
}

TEST_F(TouchRuleTest, InputGateKeepsTouchesOutWhileTheLevelIsSetUp) {
  OpenBallSort(4);
  ASSERT_TRUE(RunUntil([] { return State()["bottles"].size() == 5u; }, 3.0));
  ASSERT_TRUE(State()["initingLevel"]);
  C()->OnTouchBottle(Bottle(0));
  EXPECT_EQ(State()["selected"], -1);
  WaitPlayable();
  C()->OnTouchBottle(Bottle(0));
  EXPECT_EQ(State()["selected"], 0);
}

}  // namespace
