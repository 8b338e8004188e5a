// The level list: the page it opens on, the colours and ticks of its tiles, the page buttons
// and their labels, the turn to the current level's row, and replaying a level.
#include "ListsFixture.h"

#include <cmath>

#include "ballsort/BallSortBars.h"
#include "ballsort/LevelItemSc.h"
#include "engine/views/ScrollView.h"
#include "ui/LayoutUtils.h"

namespace {

// Checks the level list by reading the open dialog's tiles, buttons and scroll position. The
// helpers turn engine objects into plain values: a tile is found by the level it shows, its state
// is read from its background colour and the scale of its tick, and a whole page is checked at
// once. Each test first opens Ball Sort with a number of completed levels, since the page, colours
// and scroll position all follow from that, then opens the list and works it by presses or direct
// calls.
class LevelListTest : public ListsTest {
 protected:
  // The tile showing `level` on the current page.
  static LevelItemSc* Tile(DialogLevelList* d, int level) {
    // A level that is not on the current page gives null, and TileHex and Ticked dereference what
    // they get, so page to the level before asking for its tile.
    for (LevelItemSc* item : d->items)
      if (item->GetLevel() == level) return item;
    return nullptr;
  }
  static bool Shown(engine::Button* b) { return b->node()->ActiveInHierarchy(); }
  static std::string ButtonText(engine::Button* b) {
    // TextOf turns a missing child into "<no label>", so a renamed node shows up as a text
    // mismatch instead of a crash.
    return TextOf(b->node()->FindChild(DialogLevelList::BUTTON_TEXT_NAME));
  }
  static uint32_t TileHex(LevelItemSc* t) { return Hex(t->bgImage->color()); }
  // The tick is judged by its scale, not by whether its node is active: a scale of 0 counts as no
  // tick.
  static bool Ticked(LevelItemSc* t) { return t->tickImgRect->scale().x > 0.f; }
  // The tiles show the levels of `page`, in order, in rows of five.
  static void ExpectPage(DialogLevelList* d, int page) {
    // The size comes first because the loop indexes 200 tiles. A failed ASSERT leaves only this
    // helper; the calling test runs on.
    ASSERT_EQ(d->items.size(), 200u);
    // Pages and tiles count from 0 and levels from 1: on page 2, tile 49 must show 2 * 200 + 49 +
    // 1 = 450.
    for (int k = 0; k < 200; ++k) ASSERT_EQ(d->items[k]->GetLevel(), page * 200 + k + 1) << "tile " << k;
    EXPECT_EQ(TextOf(d->items[0]->levelTxt->node()), std::to_string(page * 200 + 1));
    EXPECT_EQ(d->levelRangeText->text(), std::to_string(page * 200 + 1) + "-" + std::to_string(page * 200 + 200));
  }
};

TEST_F(LevelListTest, AtLevelOneItOpensOnTheFirstPageWithTileOneGoldAndOnlyANextButton) {
  // The argument is the number of completed levels, so 0 puts the player on level 1.
  OpenBallSort(0);
  DialogLevelList* d = OpenLevelList();
  ASSERT_EQ(engine::E().FindTopmost("LevelDialog"), d->node());
  EXPECT_EQ(d->currentPage, 0);
  // The last page ends at level 3000, which makes 15 pages of 200, numbered 0 to 14.
  EXPECT_EQ(d->maxPageIndex, 14);
  ExpectPage(d, 0);
  EXPECT_EQ(d->items[0]->node()->name(), "Item0");
  EXPECT_EQ(d->items[199]->node()->name(), "Item199");

  EXPECT_EQ(TileHex(Tile(d, 1)), LevelItemSc::COLOR_CURRENT);
  EXPECT_FALSE(Ticked(Tile(d, 1)));
  EXPECT_EQ(TileHex(Tile(d, 2)), LevelItemSc::COLOR_LOCKED);
  EXPECT_FALSE(Ticked(Tile(d, 2)));

  EXPECT_FALSE(Shown(d->btnPrev));
  ASSERT_TRUE(Shown(d->btnNext));
  EXPECT_EQ(ButtonText(d->btnNext), "201-400 >>");
  // The first row is already in the middle as far as the top allows.
  EXPECT_FLOAT_EQ(d->scrollView->normalizedPosition(), 1.f);
  // Rows of five, 192 apart.
  EXPECT_FLOAT_EQ(d->items[1]->node()->position().x - d->items[0]->node()->position().x, 192.f);
  // Tile 5 is the first of the second row. Positions grow upwards, so the upper row has the larger
  // y.
  EXPECT_FLOAT_EQ(d->items[0]->node()->position().y - d->items[5]->node()->position().y, 192.f);
  // 200 tiles in rows of five make 40 rows; 40 * 192 = 7680, and 40 more are left over.
  EXPECT_FLOAT_EQ(d->levelListLayer->size().y, 7720.f);
  EXPECT_FLOAT_EQ(d->scrollView->node()->size().y, 1920.f - 560.f);
}

TEST_F(LevelListTest, AtLevel450ItOpensOnTheThirdPageWithRow450InTheMiddle) {
  OpenBallSort(449);
  // Opened directly because OpenLevelList would run past both the delay and the turn that are
  // timed below.
  DialogLevelList* d = DialogLevelList::Open(Layer(), C());
  test::Frames(2);
  // Level 450 has index 449, and 449 / 200 gives page 2.
  EXPECT_EQ(d->currentPage, 2);
  ExpectPage(d, 2);
  // Node names carry the index over all pages, from 0, so the tile for level 401 is Item400.
  EXPECT_EQ(d->items[0]->node()->name(), "Item400");
  EXPECT_EQ(ButtonText(d->btnPrev), "<< 201-400");
  EXPECT_EQ(ButtonText(d->btnNext), "601-800 >>");
  EXPECT_EQ(TileHex(Tile(d, 401)), LevelItemSc::COLOR_COMPLETED);
  EXPECT_TRUE(Ticked(Tile(d, 449)));
  EXPECT_EQ(TileHex(Tile(d, 450)), LevelItemSc::COLOR_CURRENT);
  EXPECT_EQ(TileHex(Tile(d, 451)), LevelItemSc::COLOR_LOCKED);

  // It waits half a second, then turns in a tenth of a second.
  test::Run(0.45);
  EXPECT_FLOAT_EQ(d->scrollView->normalizedPosition(), 1.f);
  // Together with the 0.45 s before, this passes the 0.6 s at which the turn ends.
  test::Run(0.2);
  const float v = 1920.f - 560.f;
  // Level 450 is tile 49 of its page, hence row 49 / 5 = 9, whose centre lies 96 + 1728 = 1824
  // below the top. Less half the view (680) that is 1144 of the 6360 the list can travel, so the
  // position is about 0.82, where 1 is the top.
  const float expected = 1.f - (96.f + 192.f * 9.f - v * 0.5f) / (7720.f - v);
  EXPECT_NEAR(d->scrollView->normalizedPosition(), expected, 1e-4f);
  // Row 9 (levels 446-450) now sits in the middle of the list.
  const float listCentre = d->scrollView->node()->WorldPosition().y;
  EXPECT_NEAR(Tile(d, 450)->node()->WorldPosition().y, listCentre, 1.f);
}

// A taller phone shows more of the list; the panel still fits and row 450 still lands in the
// middle.
TEST_F(LevelListTest, OnATallScreenTheListGrowsWithTheScreen) {
  // The size must be set and the cached layout dropped before the scene and dialog are built, or
  // they could be laid out for the old height.
  engine::E().canvas().SetScreenSize(1080, 2400);
  LayoutUtils::ResetCacheForTests();
  ASSERT_FLOAT_EQ(LayoutUtils::RealHeight(), 2400.f);
  OpenBallSort(449);
  DialogLevelList* d = OpenLevelList();
  EXPECT_FLOAT_EQ(d->scrollView->node()->size().y, 2400.f - 560.f);
  EXPECT_LE(d->panel->size().y, 2400.f);
  EXPECT_NEAR(Tile(d, 450)->node()->WorldPosition().y, d->scrollView->node()->WorldPosition().y, 1.f);
}

TEST_F(LevelListTest, TheTurnCentresARowAsFarAsTheEndsAllow) {
  const float v = 1360.f;
  EXPECT_FLOAT_EQ(DialogLevelList::ScrollPositionForRow(0, v), 1.f);
  EXPECT_FLOAT_EQ(DialogLevelList::ScrollPositionForRow(3, v), 1.f);  // 96 + 576 < 680
  // Row 20 can be centred exactly: 3256 / 6360 is about 0.51, leaving a position near 0.49.
  EXPECT_NEAR(DialogLevelList::ScrollPositionForRow(20, v), 1.f - (96.f + 3840.f - 680.f) / 6360.f, 1e-6f);
  // Row 39 would need 96 + 7488 - 680 = 6904, more than the 6360 available.
  EXPECT_FLOAT_EQ(DialogLevelList::ScrollPositionForRow(39, v), 0.f);  // clamped at the bottom
}

TEST_F(LevelListTest, PagingToTheLastPageAndBackToTheCurrentOne) {
  OpenBallSort(449);
  DialogLevelList* d = OpenLevelList();
  // The list has to be away from the top here, or the jump to the top checked below would prove
  // nothing.
  ASSERT_LT(d->scrollView->normalizedPosition(), 1.f);

  // One page on: the list jumps to the top and the rows fade in one after another.
  engine::EventLog::Clear();
  Press(d->btnNext->node());
  EXPECT_EQ(Count(engine::EventLog::Drain(), "sounds", "click"), 1);
  ExpectPage(d, 3);
  EXPECT_FLOAT_EQ(d->scrollView->normalizedPosition(), 1.f);
  EXPECT_EQ(ButtonText(d->btnPrev), "<< 401-600");
  EXPECT_EQ(TileHex(Tile(d, 601)), LevelItemSc::COLOR_LOCKED);
  EXPECT_FALSE(Ticked(Tile(d, 601)));
  test::Run(0.5);
  EXPECT_FLOAT_EQ(d->items[0]->node()->alpha(), 1.f);
  // Row 39 waiting 0.78 s means each row starts 0.02 s after the one above it.
  EXPECT_LT(d->items[199]->node()->alpha(), 0.01f);  // row 39 waits 0.78 s
  test::Run(0.6);
  EXPECT_FLOAT_EQ(d->items[199]->node()->alpha(), 1.f);

  // From page 3, eleven steps reach page 14, the last.
  for (int i = 0; i < 11; ++i) d->OnNextPage();
  ExpectPage(d, 14);
  EXPECT_EQ(d->levelRangeText->text(), "2801-3000");
  EXPECT_FALSE(Shown(d->btnNext));
  EXPECT_EQ(ButtonText(d->btnPrev), "<< 2601-2800");
  // The button is hidden by now, so only a direct call can try to go past the end; the page must
  // not move.
  d->OnNextPage();
  EXPECT_EQ(d->currentPage, 14);

  PressPath(d->panel, DialogLevelList::CURRENT_NAME);
  EXPECT_EQ(d->currentPage, 2);
  ExpectPage(d, 2);
  EXPECT_EQ(ButtonText(d->btnPrev), "<< 201-400");
  EXPECT_EQ(ButtonText(d->btnNext), "601-800 >>");
  EXPECT_EQ(TileHex(Tile(d, 450)), LevelItemSc::COLOR_CURRENT);

  while (d->currentPage > 0) Press(d->btnPrev->node());
  ExpectPage(d, 0);
  EXPECT_FALSE(Shown(d->btnPrev));
  d->OnPrevPage();
  EXPECT_EQ(d->currentPage, 0);
}

TEST_F(LevelListTest, APlayerPastTheLastLevelSeesTheLastPageAllDone) {
  OpenBallSort(SortLevelConfig::TOTAL_LEVEL);
  // By division alone, a level after the last would fall on page 15, which does not exist, so the
  // dialog has to hold the page at 14.
  ASSERT_EQ(DataBallUtils::currentLevel, SortLevelConfig::TOTAL_LEVEL + 1);
  DialogLevelList* d = OpenLevelList();
  EXPECT_EQ(d->currentPage, 14);
  ExpectPage(d, 14);
  for (LevelItemSc* t : d->items) ASSERT_EQ(TileHex(t), LevelItemSc::COLOR_COMPLETED);
  d->OnNavi2Current();
  EXPECT_EQ(d->currentPage, 14);
}

TEST_F(LevelListTest, AGreyTileDoesNothingAndABlueOneReplaysItsLevelAndClosesTheList) {
  OpenBallSort(19);
  ASSERT_EQ(C()->CurrentLevel(), 20);
  CallbackRecorder cb;
  DialogLevelList* d = OpenLevelList(&cb);
  // The node is kept so that the test can ask whether the grey tile's press destroyed it. After
  // the blue tile's press the dialog is looked up by name instead.
  engine::Node* dialog = d->node();

  engine::EventLog::Clear();
  Press(Tile(d, 21)->node());
  EXPECT_FALSE(dialog->destroyed());
  EXPECT_EQ(C()->CurrentLevel(), 20);
  EXPECT_EQ(Count(engine::EventLog::Drain(), "sounds", "click"), 0);

  Press(Tile(d, 5)->node());
  EXPECT_EQ(engine::E().FindTopmost("LevelDialog"), nullptr);
  EXPECT_EQ(C()->CurrentLevel(), 5);
  EXPECT_EQ(cb.closed, 0) << "starting a level is not a close";
  // The level on screen and the player's progress are separate: replaying 5 leaves the current
  // level at 20 and the stored maximum at 19.
  EXPECT_EQ(DataBallUtils::currentLevel, 20);
  EXPECT_EQ(store_.GetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, 0), 19);
}

