// The quests during play and in their list: the login, best-score, hammer and games-played
// announcements (each once ever), the badge on the quest button, the rows and their buttons,
// the videos watched from the list, and a collected group joining the tray's draws.
#include "tests/block1010_play/Game1010Fixture.h"

#include "block1010/DialogKnockSc.h"
#include "block1010/DialogQuest1010Sc.h"
#include "block1010/Quest1010Complete.h"
#include "block1010/Quest1010Item.h"
#include "engine/views/Label.h"
#include "engine/views/ScrollView.h"
#include "ui/LayoutUtils.h"

namespace {

// Plays a prepared 1010 game and reads back what its quests show: banners on the dialog layer, the
// badge number, and the rows of the quest list. Stored values such as login days, best score and
// finished games go in before the game is opened; a timed run or a drag then brings the quest
// about. The list is opened through its button, as a player would, and its rows are found by group
// id. The record of announced groups is static and outlives a single game, so tests compare it as
// well as the banners on screen.
class QuestTest : public Game1010Test {
 protected:
  static engine::Node* Layer() { return C()->views().dialogLayer; }
  // The groups announced by the banners on screen now.
  static std::vector<int32_t> Banners() {
    std::vector<int32_t> gids;
    // A banner marked destroyed can still be among the layer's children, so it is left out here;
    // otherwise one that had just gone would count as on screen.
    for (const auto& child : Layer()->children())
      if (auto* b = child->GetComponent<Quest1010Complete>(); b && !child->destroyed()) gids.push_back(b->gid);
    return gids;
  }
  // `days` distinct login days, the last of them today.
  void StoreLoginDays(int days) {
    const int32_t today = static_cast<int32_t>(kStart / kDay);
    std::vector<int32_t> list;
    // Counts down so that the list is oldest first: for 4 days it holds today-3, today-2, today-1
    // and today.
    for (int d = days - 1; d >= 0; --d) list.push_back(today - d);
    Utils::SetStoredIntList(UserData::KEY_LOGIN_DAYS, list);
  }
  // Null when the list did not open or has no dialog component, so callers assert on the result
  // before they use a row.
  static DialogQuest1010Sc* OpenQuests() {
    TapNode("Quest");
    Run(0.4);  // in place
    engine::Node* n = Layer()->FindChild(DialogQuest1010Sc::NODE_NAME);
    return n ? n->GetComponent<DialogQuest1010Sc>() : nullptr;
  }
  static Quest1010Item* Row(DialogQuest1010Sc* d, int32_t gid) {
    for (Quest1010Item* item : d->items)
      if (item->gid == gid) return item;
    return nullptr;
  }
  // A missing node counts as not shown, so a false result does not prove that the node exists.
  static bool Shown(engine::Node* n) { return n && n->ActiveInHierarchy(); }
  std::string LastToast() {
    const std::vector<nlohmann::json> toasts = Events("toasts");
    // The empty check keeps back() off an empty vector; no toast reads as an empty string.
    return toasts.empty() ? "" : toasts.back().get<std::string>();
  }
  // Drops the row-completing piece of `RowGame` (a line, 100 points).
  void PlayARow(int score, int best) {
    // The best goes into the store before the game opens. Row 0 then lacks column 3 alone, and the
    // piece in slot 0 fills it. The piece in slot 1 stays behind, so the tray does not run empty
    // and refill during the check.
    store_.SetInt(Data1010Utils::KEY_1010_BEST, best);
    OpenGame(RowBut(0, {3}), {0, 1, 4, 1, 14, 2}, score);
    WaitIdle();
    DragTo(0, {0, 3});
    Run(0.5);
  }
};

TEST_F(QuestTest, TheLoginOfTheFourthDayAnnouncesItsGroupHalfASecondIn) {
  StoreLoginDays(4);
  OpenGame(RowBut(0, {3}), {0, 1, 4});
  // The two runs bracket the delay: 0.1 s before it there is no banner, 0.05 s after it there is
  // one. Four login days also satisfy the groups for two and three days, yet 1600 alone is
  // announced.
  Run(Game1010Controller::LOGIN_QUEST_DELAY - 0.1);
  EXPECT_TRUE(Banners().empty());
  Run(0.15);
  EXPECT_EQ(Banners(), std::vector<int32_t>{1600});
  EXPECT_EQ(Data1010Utils::notifiedQuestIDs, std::vector<int32_t>{1600});
  // In from above, then gone.
  const float top = LayoutUtils::RealHeight() * 0.5f;
  Run(Quest1010Complete::SLIDE_SECONDS);
  // Heights are measured from the middle of the layer, so its top edge is half the real height,
  // and the banner rests EDGE_OFFSET below that.
  EXPECT_NEAR(Layer()->FindChild(Quest1010Complete::NODE_NAME)->position().y, top - Quest1010Complete::EDGE_OFFSET, 1.f);
  Run(Quest1010Complete::STAY_SECONDS + Quest1010Complete::SLIDE_SECONDS + 0.1);
  EXPECT_TRUE(Banners().empty());
}

TEST_F(QuestTest, AFifthDayAfterMissingTheFourthAnnouncesOnlyItsOwnButBothAreReady) {
  StoreLoginDays(5);
  OpenGame(RowBut(0, {3}), {0, 1, 4});
  Run(Game1010Controller::LOGIN_QUEST_DELAY + 0.1);
  EXPECT_EQ(Banners(), std::vector<int32_t>{1700});
  // Days 2 to 5: 1400, 1500, 1600 and 1700 wait in the list.
  EXPECT_EQ(State()["questBadge"], 4);
  Run(3.0);
  DialogQuest1010Sc* d = OpenQuests();
  ASSERT_NE(d, nullptr);
  for (int32_t gid : {1600, 1700}) {
    Quest1010Item* row = Row(d, gid);
    EXPECT_TRUE(row->IsReady()) << gid;
    EXPECT_TRUE(Shown(row->btnCollect)) << gid;
    EXPECT_TRUE(Shown(row->labelNew)) << gid;
  }
  // Group 1800 needs ten login days and has five, so its row keeps the lock and shows the progress
  // in place of a collect button.
  Quest1010Item* locked = Row(d, 1800);
  EXPECT_FALSE(Shown(locked->btnCollect));
  EXPECT_TRUE(Shown(locked->iconLock));
  EXPECT_EQ(locked->progressText->text(), "5/10");
  EXPECT_EQ(locked->descText->text(), "LOGIN FOR 10 DAYS");
  // The list scrolls to the first ready row (1400, the fourth).
  Run(DialogQuest1010Sc::SCROLL_DELAY + DialogQuest1010Sc::SCROLL_SECONDS + 0.1);
  // Rows count from zero, so 3 is the fourth row, after 1100, 1200 and 1300.
  EXPECT_NEAR(d->scrollView->normalizedPosition(), DialogQuest1010Sc::ScrollPositionFor(3, LayoutUtils::RealHeight()), 0.01f);
  // The line above has the same function on its expected side; this one checks it against plain
  // numbers. Three rows of 325 are 975, out of 6500 - 1420 = 5080 to scroll, so the position is 1
  // - 0.192 = 0.808, where 1 is the top.
  EXPECT_NEAR(DialogQuest1010Sc::ScrollPositionFor(3, 1920.f), 1.f - 3.f * 325.f / (6500.f - 1420.f), 1e-5f);
}

struct ScoreCase {
  // The score the game resumes with and the best already stored; the drop then adds 100 to the
  // score.
  int score, best;
  std::vector<int32_t> banners;
  // Every score quest up to the best waits in the list.
  int badge;
};

class BestScoreQuestTest : public QuestTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(BestScoreQuestTest, ABestPastAScoreQuestAnnouncesIt) {
  const ScoreCase c = GetParam();
  PlayARow(c.score, c.best);
  EXPECT_EQ(Banners(), c.banners);
  EXPECT_EQ(State()["questBadge"], c.badge);
}

// 4950 becomes 5050, a new best past 5,000, which announces 2300. 9950 becomes 10050 and announces
// 2500, while 2300, passed before, just counts in the badge. With a best of 20000 the drop sets no
// new best: no banner, though three groups wait. 4850 ends at 4950, short of the first quest.
INSTANTIATE_TEST_SUITE_P(Passes, BestScoreQuestTest,
                         ::testing::Values(ScoreCase{4950, 4950, {2300}, 1}, ScoreCase{9950, 9950, {2500}, 2},
                                           ScoreCase{4950, 20000, {}, 3}, ScoreCase{4850, 4850, {}, 0}));

TEST_F(QuestTest, AnAnnouncedQuestIsNeverAnnouncedAgainEvenAfterARestart) {
  PlayARow(4950, 4950);
  ASSERT_EQ(Banners(), std::vector<int32_t>{2300});
  // A new process, and the best somehow back below 5,000: the quest stays announced.
  test::ReloadHolders();
  PlayARow(4950, 4950);
  EXPECT_TRUE(Banners().empty());
  // Still a single entry: the second pass neither announced the group nor recorded it twice.
  EXPECT_EQ(Data1010Utils::notifiedQuestIDs, std::vector<int32_t>{2300});
}

TEST_F(QuestTest, TheFirstHammerUseAnnouncesItsGroupAndTheBadgeFollows) {
  SetCoins(100);
  OpenDeadEnd();
  DropIntoTheDeadEnd();
  Run(DialogKnockSc::ENTER_SECONDS + 0.1);
  // The baseline: being offered the hammer does not complete the quest, using it does.
  EXPECT_EQ(State()["questBadge"], 0);
  TapNode(DialogKnockSc::USE_STAR_NAME);
  // Waits for both the end of the swing and the return of control to the player, for at most four
  // seconds.
  ASSERT_TRUE(RunUntil([] { return !State()["knocking"].get<bool>() && C()->CanOperate(); }, 4.0));
  EXPECT_EQ(Banners(), std::vector<int32_t>{3100});
  EXPECT_EQ(State()["questBadge"], 1);
  engine::Node* corner = C()->views().questBtn->FindChild(Game1010Controller::QUEST_CORNER_NAME);
  EXPECT_TRUE(corner->active());
  EXPECT_EQ(corner->FindChild(Game1010Controller::QUEST_COUNT_NAME)->GetComponent<engine::Label>()->text(), "1");
}

TEST_F(QuestTest, TheFifthFinishedGameAnnouncesItsGroupASecondAfterTheDialog) {
  // Four finished games are stored, so the one that ends here is the fifth.
  store_.SetInt(Utils::GameKey(UserData::KEY_GAME_COMPLETE_TIME, GameConfig::GAME_1010), 4);
  // With these revives stored the dead end leads to the game-over dialog, not to the knock dialog
  // of the hammer test.
  StoreRevives(Utils1010::REVIVE_TIME, 0);
  OpenDeadEnd();
  DropIntoTheDeadEnd();
  Run(Game1010Controller::NO_MOVE_DIALOG_DELAY + 0.05);
  ASSERT_TRUE(IsOpen("DialogOver1010"));
  EXPECT_TRUE(Banners().empty());
  // The 0.05 s already run past the dialog's delay is the margin that puts this check just after
  // the banner is due.
  Run(Game1010Controller::GAMES_QUEST_DELAY);
  EXPECT_EQ(Banners(), std::vector<int32_t>{3400});
}

TEST_F(QuestTest, TenVideosFromTheListCompleteTheirQuest) {
  OpenGame(RowBut(0, {3}), {0, 1, 4});
  WaitIdle();
  DialogQuest1010Sc* d = OpenQuests();
  ASSERT_NE(d, nullptr);
  Quest1010Item* ten = Row(d, 1300);
  ASSERT_TRUE(Shown(ten->btnWatch));
  // A video row shows how many videos are still to watch, not a done/needed pair, which is why its
  // progress track is hidden.
  EXPECT_EQ(ten->watchTimeText->text(), "\u00D710");
  EXPECT_FALSE(Shown(ten->progressTrack));
  // No video loaded: the toast.
  AdsManager::Create();
  sdk::LocalAdNetwork::Automation({"rewarded", "unready"});
  Frames(1);
  Events("toasts");
  Tap(ten->btnWatch);
  Frames(1);
  EXPECT_EQ(LastToast(), AdsManager::ADS_NOT_READY_TEXT);
  for (int v = 1; v <= 10; ++v) {
    // A video is made ready again before each tap. The count of 1 after the first round also shows
    // that the earlier tap, with no video loaded, added nothing.
    VideoReady();
    Tap(ten->btnWatch);
    Frames(1);
    FinishVideo();
    Frames(2);
    EXPECT_EQ(UserData::GetWatchVideoCount(), v);
    // After the tenth video the watch button gives way to the collect button, so there is no
    // remaining count to check.
    if (v < 10) {
      EXPECT_EQ(ten->watchTimeText->text(), "\u00D7" + std::to_string(10 - v));
    }
    if (v == 1) {
      // 1200 needed one: it is ready, and the list goes to it.
      EXPECT_TRUE(Row(d, 1200)->IsReady());
      Run(DialogQuest1010Sc::SCROLL_DELAY + DialogQuest1010Sc::SCROLL_SECONDS + 0.1);
      EXPECT_NEAR(d->scrollView->normalizedPosition(), DialogQuest1010Sc::ScrollPositionFor(1, LayoutUtils::RealHeight()), 0.01f);
    }
  }
  EXPECT_TRUE(ten->IsReady());
  EXPECT_TRUE(Shown(ten->btnCollect));
  EXPECT_FALSE(Shown(ten->btnWatch));
  EXPECT_TRUE(Data1010Utils::notifiedQuestIDs.empty()) << "video quests are never announced";
}

TEST_F(QuestTest, TheBadgeCountsWhatIsReadyAndCollectedGroupsJoinTheDraws) {
  StoreLoginDays(3);
  OpenGame(RowBut(0, {3}), {0, 1, 4});
  WaitIdle();
  Frames(2);
  // Three login days make two groups ready: 1400 for the second day and 1500 for the third.
  EXPECT_EQ(State()["questBadge"], 2);
  engine::Node* corner = C()->views().questBtn->FindChild(Game1010Controller::QUEST_CORNER_NAME);
  EXPECT_TRUE(corner->active());
  EXPECT_EQ(corner->FindChild(Game1010Controller::QUEST_COUNT_NAME)->GetComponent<engine::Label>()->text(), "2");
  DialogQuest1010Sc* d = OpenQuests();
  ASSERT_NE(d, nullptr);
  Run(0.3);
  for (int32_t gid : {1400, 1500}) {
    Events("sounds");
    Tap(Row(d, gid)->btnCollect);
    Frames(1);
    EXPECT_TRUE(Data1010Utils::IsShapeCollected(gid));
    EXPECT_TRUE(Shown(Row(d, gid)->labelComplete));
    EXPECT_FALSE(Shown(Row(d, gid)->btnCollect));
    EXPECT_NE(d->getshapeRect->FindChild("DialogGetShapeSc"), nullptr) << "the popup of the collected group";
  }
  // Collecting lowers the badge while the list is still open, and at zero the whole corner is
  // hidden, not just its number.
  EXPECT_EQ(State()["questBadge"], 0);
  EXPECT_FALSE(corner->active());
  Run(2.6);
  EXPECT_EQ(d->getshapeRect->FindChild("DialogGetShapeSc"), nullptr) << "the popup has gone";
  TapNode("Close");
  Frames(2);
  EXPECT_FALSE(IsOpen(DialogQuest1010Sc::NODE_NAME));
  // The last piece dropped: the refill may draw from the groups just collected.
  DragTo(0, {0, 3});
  EXPECT_TRUE(HasBlock(0, 3)) << State().dump();
  const std::vector<int32_t>& groups = C()->game().GetUnlockedGroups();
  // Group 1100 is among the unlocked groups although this test never collects it.
  for (int32_t gid : {1100, 1400, 1500}) EXPECT_NE(std::find(groups.begin(), groups.end(), gid), groups.end()) << gid;
}

TEST_F(QuestTest, AQuestBoughtWithCoinsNeedsTheCoins) {
  OpenGame(RowBut(0, {3}), {0, 1, 4});
  WaitIdle();
  DialogQuest1010Sc* d = OpenQuests();
  ASSERT_NE(d, nullptr);
  // No group of the table is bought; a row given a buy quest shows how one would be.
  Quest1010Item* row = Row(d, 1800);
  // The condition holds the group, the kind of unlock and the amount. The row shows the change
  // once UpdateStatus() has run, so each change meant to be seen is followed by that call.
  row->condition = {1800, UnlockType::STAR_BUY, 500};
  row->UpdateStatus();
  EXPECT_FALSE(row->IsReady()) << "300 coins of 500";
  EXPECT_TRUE(Shown(row->progressTrack));
  EXPECT_EQ(row->priceText->text(), "\u00D7500");
  UserData::AddCoin(200);
  row->UpdateStatus();
  ASSERT_TRUE(Shown(row->btnBuy));
  // 300 + 200 - 1 leaves 499, one short. The row is not updated, so its buy button still stands
  // from when there were 500; OnBuy() therefore has to check the coins itself.
  UserData::AddCoin(-1);
  Events("toasts");
  row->OnBuy();
  Frames(1);
  EXPECT_EQ(LastToast(), Quest1010Item::NOT_ENOUGH_STARS);
  UserData::AddCoin(1);
  row->OnBuy();
  // The price is taken in full, 500 - 500 = 0, and the group is collected in the same call.
  EXPECT_EQ(UserData::coinAmount, 0);
  EXPECT_TRUE(Data1010Utils::IsShapeCollected(1800));
}

}  // namespace
