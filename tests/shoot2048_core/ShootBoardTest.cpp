// The Shoot 2048 board queries, gap closing, the match search and the merge target.
#include <gtest/gtest.h>

#include "shoot2048/core/ShootBoard.h"
#include "tests/shoot2048_core/ShootTestSupport.h"

namespace {

using namespace shoot_test;
using game2048::CombinePriority;
using shoot2048::ShootBoard;
using shoot2048::ShootRules;

// One board picture with the answers expected for it, one vector entry per column from left to
// right. Rows count upward from the bottom, so the first picture line is row 6 and the last is row
// 0, and a column fills from row 6 downward.
struct ColumnCase {
  const char* what;
  Picture board;
  std::vector<int> targetRows;  // per column
  std::vector<bool> full;       // per column
  bool boardFull;
};

// The landing row is the empty cell just under a column's lowest block. In the second case column
// 0 holds rows 6 to 2 and so answers 1, the empty column 3 answers 6, and the full column 1
// answers -1. A landing row of 0 still counts as room, which is why one empty bottom cell keeps
// the last board from being full.
TEST(ShootBoard, LandingRowsAndFullColumns) {
  const std::vector<ColumnCase> cases = {
      {"empty board", {".  . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."},
       {6, 6, 6, 6, 6}, {false, false, false, false, false}, false},
      {"rows 6 to 2 held, a full column, a single block",
       {"2 4 8 . 2", "4 8 . . .", "2 4 . . .", "4 8 . . .", "2 4 . . .", ". 8 . . .", ". 4 . . ."},
       {1, -1, 5, 6, 5}, {false, true, false, false, false}, false},
      {"every bottom cell held",
       {"2 4 2 4 2", "4 2 4 2 4", "2 4 2 4 2", "4 2 4 2 4", "2 4 2 4 2", "4 2 4 2 4", "2 4 2 4 2"},
       {-1, -1, -1, -1, -1}, {true, true, true, true, true}, true},
      {"one bottom cell empty",
       {"2 4 2 4 2", "4 2 4 2 4", "2 4 2 4 2", "4 2 4 2 4", "2 4 2 4 2", "4 2 4 2 4", "2 4 . 4 2"},
       {-1, -1, 0, -1, -1}, {true, true, false, true, true}, false},
  };
  // Both vectors are indexed without a bounds check, so a new case must list a value for each of
  // the COL_COUNT columns.
  for (const ColumnCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ShootBoard board = BoardOf(c.board);
    for (int col = 0; col < ShootRules::COL_COUNT; ++col) {
      EXPECT_EQ(board.GetTargetRowOfCol(col), c.targetRows[static_cast<size_t>(col)]) << "column " << col;
      EXPECT_EQ(board.IsColFull(col), c.full[static_cast<size_t>(col)]) << "column " << col;
    }
    EXPECT_EQ(board.IsBoardFull(), c.boardFull);
    // In these cases the game is over exactly when the whole board is full; a single full column
    // does not end it.
    EXPECT_EQ(board.IsGameOver(), c.boardFull);
  }
}

// Queries outside the 7 by 5 board must answer quietly instead of reading past the cells. Each bad
// coordinate goes just one step over an edge, and the hit at (6, 4) shows that the last column
// itself is still inside.
TEST(ShootBoard, OffBoardCellsAndColumnsHoldNothing) {
  const ShootBoard board = BoardOf({"2 2 2 2 2", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  EXPECT_EQ(board.GetBlock(-1, 0), nullptr);
  EXPECT_EQ(board.GetBlock(6, -1), nullptr);
  EXPECT_EQ(board.GetBlock(7, 0), nullptr);
  EXPECT_EQ(board.GetBlock(6, 5), nullptr);
  ASSERT_NE(board.GetBlock(6, 4), nullptr);
  EXPECT_EQ(board.GetTargetRowOfCol(-1), ShootRules::NO_TARGET_ROW);
  EXPECT_EQ(board.GetTargetRowOfCol(5), ShootRules::NO_TARGET_ROW);
  // An off-board column has no landing row and yet is not full, so a caller cannot treat the two
  // answers as opposites there.
  EXPECT_FALSE(board.IsColFull(5));
  // Powers are exponents: a block showing 2 has power 1, which leaves 0 free to mean a board
  // without blocks.
  EXPECT_EQ(board.GetMaxPowerOnBoard(), 1);
  EXPECT_EQ(ShootBoard{}.GetMaxPowerOnBoard(), 0);
}

// Blocks keep their order within a column and slide toward row 6 until no gap is left. In column 1
// the 4 passes one empty cell, from row 4 to row 5, and the 8 passes three, from row 1 to row 4.
TEST(ShootBoard, GapClosingPacksEveryColumnUpAndRaisesPriority) {
  ShootBoard board = BoardOf({". 2 . . 4",
                              "8 . . . .",
                              ". 4 . . .",
                              "16 . . . 8",
                              ". . . . .",
                              ". 8 . . .",
                              ". . . . 2"});
  std::vector<game2048::BlockMove> moves;
  board.CheckAvailablePops(moves);
  EXPECT_EQ(PictureOf(board), board_picture::Normalised({"8 2 . . 4",
                                                          "16 4 . . 8",
                                                          ". 8 . . 2",
                                                          ". . . . .",
                                                          ". . . . .",
                                                          ". . . . .",
                                                          ". . . . ."}));
  // Columns left to right, blocks top to bottom, each by the empty cells above it.
  const std::vector<std::pair<Coords, Coords>> expected = {
      {{5, 0}, {6, 0}}, {{3, 0}, {5, 0}}, {{4, 1}, {5, 1}}, {{1, 1}, {4, 1}}, {{3, 4}, {5, 4}}, {{0, 4}, {4, 4}}};
  // The sizes must agree before the loop, which uses the index of a move to read the expected
  // list.
  ASSERT_EQ(moves.size(), expected.size());
  for (size_t i = 0; i < moves.size(); ++i) {
    EXPECT_EQ(moves[i].from, expected[i].first) << "move " << i;
    EXPECT_EQ(moves[i].to, expected[i].second) << "move " << i;
    // The block found at the destination has the id recorded in the move, so gap closing relocates
    // the same block and does not create a new one.
    EXPECT_EQ(board.GetBlock(moves[i].to)->id, moves[i].block);
    EXPECT_EQ(board.GetBlock(moves[i].to)->priority, CombinePriority::DROP_ON_CRUSH);
  }
  // The 2 in column 1 was already at the top, so it did not move and its priority stays as it was.
  EXPECT_EQ(board.GetBlock(6, 1)->priority, CombinePriority::STABLE);
  // Emptied first so that the check below sees the second pass alone: on a packed board there is
  // nothing to report.
  moves.clear();
  board.CheckAvailablePops(moves);
  EXPECT_TRUE(moves.empty());
}

// The expected group begins with the start cell and includes it even when nothing matches. The
// target is the cell the group merges into.
struct MatchCase {
  const char* what;
  Picture board;
  Coords start;
  std::vector<Coords> group;  // in found order
  Coords target;
};

// Equal neighbours are gathered in the order left, right, below, above. Exactly one neighbour
// makes the search go on from that neighbour, once; two or more end it. So a row of four 4s
// started at column 0 yields columns 0, 1 and 2 and leaves column 3 out. In the larger groups the
// target is the cell that touches all the others: the start, or its single neighbour if the search
// went on.
TEST(ShootBoard, MatchSearchIsTwoStepsDeepAndFindsTheTarget) {
  const std::vector<MatchCase> cases = {
      {"a lone block", {"2 4 . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."},
       {6, 0}, {{6, 0}}, {6, 0}},
      {"a diagonal block is no neighbour",
       {". . 8 . .", "8 8 . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."},
       {5, 0}, {{5, 0}, {5, 1}}, {5, 0}},
      {"an L of three 8s: the single neighbour's neighbour joins, the neighbour stays",
       {". 8 . . .", "8 8 . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."},
       {5, 0}, {{5, 0}, {5, 1}, {6, 1}}, {5, 1}},
      {"a straight row of four gathers three; the middle one stays",
       {"4 4 4 4 .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."},
       {6, 0}, {{6, 0}, {6, 1}, {6, 2}}, {6, 1}},
      {"two equal neighbours stop the search; their own neighbours stay out",
       {"2 2 2 2 2", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."},
       {6, 2}, {{6, 2}, {6, 1}, {6, 3}}, {6, 2}},
      {"all four neighbours: left, right, below, above",
       {". . . . .", ". 16 . . .", "16 16 16 . .", ". 16 . . .", ". . . . .", ". . . . .", ". . . . ."},
       {4, 1}, {{4, 1}, {4, 0}, {4, 2}, {3, 1}, {5, 1}}, {4, 1}},
      {"a single neighbour with three more around it",
       {". . 32 . .", ". 32 32 32 .", ". . 32 . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."},
       {6, 2}, {{6, 2}, {5, 2}, {5, 1}, {5, 3}, {4, 2}}, {5, 2}},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ShootBoard board = BoardOf(c.board);
    const game2048::MatchList group = board.GetMatchListBy(c.start);
    ASSERT_EQ(group.size, static_cast<int>(c.group.size()));
    for (int i = 0; i < group.size; ++i) EXPECT_EQ(group.cells[i], c.group[static_cast<size_t>(i)]) << "cell " << i;
    // A lone block has nothing to merge with, so the target written in its case is not checked.
    if (group.size >= 2) {
      // GetMergeTarget returns an index into the group's cells, not a coordinate.
      EXPECT_EQ(group.cells[board.GetMergeTarget(group)], c.target);
    }
  }
}

// Two equal blocks side by side or one above the other, with the priority each is placed with; the
// search begins at the first one.
struct PairCase {
  const char* what;
  Coords start, other;
  CombinePriority startPriority, otherPriority;
  Coords target;
};

// Being in the same column decides before priority does: the upper block wins whichever of the two
// is the start. Priority matters between columns, and a tie there goes to the start cell.
TEST(ShootBoard, TwoBlockTargetByColumnThenPriority) {
  const std::vector<PairCase> cases = {
      {"in a column the upper block stays, even against the launched block", {5, 0}, {6, 0},
       CombinePriority::DROP_BY_USER, CombinePriority::STABLE, {6, 0}},
      {"in a column the upper block stays when it is the start", {6, 0}, {5, 0},
       CombinePriority::STABLE, CombinePriority::DROP_BY_USER, {6, 0}},
      {"in a row the launched block beats a resting one", {6, 0}, {6, 1},
       CombinePriority::STABLE, CombinePriority::DROP_BY_USER, {6, 1}},
      {"in a row a moved block beats a resting one", {6, 1}, {6, 0},
       CombinePriority::DROP_ON_CRUSH, CombinePriority::STABLE, {6, 1}},
      {"in a row equal priorities keep the start", {6, 1}, {6, 0},
       CombinePriority::STABLE, CombinePriority::STABLE, {6, 1}},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.what);
    ShootBoard board;
    // Placed directly because a picture has no way to write a priority. Both blocks get power 2, a
    // shown 4, so that they match.
    board.Place(c.start, 2, c.startPriority);
    board.Place(c.other, 2, c.otherPriority);
    const game2048::MatchList group = board.GetMatchListBy(c.start);
    ASSERT_EQ(group.size, 2);
    EXPECT_EQ(group.cells[board.GetMergeTarget(group)], c.target);
  }
}

// Coordinates are row then column, and rows grow upward, so going from row 2 to row 3 is a move
// up. A target that differs in both row and column has no direction.
TEST(ShootBoard, DirectionFromAMergedBlockToItsTarget) {
  using shoot2048::GetDirectionFrom;
  using shoot2048::MergeMoveDirection;
  EXPECT_EQ(GetDirectionFrom({3, 1}, {3, 2}), MergeMoveDirection::MOVE_RIGHT);
  EXPECT_EQ(GetDirectionFrom({3, 2}, {3, 1}), MergeMoveDirection::MOVE_LEFT);
  EXPECT_EQ(GetDirectionFrom({2, 1}, {3, 1}), MergeMoveDirection::MOVE_UP);
  EXPECT_EQ(GetDirectionFrom({3, 1}, {2, 1}), MergeMoveDirection::MOVE_DOWN);
  EXPECT_EQ(GetDirectionFrom({3, 1}, {2, 2}), MergeMoveDirection::NONE);
}

}  // namespace