TEST_F(LevelListTest, CloseLeavesTheLayerBeforeTellingTheScene) {
  OpenBallSort(4);
  CallbackRecorder cb;
  // With the layer set, the recorder counts its children at the moment of the callback. A 0 means
  // the dialog had already left; without a callback the count would stay -1.
  cb.layer = Layer();
  DialogLevelList* d = OpenLevelList(&cb);
  ASSERT_EQ(Layer()->ChildCount(), 1u);
  engine::EventLog::Clear();
  d->OnClickClose();
  EXPECT_EQ(cb.closed, 1);
  EXPECT_EQ(cb.dialogsOnLayerWhenClosed, 0);
  EXPECT_EQ(Count(engine::EventLog::Drain(), "sounds", "click"), 1);
  test::Frames(1);
  EXPECT_EQ(engine::E().FindTopmost("LevelDialog"), nullptr);
}

TEST_F(LevelListTest, TheEntranceSlidesInFromTheLeftInHalfASecond) {
  OpenBallSort(4);
  DialogLevelList* d = DialogLevelList::Open(Layer(), C());
  const float start = d->panel->position().x;
  // Half the panel plus half the 1080 width puts the panel's right edge exactly on the screen's
  // left edge.
  EXPECT_FLOAT_EQ(start, -(d->panel->size().x * 0.5f + 540.f));
  test::Run(0.1);
  EXPECT_LT(d->panel->position().x, -1.f);
  // Still overshooting where the common quarter-second entrance would have come to rest.
  test::Run(0.2);
  // 0.3 s in, a positive x means the panel has passed the centre and has yet to swing back.
  EXPECT_GT(d->panel->position().x, 1.f);
  test::Run(0.25);
  EXPECT_NEAR(d->panel->position().x, 0.f, 1e-3f);
  EXPECT_NEAR(d->panel->position().y, 0.f, 1e-3f);
}

