// Undo for coins: the price, the watch-video offer when the coins are short, the selection that
// an undo drops, the cap of a bottle it empties again, and the flight gate.
#include "tests/ballsort_aids/AidsFixture.h"

namespace {

// Sets a coin balance, plays real moves and takes them back, comparing the board with a copy saved
// earlier. An undo changes the coins, the history and the logical board at once, while the ball is
// still flying back, so several checks run both before and after WaitNoFlight.
class UndoTest : public AidsTest {
 protected:
  // Level 3 with this balance.
  void OpenWithCoins(int coins) {
    // The balance must be in the store before the level opens, as the level starts with it.
    store_.SetInt(UserData::KEY_COIN, coins);
    OpenBallSort(2);
    WaitPlayable();
  }
};

TEST_F(UndoTest, NineteenCoinsOpenTheVideoOfferAndChangeNothing) {
  OpenWithCoins(UtilsBall::UNDO_PRICE - 1);
  PlayMoves(Solution(1));
  const Board after = State()["bottles"];
  // The button depends on there being a move to undo, not on the coins: it stays enabled one coin
  // short, and the tap leads to the offer.
  ASSERT_TRUE(ButtonNamed(BallSortBars::UNDO_NAME)->interactable());

  engine::EventLog::Clear();
  TapNode(BallSortBars::UNDO_NAME);
  const nlohmann::json log = engine::EventLog::Drain();
  EXPECT_EQ(CountSound(log, AudioManager::CLIP_DIALOG_OPEN), 1);
  EXPECT_EQ(CountSound(log, AudioManager::CLIP_CLICK), 0);
  EXPECT_EQ(Dialogs(), std::vector<std::string>{"DialogWatchAd"});
  // Gives a late charge or a ball flight time to show up before the state is compared.
  Run(1.0);
  EXPECT_EQ(State()["coins"], UtilsBall::UNDO_PRICE - 1);
  EXPECT_EQ(State()["history"], 1);
  EXPECT_EQ(State()["bottles"], after);
  EXPECT_FALSE(C()->HasMovingBalls());
}

TEST_F(UndoTest, TwentyCoinsFlyTheBallBackAndLeaveZero) {
  OpenWithCoins(UtilsBall::UNDO_PRICE);
  const Board start = State()["bottles"];
  const MoveDef move = Solution(1).front();
  EXPECT_FALSE(ButtonNamed(BallSortBars::UNDO_NAME)->interactable()) << "nothing to undo yet";

  TapBottle(move.sourceIndex);
  TapBottle(move.destIndex);
  ASSERT_TRUE(C()->HasMovingBalls());
  C()->OnClickUndo();  // a ball in flight: ignored
  // Had the undo been accepted in flight, the balance would already be 0.
  EXPECT_EQ(State()["coins"], UtilsBall::UNDO_PRICE);
  WaitNoFlight();

  engine::EventLog::Clear();
  TapNode(BallSortBars::UNDO_NAME);
  EXPECT_EQ(CountSound(engine::EventLog::Drain(), AudioManager::CLIP_CLICK), 1);
  EXPECT_EQ(State()["coins"], 0);
  EXPECT_EQ(State()["history"], 0);
  EXPECT_EQ(State()["bottles"], start) << "the ball counts for its source again at once";
  EXPECT_TRUE(Bottle(move.sourceIndex)->HasBallMovingIn()) << "and flies back";
  WaitNoFlight();
  EXPECT_EQ(State()["bottles"], start);
  EXPECT_EQ(C()->views.coinItem->coinAmountText->text(), "0");
  EXPECT_FALSE(ButtonNamed(BallSortBars::UNDO_NAME)->interactable());
  EXPECT_FLOAT_EQ(ButtonNamed(BallSortBars::UNDO_NAME)->node()->alpha(), BallSortBars::DISABLED_ALPHA);

  // Nothing left to undo: nothing is charged and nothing opens.
  C()->OnClickUndo();
  // The balance is 0 as well, so the absence of an offer shows that an empty history stops the
  // undo before the price matters.
  EXPECT_EQ(State()["coins"], 0);
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(UndoTest, ASelectedBottleDropsItsBallAndTheUndoneBallReturns) {
  OpenWithCoins(300);
  const Board start = State()["bottles"];
  const MoveDef move = Solution(1).front();
  PlayMoves({move});

  // Finds a bottle that the move did not touch, so the ball that drops and the ball that flies
  // back belong to different bottles.
  int other = -1;
  for (BottleSc* b : C()->Bottles())
    if (b->bottleIndex != move.sourceIndex && b->bottleIndex != move.destIndex && b->CanBeSource()) {
      other = b->bottleIndex;
      break;
    }
  ASSERT_GE(other, 0);
  TapBottle(other);
  // The lift is animated; the ball must be up before its height is measured.
  Run(0.3);
  BallSc* lifted = Bottle(other)->GetTopBall();
  const int capacity = Bottle(other)->capacity;
  ASSERT_NEAR(lifted->node()->position().y, BottleSc::LiftedPosition(capacity).y, 1.f);

  TapNode(BallSortBars::UNDO_NAME);
  EXPECT_EQ(State()["selected"], -1);
  EXPECT_FALSE(Bottle(other)->IsSelected);
  // Read with no wait after the tap and to within 0.01, so a ball still sliding down would fail.
  EXPECT_NEAR(lifted->node()->position().y, BottleSc::SlotPosition(capacity, lifted->posInBottle).y, 0.01f)
      << "dropped back at once";
  WaitNoFlight();
  EXPECT_EQ(State()["bottles"], start);
  EXPECT_EQ(State()["coins"], 300 - UtilsBall::UNDO_PRICE);
}

TEST_F(UndoTest, TakingABallOutOfACompleteBottleTakesItsCapOff) {
  store_.SetInt(UserData::KEY_COIN, 300);
  // 0 (1,1,1) | 1 (2,2,2,1) | 2 (2) | 3 empty: the 1 of bottle 1 completes bottle 0, and the
  // level goes on.
  PlayCustomLevel("0,4,4;1,1,1,-1,2,2,2,1,2,-1,-1,-1");
  // Bottle 0 becomes 1,1,1,1 and gets its cap; bottle 1 is left with 2,2,2 and bottle 2 with a
  // single 2, so the level is not complete and the move can still be undone.
  PlayMove(1, 0);
  ASSERT_TRUE(Bottle(0)->IsBottleComplete());
  ASSERT_TRUE(Bottle(0)->IsCapShown());
  ASSERT_FALSE(State()["levelComplete"]);

  TapNode(BallSortBars::UNDO_NAME);
  // The cap goes as soon as the undo starts; the check after the flight makes sure that it does
  // not come back.
  EXPECT_FALSE(Bottle(0)->IsCapShown());
  WaitNoFlight();
  EXPECT_FALSE(Bottle(0)->IsCapShown());
  // The empty bottle is spelled Board::array() because it has to equal an empty JSON array, not
  // null.
  EXPECT_EQ(State()["bottles"], (Board{{1, 1, 1}, {2, 2, 2, 1}, {2}, Board::array()}));
}

}  // namespace
