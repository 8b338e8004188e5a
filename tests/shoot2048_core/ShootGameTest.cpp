// Shoot 2048 moves: launches and their resolution (gap closing, merges, chains, scoring, the
// combo and the full board), the round start, the tools and the revive.
#include <gtest/gtest.h>

#include "shoot2048/core/ShootGame.h"
#include "tests/shoot2048_core/ShootTestSupport.h"

namespace {

using namespace shoot_test;
using game2048::BlockId;
using shoot2048::ShootBoard;
using shoot2048::BoardFull;
using shoot2048::Landed;
using shoot2048::Merged;
using shoot2048::MergeMoveDirection;
using shoot2048::MovedUp;
using shoot2048::Removed;
using shoot2048::RemoveReason;
using shoot2048::Scored;
using shoot2048::ShootEvents;
using shoot2048::ShootGame;
using shoot2048::Swapped;

const Picture kEmptyRows = {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."};

Picture Top(const std::string& row6) {
  Picture p{row6};
  p.insert(p.end(), kEmptyRows.begin(), kEmptyRows.end());
  return p;
}

struct LaunchCase {
  const char* what;
  Picture before;
  int col;
  int power;
  Picture after;
  Coords target;       // where the merge result stays
  bool targetLaunched; // the launched block is the one that stays
};

TEST(ShootGame, LandingMergesKeepTheRightCell) {
  const std::vector<LaunchCase> cases = {
      {"a 2 beside a resting 2 keeps its own cell", Top("2 . . . ."), 1, 1, Top(". 4 . . ."), {6, 1}, true},
      {"a 2 under a resting 2 joins the upper block", Top("2 . . . ."), 0, 1, Top("4 . . . ."), {6, 0}, false},
      {"a 4 between two 4s makes a 16 in the middle", Top("4 . 4 . ."), 1, 2, Top(". 16 . . ."), {6, 1}, true},
  };
  for (const LaunchCase& c : cases) {
    SCOPED_TRACE(c.what);
    ShootGame game(BoardOf(c.before));
    const auto events = game.Launch(c.col, c.power);
    ASSERT_TRUE(events);
    EXPECT_EQ(PictureOf(game.Board()), board_picture::Normalised(c.after));
    const auto landed = EventsOf<Landed>(*events);
    const auto merged = EventsOf<Merged>(*events);
    ASSERT_EQ(landed.size(), 1u);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_TRUE(landed[0].merges);
    EXPECT_EQ(merged[0].cell, c.target);
    EXPECT_EQ(merged[0].target == landed[0].block, c.targetLaunched);
    EXPECT_EQ(game.Board().GetBlock(c.target)->id, merged[0].target);
    EXPECT_FALSE(game.CanUndo());
  }
}

TEST(ShootGame, MergeEventNamesSourcesDirectionsAndScore) {
  ShootGame game(BoardOf(Top("2 . . . .")));
  const BlockId resting = game.Board().GetBlock(6, 0)->id;
  const auto events = game.Launch(1, 1);
  ASSERT_TRUE(events);
  ASSERT_EQ(events->size(), 3u);
  const auto& landed = std::get<Landed>((*events)[0]);
  EXPECT_EQ(landed.cell, (Coords{6, 1}));
  EXPECT_EQ(landed.power, 1);
  const auto& merged = std::get<Merged>((*events)[1]);
  EXPECT_EQ(merged.target, landed.block);
  EXPECT_EQ(merged.oldPower, 1);
  EXPECT_EQ(merged.newPower, 2);
  ASSERT_EQ(merged.sources.size(), 1u);
  EXPECT_EQ(merged.sources[0].block, resting);
  EXPECT_EQ(merged.sources[0].cell, (Coords{6, 0}));
  EXPECT_EQ(merged.sources[0].direction, MergeMoveDirection::MOVE_RIGHT);
  EXPECT_EQ(merged.combo, 1);
  EXPECT_FALSE(merged.followsMerge);
  const auto& scored = std::get<Scored>((*events)[2]);
  EXPECT_EQ(scored.points, 4);
  EXPECT_EQ(scored.total, 4);
  EXPECT_EQ(game.Score(), 4);
  EXPECT_EQ(game.Stats().Count(2), 1);
}

TEST(ShootGame, ChainedMergesCountTheComboAndScoreEveryResult) {
  // 16, 8, 4, 2 from the top of column 0: a launched 2 climbs the column in four merges.
  ShootGame game(BoardOf({"16 . . . .", "8 . . . .", "4 . . . .", "2 . . . .", ". . . . .", ". . . . .", ". . . . ."}));
  const auto events = game.Launch(0, 1);
  ASSERT_TRUE(events);
  EXPECT_EQ(PictureOf(game.Board()), board_picture::Normalised(Top("32 . . . .")));
  const auto merged = EventsOf<Merged>(*events);
  const auto scored = EventsOf<Scored>(*events);
  ASSERT_EQ(merged.size(), 4u);
  ASSERT_EQ(scored.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(merged[i].combo, i + 1);
    EXPECT_EQ(merged[i].followsMerge, i > 0);
    EXPECT_EQ(merged[i].cell, (Coords{3 + i, 0}));  // always the upper block
    EXPECT_EQ(merged[i].sources[0].direction, MergeMoveDirection::MOVE_UP);
    EXPECT_EQ(scored[i].points, 4LL << i);
  }
  EXPECT_EQ(game.Score(), 4 + 8 + 16 + 32);
  EXPECT_EQ(game.MergeCombo(), 5);
  const game2048::RoundStart start = game.StartRound();
  EXPECT_EQ(start.scoreBonusPower, 0);
  ASSERT_TRUE(start.comboMessage);
  EXPECT_STREQ(start.comboMessage->text, "Good!");
  EXPECT_EQ(game.MergeCombo(), 1);
}

TEST(ShootGame, ComboMessagesByMergesInTheRound) {
  struct Case {
    int merges;
    const char* text;  // nullptr: none
    int level;
  };
  const std::vector<Case> cases = {{0, nullptr, 0}, {2, nullptr, 0}, {3, nullptr, 0}, {4, "Good!", 1},
                                   {5, "Nice!", 2},  {6, "WOW!", 3},   {7, "Incredible!", 4}, {12, "Incredible!", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.merges);
    const auto m = game2048::ComboMessageFor(1 + c.merges);
    ASSERT_EQ(m.has_value(), c.text != nullptr);
    if (m) {
      EXPECT_STREQ(m->text, c.text);
      EXPECT_EQ(m->soundLevel, c.level);
    }
  }
  // A whole column of six merges, played: the round start shows "WOW!".
  ShootGame game(BoardOf({"64 . . . .", "32 . . . .", "16 . . . .", "8 . . . .", "4 . . . .", "2 . . . .", ". . . . ."}));
  ASSERT_TRUE(game.Launch(0, 1));
  EXPECT_EQ(PictureOf(game.Board()), board_picture::Normalised(Top("128 . . . .")));
  EXPECT_STREQ(game.StartRound().comboMessage->text, "WOW!");
}

TEST(ShootGame, TutorialScriptPlaysOutWithGapClosingAndPriorities) {
  // The tutorial board and its three launches (a 2 into column 1, a 4 and a 16 into column 2).
  ShootBoard board;
  board.Place({6, 1}, 1);
  board.Place({6, 3}, 2);
  board.Place({5, 3}, 5);
  board.Place({4, 3}, 6);
  ShootGame game(board);
  EXPECT_EQ(game.MaxPowerOnBoard(), 6);
  game.StartRound();

  ASSERT_TRUE(game.Launch(1, 1));
  EXPECT_EQ(PictureOf(game.Board()), board_picture::Normalised({". 4 . 4 .", ". . . 32 .", ". . . 64 .", ". . . . .",
                                                                 ". . . . .", ". . . . .", ". . . . ."}));
  game.StartRound();

  // Three 4s in a row: the launched middle one becomes 16; column 3 closes its gap upwards.
  const auto second = game.Launch(2, 2);
  ASSERT_TRUE(second);
  EXPECT_EQ(PictureOf(game.Board()), board_picture::Normalised({". . 16 32 .", ". . . 64 .", ". . . . .", ". . . . .",
                                                                 ". . . . .", ". . . . .", ". . . . ."}));
  const auto moves = EventsOf<MovedUp>(*second);
  ASSERT_EQ(moves.size(), 1u);
  ASSERT_EQ(moves[0].moves.size(), 2u);
  EXPECT_EQ(moves[0].moves[0].from, (Coords{5, 3}));
  EXPECT_EQ(moves[0].moves[0].to, (Coords{6, 3}));
  game.StartRound();

  // 16 joins the upper 16 (32), which takes its equal-priority neighbour (64, the start stays);
  // the 64 that closes the gap beside it was moved, so the merge gathers at its cell (128).
  const auto third = game.Launch(2, 4);
  ASSERT_TRUE(third);
  EXPECT_EQ(PictureOf(game.Board()), board_picture::Normalised(Top(". . . 128 .")));
  const auto merged = EventsOf<Merged>(*third);
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_EQ(merged[0].cell, (Coords{6, 2}));
  EXPECT_EQ(merged[1].cell, (Coords{6, 2}));
  EXPECT_TRUE(merged[1].followsMerge);
  EXPECT_EQ(merged[2].cell, (Coords{6, 3}));
  EXPECT_FALSE(merged[2].followsMerge);  // a gap-closing step came between
  EXPECT_EQ(merged[2].sources[0].direction, MergeMoveDirection::MOVE_RIGHT);
  EXPECT_EQ(game.Score(), 4 + 16 + 32 + 64 + 128);
}

// No two orthogonal neighbours equal: nothing on it can merge.
Picture QuietFullBoard(const char* lastBottomCell) {
  Picture p;
  const char* numbers[] = {"2", "4", "8", "16", "32"};
  for (int row = 6; row >= 0; --row) {
    std::string line;
    for (int col = 0; col < 5; ++col) {
      line += (col > 0 ? " " : "");
      line += (row == 0 && col == 4) ? lastBottomCell : numbers[(row + 2 * col) % 5];
    }
    p.push_back(line);
  }
  return p;
}

TEST(ShootGame, ALaunchThatFillsTheLastCellEndsWithBoardFull) {
  ShootGame game(BoardOf(QuietFullBoard(".")));
  EXPECT_FALSE(game.Board().IsBoardFull());
  EXPECT_EQ(game.Board().GetTargetRowOfCol(4), 0);
  const auto events = game.Launch(4, 7);  // 128 touches nothing equal
  ASSERT_TRUE(events);
  EXPECT_TRUE(std::holds_alternative<BoardFull>(events->back()));
  EXPECT_EQ(game.Board().Count(), 35);
  EXPECT_TRUE(game.CanUndo());
  // Every column is full now: nothing more is accepted.
  for (int col = 0; col < 5; ++col) EXPECT_FALSE(game.Launch(col, 1)) << col;
}

TEST(ShootGame, RefusedLaunchesChangeNothing) {
  ShootGame game(BoardOf({"2 . . . .", "4 . . . .", "2 . . . .", "4 . . . .", "2 . . . .", "4 . . . .", "2 . . . ."}));
  const Picture before = PictureOf(game.Board());
  EXPECT_FALSE(game.Launch(0, 1));   // full column
  EXPECT_FALSE(game.Launch(-1, 1));  // off the board
  EXPECT_FALSE(game.Launch(5, 1));
  EXPECT_FALSE(game.Launch(1, 0));   // not a power
  EXPECT_FALSE(game.Launch(1, 31));
  EXPECT_EQ(PictureOf(game.Board()), before);
  EXPECT_EQ(game.Score(), 0);
}

TEST(ShootGame, RoundStartBonusForANewHighestBlockOnly) {
  // 256 + 256 = 512: the first round start with 512 on the board earns the bonus, the next not.
  ShootGame game(BoardOf(Top("256 . . . .")));
  game.StartRound();
  ASSERT_TRUE(game.Launch(1, 8));
  game2048::RoundStart start = game.StartRound();
  EXPECT_EQ(start.scoreBonusPower, 9);
  EXPECT_FALSE(start.comboMessage);
  EXPECT_EQ(game.StartRound().scoreBonusPower, 0);

  // The hammer takes the 512 away; making 512 again earns the bonus again.
  ASSERT_TRUE(game.Knock({6, 1}));
  EXPECT_EQ(game.StartRound().scoreBonusPower, 0);
  ASSERT_TRUE(game.Launch(0, 8));
  game.StartRound();
  ASSERT_TRUE(game.Launch(1, 8));
  EXPECT_EQ(game.StartRound().scoreBonusPower, 9);

  // A continued game starts from its highest block: an existing 512 earns nothing.
  ShootGame continued(BoardOf(Top("512 . . . .")));
  EXPECT_EQ(continued.StartRound().scoreBonusPower, 0);
}

TEST(ShootGame, TheBonusTakesPrecedenceOverTheComboMessage) {
  ShootGame game(BoardOf({"256 . . . .", "128 . . . .", "64 . . . .", "32 . . . .", ". . . . .", ". . . . .", ". . . . ."}));
  game.StartRound();
  ASSERT_TRUE(game.Launch(0, 5));  // four merges up to 512
  const game2048::RoundStart start = game.StartRound();
  EXPECT_EQ(start.scoreBonusPower, 9);
  EXPECT_FALSE(start.comboMessage);
}

TEST(ShootGame, HammerClosesTheGapAndTheMovedBlockMergesAtItsOwnCell) {
  ShootGame game(BoardOf({"2 16 . . .", "8 4 . . .", "4 . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}));
  EXPECT_FALSE(game.Knock({3, 0}));  // an empty cell
  const auto events = game.Knock({5, 0});
  ASSERT_TRUE(events);
  ASSERT_GE(events->size(), 3u);
  const auto& removed = std::get<Removed>((*events)[0]);
  EXPECT_EQ(removed.reason, RemoveReason::KNOCKED);
  EXPECT_EQ(removed.power, 3);
  ASSERT_TRUE(std::holds_alternative<MovedUp>((*events)[1]));
  const auto merged = EventsOf<Merged>(*events);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0].cell, (Coords{5, 0}));  // the moved 4 beats the resting 4
  EXPECT_EQ(PictureOf(game.Board()),
            board_picture::Normalised({"2 16 . . .", "8 . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}));
}

TEST(ShootGame, SwapChecksBothBlocksAndTheStartKeepsItsCellOnEqualPriority) {
  ShootGame game(BoardOf({"4 2 8 . .", "2 . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}));
  EXPECT_FALSE(game.Swap({6, 0}, {6, 3}));  // an empty cell
  const BlockId picked = game.Board().GetBlock(6, 2)->id;
  const BlockId touched = game.Board().GetBlock(5, 0)->id;
  const auto events = game.Swap({6, 2}, {5, 0});
  ASSERT_TRUE(events);
  const auto& swapped = std::get<Swapped>((*events)[0]);
  EXPECT_EQ(swapped.first, picked);
  EXPECT_EQ(swapped.second, touched);
  // The 2 now at (6,2) meets the resting 2 at (6,1); both rest, so the checked one stays.
  const auto merged = EventsOf<Merged>(*events);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0].target, touched);
  EXPECT_EQ(merged[0].cell, (Coords{6, 2}));
  EXPECT_EQ(PictureOf(game.Board()),
            board_picture::Normalised({"4 . 4 . .", "8 . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}));
}

TEST(ShootGame, SwappingABlockWithItselfLeavesTheBoard) {
  ShootGame game(BoardOf(Top("2 4 . . .")));
  const auto events = game.Swap({6, 1}, {6, 1});
  ASSERT_TRUE(events);
  ASSERT_EQ(events->size(), 1u);
  EXPECT_EQ(std::get<Swapped>((*events)[0]).first, std::get<Swapped>((*events)[0]).second);
  EXPECT_EQ(PictureOf(game.Board()), board_picture::Normalised(Top("2 4 . . .")));
}

TEST(ShootGame, UndoTakesBackALandingThatDidNotMergeUntilTheBoardChanges) {
  ShootGame game(BoardOf(Top("2 8 . . .")));
  auto events = game.Launch(0, 2);
  ASSERT_TRUE(events);
  const auto landed = std::get<Landed>((*events)[0]);
  EXPECT_FALSE(landed.merges);
  game.StartRound();  // the next block waits; the undo is offered during this round
  ASSERT_TRUE(game.CanUndo());
  EXPECT_EQ(game.UndoBlock(), landed.block);
  const auto lifted = game.Undo();
  ASSERT_TRUE(lifted);
  EXPECT_EQ(lifted->reason, RemoveReason::LIFTED);
  EXPECT_EQ(lifted->cell, (Coords{5, 0}));
  EXPECT_EQ(lifted->power, 2);
  EXPECT_EQ(PictureOf(game.Board()), board_picture::Normalised(Top("2 8 . . .")));
  EXPECT_FALSE(game.CanUndo());
  EXPECT_FALSE(game.Undo());

  // Any other change of the board since the landing withdraws the undo.
  struct Change {
    const char* what;
    void (*apply)(ShootGame&);
  };
  const std::vector<Change> changes = {
      {"a hammer blow elsewhere", [](ShootGame& g) { ASSERT_TRUE(g.Knock({6, 1})); }},
      {"a hammer blow on the block itself", [](ShootGame& g) { ASSERT_TRUE(g.Knock({4, 0})); }},
      {"a swap", [](ShootGame& g) { ASSERT_TRUE(g.Swap({6, 0}, {6, 1})); }},
      {"a revive", [](ShootGame& g) { g.ClearReviveRows(); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    ShootGame g(BoardOf({"2 8 . . .", "4 . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}));
    ASSERT_TRUE(g.Launch(0, 3));  // an 8 under the 4, no merge
    ASSERT_TRUE(g.CanUndo());
    c.apply(g);
    EXPECT_FALSE(g.CanUndo());
  }
}

TEST(ShootGame, ReviveCrushesTheThreeRowsNearestTheLauncher) {
  ShootGame game(BoardOf(QuietFullBoard("64")));
  ASSERT_TRUE(game.Board().IsBoardFull());
  const ShootEvents events = game.ClearReviveRows();
  EXPECT_EQ(events.size(), 15u);
  for (const auto& e : events) EXPECT_EQ(std::get<Removed>(e).reason, RemoveReason::CRUSHED);
  EXPECT_EQ(game.Board().Count(), 20);
  for (int col = 0; col < 5; ++col) EXPECT_EQ(game.Board().GetTargetRowOfCol(col), 2);
  // With nothing in those rows a revive crushes nothing.
  EXPECT_TRUE(game.ClearReviveRows().empty());
}

}  // namespace
