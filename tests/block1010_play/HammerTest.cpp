// The hammer: the knock dialog at a dead end and from a piece's hammer button, its prices and
// uses left, paying with coins or a video, closing it, the swing and the single block it
// leaves, and the quota of three uses a game.
#include "tests/block1010_play/Game1010Fixture.h"

#include "block1010/DialogKnockSc.h"
#include "engine/views/Label.h"

namespace {

// Brings a stored game to a dead end, or to a stuck piece beside one that still fits, and follows
// the hammer offer from there. Knock finds the open dialog, Settle lets it rise into place before
// a button is tapped, and kSwingSeconds spans the stages from payment to the new block. Coin and
// video uses are stored under separate keys but draw on one quota, which sets both the price and
// the uses left. Paying resumes the game, while closing the offer ends it at a dead end.
class HammerTest : public Game1010Test {
 protected:
  // Null while the dialog is closed, so tests assert on it before reading its fields.
  static DialogKnockSc* Knock() {
    engine::Node* n = C()->views().dialogLayer->FindChild(DialogKnockSc::NODE_NAME);
    return n ? n->GetComponent<DialogKnockSc>() : nullptr;
  }
  // The dialog has risen into place.
  static void Settle() { Run(DialogKnockSc::ENTER_SECONDS + 0.1); }
  // From the payment to the single block in the tray.
  static constexpr double kSwingSeconds = Game1010Controller::HAMMER_GROW_SECONDS + Game1010Controller::HAMMER_MOVE_SECONDS +
                                          Game1010Controller::HAMMER_WIND_UP_SECONDS + Game1010Controller::HAMMER_HOLD +
                                          Game1010Controller::HAMMER_STRIKE_SECONDS;
  // An empty list gives an empty string, so a missing toast fails the comparison instead of
  // calling back() on an empty vector.
  static std::string LastToast(const std::vector<nlohmann::json>& toasts) {
    return toasts.empty() ? "" : toasts.back().get<std::string>();
  }
};

// Uses already made of each kind, with the price and the uses left they should lead to.
struct PriceCase {
  int starUses, adUses, price, left;
};

class HammerPriceTest : public HammerTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(HammerPriceTest, ADeadEndOffersTheHammerAtThePriceOfItsTurnAndExactlyThePriceBuysIt) {
  const PriceCase p = GetParam();
  // The balance is exactly the price, so the purchase must leave 0.
  SetCoins(p.price);
  StoreRevives(p.starUses, p.adUses);
  OpenDeadEnd();
  DropIntoTheDeadEnd();
  DialogKnockSc* d = Knock();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->gameOver);
  EXPECT_EQ(d->titleText->text(), DialogKnockSc::TITLE_GAME_OVER);
  EXPECT_EQ(d->coinNeed, p.price);
  EXPECT_EQ(d->starNeedText->text(), "\u00D7" + std::to_string(p.price));
  EXPECT_EQ(d->hammerLeftText->text(), std::to_string(p.left) + "\u00D7");
  EXPECT_EQ(d->shapeIndex, 0) << "the first piece of the tray";
  EXPECT_EQ(State()["hammerUsesLeft"], p.left);
  EXPECT_TRUE(Data1010Utils::GetGameOver(GameConfig::GAME_1010)) << "stored as over until the knock";
  Settle();
  TapNode(DialogKnockSc::USE_STAR_NAME);
  Frames(2);
  EXPECT_EQ(State()["coins"], 0);
  EXPECT_FALSE(IsOpen(DialogKnockSc::NODE_NAME));
  EXPECT_TRUE(State()["knocking"]);
  EXPECT_EQ(State()["hammerUsesLeft"], p.left - 1);
  // A coin purchase is counted under the coin key; the default of -1 keeps a missing key from
  // passing as a count.
  EXPECT_EQ(store_.GetInt(Key(Data1010Utils::KEY_1010_STAR_REVIVE_TIME), -1), p.starUses + 1);
  EXPECT_FALSE(Data1010Utils::GetGameOver(GameConfig::GAME_1010));
  EXPECT_FALSE(C()->CanOperate()) << "no touch while the hammer swings";
}

// Each use made, by coins or by video, adds 40 to the starting price of 100 and takes one from the
// three: one of each kind gives 180 with 1 left.
INSTANTIATE_TEST_SUITE_P(Uses, HammerPriceTest,
                         ::testing::Values(PriceCase{0, 0, 100, 3}, PriceCase{1, 0, 140, 2}, PriceCase{1, 1, 180, 1}));

// 99 is one coin short of the first price. A refusal must change neither the balance nor the uses
// left, and the video path without a loaded ad must leave the dialog open too.
TEST_F(HammerTest, TooFewCoinsAreRefusedAndTheDialogStays) {
  SetCoins(99);
  OpenDeadEnd();
  DropIntoTheDeadEnd();
  Settle();
  Events("toasts");
  TapNode(DialogKnockSc::USE_STAR_NAME);
  Frames(2);
  EXPECT_EQ(LastToast(Events("toasts")), DialogKnockSc::NOT_ENOUGH_COINS);
  EXPECT_TRUE(IsOpen(DialogKnockSc::NODE_NAME));
  EXPECT_EQ(State()["coins"], 99);
  EXPECT_EQ(State()["hammerUsesLeft"], 3);
  // No video either.
  AdsManager::Create();
  sdk::LocalAdNetwork::Automation({"rewarded", "unready"});
  Frames(1);
  TapNode(DialogKnockSc::WATCH_AD_NAME);
  Frames(2);
  EXPECT_EQ(LastToast(Events("toasts")), AdsManager::ADS_NOT_READY_TEXT);
  EXPECT_TRUE(IsOpen(DialogKnockSc::NODE_NAME));
}

