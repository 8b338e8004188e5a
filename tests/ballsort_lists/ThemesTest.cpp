// The themes dialog: the ball page and the background page, choosing a ball theme, buying a
// background, the colour-blind switch, and coins for a video.
#include "ListsFixture.h"

#include "ballsort/BallSortBars.h"
#include "ballsort/BallThemeItemSc.h"
#include "ballsort/BgThemeItemSc.h"
#include "ballsort/ThemeConfig.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "services/AdsManager.h"
#include "ui/CoinItem.h"

namespace {

// Checks the themes dialog against three things at once: the widgets in the dialog, the balls on
// the screen behind it, and the values in the store. Helpers find a row or card by its theme id,
// scroll it into view before pressing, and inspect every ball in the bottles. Coins have to be in
// the store before the scene opens. Restart replaces the scene, so pointers to the earlier dialog
// must not be used after it; the tests open the dialog again.
class ThemesTest : public ListsTest {
 protected:
  static BallThemeItemSc* BallRow(DialogThemes* d, int bid) {
    for (BallThemeItemSc* r : d->ballItems)
      if (r->themeInfo.bid == bid) return r;
    return nullptr;
  }
  // Null when no card has this id. The tests show the background page before they ask for a card.
  static BgThemeItemSc* BgCard(DialogThemes* d, int bid) {
    for (BgThemeItemSc* r : d->bgItems)
      if (r->themeInfo.bid == bid) return r;
    return nullptr;
  }
  static uint32_t TabHex(engine::Button* tab) { return Hex(tab->node()->GetComponent<engine::Image>()->color()); }
  // Scrolls a list until `row` is inside it, then presses `child` of the row.
  static void PressInList(engine::ScrollView* list, engine::Node* row, engine::Node* child) {
    // The sums take a node's world position as its centre, so half the height up is the top edge.
    const float listTop = list->node()->WorldPosition().y + list->node()->size().y * 0.5f;
    const float listBottom = listTop - list->node()->size().y;
    // Walks from the top (1) towards the bottom (0) in steps of 0.05 and stops at the first
    // position where the whole row fits in the list. If none fits, the list stays at the last
    // position tried and the press is made there.
    for (float p = 1.f; p >= 0.f; p -= 0.05f) {
      list->SetNormalizedPosition(p);
      // Read anew at each step, because scrolling moves the row.
      const float y = row->WorldPosition().y;
      if (y + row->size().y * 0.5f <= listTop && y - row->size().y * 0.5f >= listBottom) break;
    }
    Press(child);
  }
  static void ExpectBallsOfTheme(int theme) {
    const std::vector<BallSc*> balls = AllBalls();
    // Without a ball the loop would pass having checked nothing.
    ASSERT_FALSE(balls.empty());
    // Theme and colour together choose the sprite, so each ball is compared with the sprite for
    // its own colour.
    for (BallSc* b : balls)
      ASSERT_EQ(b->ballImage->sprite(), ThemeConfig::BallSprite(theme, b->colorType)) << "ball " << b->node()->name();
  }
  static void ExpectNumbers(bool shown) {
    const std::vector<BallSc*> balls = AllBalls();
    ASSERT_FALSE(balls.empty());
    for (BallSc* b : balls) {
      ASSERT_EQ(b->numberText->node()->ActiveInHierarchy(), shown) << "ball " << b->node()->name();
      // The text matters only while numbers are shown; a hidden label may hold anything.
      if (shown) {
        ASSERT_EQ(b->numberText->text(), std::to_string(b->colorType));
      }
    }
  }
  // A restart of the app on the same store, back on the Ball Sort screen.
  void Restart() {
    // The holders are reloaded from the store before the scene loads, so the new screen starts
    // from what was saved and not from values left in memory.
    test::ReloadHolders();
    engine::E().scenes().LoadScene(kScene);
    test::Frames(1);
    WaitPlayable();
  }
  void BuyBackground(DialogThemes* d, int bid) {
    BgThemeItemSc* card = BgCard(d, bid);
    ASSERT_NE(card, nullptr);
    // The unlock button sits in the card's locked section, so this works only for a background
    // that is not yet owned.
    PressInList(d->bgList, card->node(), card->secLock->FindChild(BgThemeItemSc::BTN_UNLOCK_NAME));
  }
};

TEST_F(ThemesTest, ANewPlayerSeesTheAutomaticThemeInUseAndBackgroundsTwoToSixLocked) {
  OpenBallSort(2);
  DialogThemes* d = OpenThemes();
  ASSERT_EQ(engine::E().FindTopmost("DialogTheme"), d->node());
  EXPECT_NEAR(d->panel->position().x, 0.f, 1e-3f);
  EXPECT_NEAR(d->panel->position().y, 0.f, 1e-3f) << "the dialog rests at the centre";
  EXPECT_EQ(TabHex(d->btnBall), DialogThemes::TAB_ACTIVE_COLOR);
  EXPECT_EQ(TabHex(d->btnBg), DialogThemes::TAB_INACTIVE_COLOR);
  EXPECT_TRUE(d->ballList->node()->active());
  EXPECT_FALSE(d->bgList->node()->active());

  ASSERT_EQ(d->ballItems.size(), 9u);
  for (size_t i = 0; i < d->ballItems.size(); ++i) {
    BallThemeItemSc* row = d->ballItems[i];
    // Ids run from 0 in list order. Id 0 is the automatic theme, the one in use for a new player.
    EXPECT_EQ(row->themeInfo.bid, static_cast<int>(i));
    const bool inUse = i == 0;
    EXPECT_EQ(row->secUsing->active(), inUse) << "theme " << i;
    EXPECT_EQ(row->btnUse->node()->active(), !inUse) << "theme " << i;
    // The automatic theme has no balls of its own to show, so its row has an icon in place of the
    // five samples.
    EXPECT_EQ(row->randomIcon->active(), i == 0);
    EXPECT_EQ(row->secBalls->active(), i != 0);
  }
  // A theme's sample: colour ids 1 to 5 of that theme.
  for (int c = 1; c <= 5; ++c)
    EXPECT_EQ(BallRow(d, 6)->secBalls->FindChild(std::to_string(c))->GetComponent<engine::Image>()->sprite(),
              ThemeConfig::BallSprite(6, c));

  engine::EventLog::Clear();
  Press(d->btnBg->node());
  EXPECT_EQ(Count(engine::EventLog::Drain(), "sounds", "click"), 1);
  EXPECT_EQ(TabHex(d->btnBall), DialogThemes::TAB_INACTIVE_COLOR);
  EXPECT_EQ(TabHex(d->btnBg), DialogThemes::TAB_ACTIVE_COLOR);
  EXPECT_FALSE(d->ballList->node()->active());
  ASSERT_EQ(d->bgItems.size(), 6u);
  for (BgThemeItemSc* card : d->bgItems) {
    // Background 1 is owned from the start, without a purchase.
    const bool owned = card->themeInfo.bid == 1;
    EXPECT_EQ(card->secLock->active(), !owned) << "background " << card->themeInfo.bid;
    EXPECT_EQ(card->secUnlock->active(), owned) << "background " << card->themeInfo.bid;
    // The two bytes are the UTF-8 multiplication sign. The literal is split because a hex escape
    // takes in every hex digit after it, so the digits of the price would become part of the
    // escape.
    EXPECT_EQ(card->priceLabel->text(), owned ? "\xC3\x97" "0" : "\xC3\x97" "200");
    EXPECT_EQ(card->bgImage->sprite(), "Images/bg/" + std::to_string(card->themeInfo.bid));
  }
  // The page already showing: nothing, not even a click.
  Press(d->btnBg->node());
  // The earlier Drain emptied the log, so this one covers only the press just made.
  EXPECT_EQ(Count(engine::EventLog::Drain(), "sounds", "click"), 0);
  Press(d->btnBall->node());
  EXPECT_TRUE(d->ballList->node()->active());
  EXPECT_EQ(d->ballItems.size(), 9u) << "the rows are made once";
}

TEST_F(ThemesTest, ThemeThreeDressesEveryBallAtOnceAndSurvivesARestart) {
  OpenBallSort(9);
  // Nine completed levels mean level 10, and theme 0 picks its balls by level.
  ExpectBallsOfTheme(ThemeConfig::BallThemeForLevel(0, 10));
  // Opened by the screen's own button, on the ball page.
  Press(engine::E().FindTopmost(BallSortBars::THEMES_NAME));
  engine::Node* opened = engine::E().FindTopmost(DialogThemes::NODE_NAME);
  ASSERT_NE(opened, nullptr);
  DialogThemes* d = opened->GetComponent<DialogThemes>();
  test::Run(0.5);
  ASSERT_TRUE(d->ShowingBalls());
  BallThemeItemSc* row = BallRow(d, 3);
  PressInList(d->ballList, row->node(), row->btnUse->node());
  // Checked with the dialog still open: the balls must change on the press, not on closing.
  ExpectBallsOfTheme(3);
  EXPECT_EQ(DataBallUtils::currentBallId, 3);
  // The default of -1 is no theme id, so a value that was never saved fails here.
  EXPECT_EQ(store_.GetInt(DataBallUtils::KEY_CURRENT_BALL, -1), 3);
  EXPECT_TRUE(row->secUsing->active());
  EXPECT_FALSE(row->btnUse->node()->active());
  // Only one theme is in use at a time, so choosing 3 has to give theme 0 its Use button back.
  EXPECT_FALSE(BallRow(d, 0)->secUsing->active());
  EXPECT_TRUE(BallRow(d, 0)->btnUse->node()->active());

  d->OnClickClose();
  Restart();
  EXPECT_EQ(DataBallUtils::currentBallId, 3);
  ExpectBallsOfTheme(3);
  d = OpenThemes();
  EXPECT_TRUE(BallRow(d, 3)->secUsing->active());
}

TEST_F(ThemesTest, BackgroundFourBoughtWithTwoHundredCoinsStaysOwned) {
  store_.SetInt(UserData::KEY_COIN, 200);
  OpenBallSort(2);
  // Makes sure the stored coins reached the running game; otherwise the purchase below would fail
  // for the wrong reason.
  ASSERT_EQ(UserData::coinAmount, 200);
  DialogThemes* d = OpenThemes();
  d->OnClickBgs();
  // Fetched before the purchase, so the checks below show that this same card changes in place.
  BgThemeItemSc* card = BgCard(d, 4);
  engine::EventLog::Clear();
  BuyBackground(d, 4);
  EXPECT_EQ(Count(engine::EventLog::Drain(), "sounds", "magic"), 1);
  EXPECT_EQ(UserData::coinAmount, 0);
  // The dialog and the screen behind it each have their own coin display, and both must follow the
  // purchase.
  EXPECT_EQ(TextOf(d->coinItem->coinAmountText->node()), "0");
  EXPECT_EQ(TextOf(C()->views.coinItem->coinAmountText->node()), "0");
  EXPECT_FALSE(card->secLock->active());
  EXPECT_TRUE(card->secUnlock->active());
  EXPECT_TRUE(card->btnUse->node()->active());
  EXPECT_FALSE(card->labelUsing->active());
  // Owned backgrounds are saved as a list of ids separated by commas, with the free 1 kept in
  // front.
  EXPECT_EQ(store_.GetString(DataBallUtils::KEY_BG_UNLOCK, ""), "1,4");
  // The preview fades in over half a second.
  EXPECT_LT(card->bgImage->node()->alpha(), 0.2f);
  test::Run(0.55);
  EXPECT_FLOAT_EQ(card->bgImage->node()->alpha(), 1.f);
  // Use has nothing to apply.
  Press(card->btnUse->node());
  EXPECT_TRUE(card->secUnlock->active());

  d->OnClickClose();
  test::Frames(1);
  // A newly built dialog cannot lean on the old card's state, so the lock must come from the saved
  // ownership. The restart further down then proves the same from the store alone.
  d = OpenThemes();
  d->ShowBgs();
  EXPECT_FALSE(BgCard(d, 4)->secLock->active());
  EXPECT_TRUE(BgCard(d, 5)->secLock->active());

  d->OnClickClose();
  Restart();
  EXPECT_TRUE(DataBallUtils::IsBgUnlocked(4));
  d = OpenThemes();
  d->ShowBgs();
  EXPECT_FALSE(BgCard(d, 4)->secLock->active());
  EXPECT_EQ(UserData::coinAmount, 0);
}

TEST_F(ThemesTest, With199CoinsTheBackgroundStaysLockedAndTheVideoButtonGlows) {
  // One coin short of the price of 200, the nearest amount that must be refused.
  store_.SetInt(UserData::KEY_COIN, 199);
  OpenBallSort(2);
  DialogThemes* d = OpenThemes();
  d->ShowBgs();
  EXPECT_FALSE(d->WatchAnimationPlaying());
  EXPECT_FLOAT_EQ(d->watchBtnGlow->alpha(), 0.f);
  engine::EventLog::Clear();
  BuyBackground(d, 4);
  // Draining empties the log, so the result is kept for two counts. A refused purchase clicks but
  // never plays the sound of a successful one.
  const nlohmann::json log = engine::EventLog::Drain();
  EXPECT_EQ(Count(log, "sounds", "click"), 1);
  EXPECT_EQ(Count(log, "sounds", "magic"), 0);
  EXPECT_EQ(UserData::coinAmount, 199);
  EXPECT_TRUE(BgCard(d, 4)->secLock->active());
  EXPECT_FALSE(DataBallUtils::IsBgUnlocked(4));
  // The default is "1", so this accepts both a key never written and one that still holds only the
  // free background.
  EXPECT_EQ(store_.GetString(DataBallUtils::KEY_BG_UNLOCK, "1"), "1");
  EXPECT_EQ(ToastText(d->messageDialog), "Not enough gems.");

  // The glow: opaque at scale 1, growing to (1.05, 1.15) over a second while fading out in its
  // second half, then resting half a second; and again.
  ASSERT_TRUE(d->WatchAnimationPlaying());
  test::Run(0.25);
  // A quarter of a second in, the glow is still in its first half, where it grows without fading.
  EXPECT_FLOAT_EQ(d->watchBtnGlow->alpha(), 1.f);
  EXPECT_GT(d->watchBtnGlow->scale().y, 1.f);
  // About 1.25 s into the cycle: growing ended at 1 s and the rest lasts until 1.5 s, so the glow
  // stays faded at full size.
  test::Run(1.0);
  EXPECT_LT(d->watchBtnGlow->alpha(), 0.01f);
  EXPECT_NEAR(d->watchBtnGlow->scale().x, 1.05f, 1e-3f);
  EXPECT_NEAR(d->watchBtnGlow->scale().y, 1.15f, 1e-3f);
  // About 1.55 s in, a second cycle has just begun, opaque and close to scale 1 again.
  test::Run(0.3);
  EXPECT_GT(d->watchBtnGlow->alpha(), 0.99f);
  EXPECT_LT(d->watchBtnGlow->scale().y, 1.03f);
  // Stopping must also reset the glow, or it would stay visible at whatever size it had reached.
  d->HideWatchAnimation();
  EXPECT_FALSE(d->WatchAnimationPlaying());
  EXPECT_FLOAT_EQ(d->watchBtnGlow->alpha(), 0.f);
  EXPECT_FLOAT_EQ(d->watchBtnGlow->scale().y, 1.f);
}

TEST_F(ThemesTest, ColourBlindNumbersShowOnEveryBallAtOnceAndOnNewLevels) {
  OpenBallSort(2);
  ExpectNumbers(false);
  DialogThemes* d = OpenThemes();
  EXPECT_TRUE(d->btnColorBlindOff->node()->active());
  EXPECT_FALSE(d->btnColorBlindOn->node()->active());
  EXPECT_FALSE(d->colorBlindNumberSec->active());

  // Each button shows the present state, not the one it leads to: the Off button is visible while
  // the mode is off, and pressing it turns the mode on.
  Press(d->btnColorBlindOff->node());
  EXPECT_TRUE(DataBallUtils::colorBlindMode);
  EXPECT_EQ(store_.GetInt(DataBallUtils::KEY_COLOR_BLIND_MODE, 0), 1);
  EXPECT_TRUE(d->btnColorBlindOn->node()->active());
  EXPECT_FALSE(d->btnColorBlindOff->node()->active());
  EXPECT_TRUE(d->colorBlindNumberSec->active());
  ExpectNumbers(true);

  // A new level and a restart of the app keep them.
  d->OnClickClose();
  // A new level shows that the numbers follow the saved mode and are not just switched on for the
  // balls present at the press.
  C()->OnPlayLevel(3);
  WaitPlayable();
  ExpectNumbers(true);
  Restart();
  ExpectNumbers(true);

  d = OpenThemes();
  EXPECT_TRUE(d->colorBlindNumberSec->active());
  Press(d->btnColorBlindOn->node());
  EXPECT_FALSE(DataBallUtils::colorBlindMode);
  EXPECT_FALSE(d->colorBlindNumberSec->active());
  ExpectNumbers(false);
}

TEST_F(ThemesTest, AWatchedVideoPaysExactlyOneHundredCoinsAndShowsTheNotice) {
  AdsManager::Create();
  OpenBallSort(2);
  DialogThemes* d = OpenThemes();
  // Starts the glow without a failed purchase, so that the press on the video button can be seen
  // to stop it.
  d->ShowNoMoney();
  ASSERT_TRUE(d->WatchAnimationPlaying());
  // The ad state is set by hand and given two frames to arrive; the ASSERT below stops the test if
  // it did not.
  sdk::LocalAdNetwork::Automation({"rewarded", "ready"});
  test::Frames(2);
  ASSERT_TRUE(AdsManager::IsRewardedAdReady());
  const int before = UserData::coinAmount;
  PressPath(d->panel, DialogThemes::WATCH_NAME);
  EXPECT_FALSE(d->WatchAnimationPlaying());
  engine::EventLog::Clear();
  sdk::LocalAdNetwork::Automation({"finish"});
  test::Run(0.1);
  // 0.1 s after the video ends nothing may be paid yet; the next check, at 0.3 s, is past the 0.2
  // s delay.
  EXPECT_EQ(UserData::coinAmount, before) << "paid 0.2 s after the reward";
  test::Run(0.2);
  EXPECT_EQ(UserData::coinAmount, before + 100);
  EXPECT_EQ(Count(engine::EventLog::Drain(), "sounds", "bestmerge"), 1);
  EXPECT_EQ(TextOf(d->coinItem->coinAmountText->node()), std::to_string(before + 100));
  EXPECT_EQ(TextOf(C()->views.coinItem->coinAmountText->node()), std::to_string(before + 100));
  EXPECT_EQ(d->coinAddAmount->text(), "+100");
  EXPECT_FLOAT_EQ(d->messageGetCoin->alpha(), 1.f);
  // The notice is still opaque about 1.2 s after the video ends and has faded by about 2.4 s.
  test::Run(0.9);
  EXPECT_FLOAT_EQ(d->messageGetCoin->alpha(), 1.f);
  test::Run(1.2);
  EXPECT_LT(d->messageGetCoin->alpha(), 0.01f);
  // Looked at again after the notice has gone, so a second payment arriving late would be caught.
  EXPECT_EQ(UserData::coinAmount, before + 100) << "the close pays nothing more";
}

TEST_F(ThemesTest, NoVideoReadyShowsItsMessage) {
  AdsManager::Create();
  OpenBallSort(2);
  // Makes the network report no video, so the press has to end in a message and leave the coins
  // alone.
  sdk::LocalAdNetwork::Automation({"rewarded", "unready"});
  test::Frames(2);
  DialogThemes* d = OpenThemes();
  const int before = UserData::coinAmount;
  engine::EventLog::Clear();
  PressPath(d->panel, DialogThemes::WATCH_NAME);
  EXPECT_EQ(Count(engine::EventLog::Drain(), "sounds", "click"), 1);
  EXPECT_EQ(ToastText(d->messageDialog), "Video not ready...");
  EXPECT_EQ(UserData::coinAmount, before);
}

TEST_F(ThemesTest, CloseTakesTheDialogAway) {
  OpenBallSort(2);
  DialogThemes* d = OpenThemes();
  d->OnClickClose();
  test::Frames(1);
  EXPECT_EQ(engine::E().FindTopmost("DialogTheme"), nullptr);
  // The layer must be empty too: a search by name alone would miss a node left behind under
  // another name.
  EXPECT_EQ(Layer()->ChildCount(), 0u);
}

}  // namespace