// Replaying an earlier level and finishing it goes on, through Next, to the player's level.
TEST_F(LevelListTest, ReplayingLevelFiveAtLevelTwentyLeadsBackToTwenty) {
  OpenBallSort(19);
  // Opened by the screen's own button.
  Press(engine::E().FindTopmost(BallSortBars::LEVELS_NAME));
  engine::Node* opened = engine::E().FindTopmost(DialogLevelList::NODE_NAME);
  ASSERT_NE(opened, nullptr);
  DialogLevelList* d = opened->GetComponent<DialogLevelList>();
  // The press needs a tile that is in place and on screen. Level 20 is in row 3, which leaves the
  // list at the top, so tile 5 is visible.
  test::Run(1.2);
  Press(Tile(d, 5)->node());
  ASSERT_EQ(C()->CurrentLevel(), 5);
  WaitPlayable();

  const auto solution = SortLevelConfig::GetLevelSolution(5);
  ASSERT_TRUE(solution.ok()) << solution.error();
  for (const MoveDef& m : *solution) {
    // A move is two touches, first the source bottle and then the destination.
    C()->OnTouchBottle(C()->GetBottleByPos(m.sourceIndex));
    C()->OnTouchBottle(C()->GetBottleByPos(m.destIndex));
    // Each move waits until no ball is moving, so the next touch meets bottles at rest.
    ASSERT_TRUE(test::RunUntil([] { return !C()->HasMovingBalls(); }, 5.0));
  }
  ASSERT_TRUE(test::RunUntil([] { return C()->levelComplete; }, 2.0));
  EXPECT_EQ(DataBallUtils::maxCompleteLevel, 19);
  EXPECT_EQ(DataBallUtils::currentLevel, 20);
  // The level counts as complete before the Next button is visible, so the button gets a wait of
  // its own.
  ASSERT_TRUE(test::RunUntil(
      [] {
        engine::Node* next = engine::E().FindTopmost("NextLevel");
        return next && next->ActiveInHierarchy();
      },
      4.0));
  C()->OnClickNextLevel();
  // Next after a replayed level 5 leads to 20, not to 6.
  ASSERT_TRUE(test::RunUntil([] { return C()->CurrentLevel() == 20; }, 6.0));
  EXPECT_EQ(store_.GetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, 0), 19);
}

}  // namespace