TEST_F(HammerTest, TheHammeredPieceBecomesASingleBlockOfItsColourThatFits) {
  // Enough for the 100 coin price, so an unchanged balance shows that the video alone paid.
  SetCoins(500);
  OpenDeadEnd();
  DropIntoTheDeadEnd();
  Settle();
  VideoReady();
  TapNode(DialogKnockSc::WATCH_AD_NAME);
  Frames(1);
  FinishVideo();
  Run(DialogKnockSc::AD_KNOCK_DELAY + 0.05);
  EXPECT_FALSE(IsOpen(DialogKnockSc::NODE_NAME));
  EXPECT_EQ(State()["coins"], 500) << "paid by the video";
  EXPECT_EQ(store_.GetInt(Key(Data1010Utils::KEY_1010_AD_REVIVE_TIME), -1), 1);
  EXPECT_EQ(ShapeIn(0), 19) << "still the square while the hammer swings";
  // The swing began 0.05 s ago, when the delay after the video ran out. This wait stops 0.15 s
  // before its end and the next one goes 0.15 s past it.
  Run(kSwingSeconds - 0.2);
  EXPECT_TRUE(State()["knocking"]);
  Run(0.3);
  EXPECT_FALSE(State()["knocking"]);
  EXPECT_EQ(ShapeIn(0), Utils1010::KNOCK_SHAPE_ID);
  EXPECT_EQ(Piece(0)->ShapeColor, 1) << "the colour of the square";
  EXPECT_TRUE(Piece(0)->knockEffect->active());
  Frames(2);
  EXPECT_TRUE(Piece(0)->IsEnabled());
  EXPECT_EQ(Data1010Utils::GetHammerUseCount(), 1);
  // Slot 0 alone is stored, as the single block of slot 1 was used for the drop; the entry reads
  // slot, shape, colour.
  EXPECT_EQ(StoredTray(), (std::vector<int32_t>{0, Utils1010::KNOCK_SHAPE_ID, 1}));
  // It fits, and the game goes on.
  WaitIdle();
  // (0,0) was filled by the drop, so (0,5) is the last gap in row 0. The block is looked for right
  // after the release, before the delayed line check can clear the full row.
  DragTo(0, {0, 5});
  EXPECT_TRUE(HasBlock(0, 5));
  EXPECT_FALSE(State()["gameOver"]);
}

TEST_F(HammerTest, WithTheQuotaSpentTheNextDeadEndEndsTheGameWithoutADialog) {
  // Two coin uses and one video use together reach the quota of three.
  StoreRevives(2, 1);
  OpenDeadEnd();
  // No hammer on the stuck square, either.
  WaitIdle();
  Frames(2);
  // The game is still on here, because the single block in slot 1 fits; the square is merely
  // disabled and offers no hammer.
  EXPECT_FALSE(Piece(0)->IsEnabled());
  EXPECT_FALSE(Piece(0)->hammer->active());
  DropIntoTheDeadEnd();
  EXPECT_FALSE(IsOpen(DialogKnockSc::NODE_NAME));
  EXPECT_TRUE(State()["gameOver"]);
  EXPECT_EQ(LastToast(Events("toasts")), Game1010Controller::NO_MOVE_TEXT);
}

// Opens the same dialog twice, and its gameOver flag decides what Close does. First the single
// block can still be placed and play must resume, which the second half relies on for its drop.
TEST_F(HammerTest, ClosingTheOfferEndsTheGameOnlyAtADeadEnd) {
  // From the hammer of a stuck piece while the single block still fits: the offer only closes.
  OpenDeadEnd();
  WaitIdle();
  Frames(2);
  ASSERT_TRUE(Piece(0)->hammer->active());
  Tap(Piece(0)->hammer);
  DialogKnockSc* d = Knock();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->gameOver);
  EXPECT_EQ(d->titleText->text(), DialogKnockSc::TITLE_KNOCK);
  EXPECT_EQ(d->coinNeed, 100);
  Settle();
  TapNode("Close");
  Frames(2);
  EXPECT_FALSE(IsOpen(DialogKnockSc::NODE_NAME));
  EXPECT_FALSE(State()["gameOver"]);
  EXPECT_TRUE(State()["canOperate"]);
  // At the dead end, closing the offer is giving up.
  DropIntoTheDeadEnd();
  ASSERT_TRUE(IsOpen(DialogKnockSc::NODE_NAME));
  Settle();
  Events("toasts");
  TapNode("Close");
  Frames(2);
  EXPECT_TRUE(State()["gameOver"]);
  EXPECT_EQ(LastToast(Events("toasts")), Game1010Controller::NO_MOVE_TEXT);
  EXPECT_TRUE(StoredBoard().empty());
  // Here the no-move sequence starts with the closing of the offer, not with the drop, so the full
  // dialog delay is waited from this point.
  Run(Game1010Controller::NO_MOVE_DIALOG_DELAY);
  EXPECT_TRUE(IsOpen("DialogOver1010"));
}

}  // namespace
