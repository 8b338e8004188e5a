// The board: where a shape fits, which lines a drop completes, the crush wave's distances and
// the points.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "block1010/core/Board1010.h"
#include "block1010/core/Shape1010Utils.h"
#include "TestRandom.h"

namespace {

constexpr int32_t kFill = 0;  // colour of prepared blocks
constexpr int32_t kDrop = 4;  // colour of dropped pieces

// Fills every cell of the given rows and columns but the listed holes.
void FillLines(Board1010& board, std::vector<int32_t> rows, std::vector<int32_t> cols, std::vector<Coords> holes) {
  auto isHole = [&](const Coords& c) { return std::find(holes.begin(), holes.end(), c) != holes.end(); };
  for (int32_t r : rows)
    for (int32_t c = 0; c < Utils1010::COLS; ++c)
      if (!isHole({r, c})) board.AddBlock({r, c}, kFill);
  for (int32_t c : cols)
    for (int32_t r = 0; r < Utils1010::ROWS; ++r)
      if (!isHole({r, c})) board.AddBlock({r, c}, kFill);
}

// Drops shape `sid` with its first block on `anchor` and runs the line check.
LineCrush DropShape(Board1010& board, int32_t sid, Coords anchor) {
  const CoordsList cells = Board1010::GetPlacementCells(Shape1010Utils::GetShapeInfo(sid), anchor);
  EXPECT_TRUE(board.Place(cells.span(), kDrop));
  return board.CheckMatchLine(cells.span());
}

const CrushedBlock* Find(const LineCrush& crush, Coords cell) {
  for (const CrushedBlock& b : crush.crushed)
    if (b.cell == cell) return &b;
  return nullptr;
}

std::vector<int32_t> DistancesAt(const LineCrush& crush, Coords cell) {
  const CrushedBlock* block = Find(crush, cell);
  return block != nullptr ? block->distances : std::vector<int32_t>{};
}

int32_t EffectCount(const LineCrush& crush) {
  int32_t n = 0;
  for (const CrushedBlock& b : crush.crushed) n += static_cast<int32_t>(b.distances.size());
  return n;
}

}  // namespace

TEST(BoardFit, EveryCoveredCellMustBeOnTheBoardAndFree) {
  Board1010 board;
  board.AddBlock({5, 5}, kFill);
  const Shape1010Info& pair = Shape1010Utils::GetShapeInfo(2);  // (0,0) (0,1)
  EXPECT_FALSE(board.CanPlace(pair, {5, 5})) << "anchor on a block";
  EXPECT_FALSE(board.CanPlace(pair, {5, 4})) << "second block on a block";
  EXPECT_TRUE(board.CanPlace(pair, {5, 6}));
  const Shape1010Info& five = Shape1010Utils::GetShapeInfo(8);
  EXPECT_TRUE(board.CanPlace(five, {0, 5}));
  EXPECT_FALSE(board.CanPlace(five, {0, 6})) << "partly off the right edge";
  EXPECT_FALSE(board.CanPlace(five, {-1, 0}));
  // Shape 17's first cell is (0,2): the anchor is where that cell lands.
  const CoordsList cells = Board1010::GetPlacementCells(Shape1010Utils::GetShapeInfo(17), {2, 9});
  EXPECT_EQ(std::vector<Coords>(cells.begin(), cells.end()),
            (std::vector<Coords>{{2, 9}, {3, 9}, {4, 7}, {4, 8}, {4, 9}}));
  EXPECT_FALSE(board.AddBlock({5, 5}, 1)) << "never two blocks in one cell";
  EXPECT_FALSE(board.Place(std::vector<Coords>{{0, 0}, {0, 0}}, 1));
  EXPECT_EQ(board.BlockCount(), 1);
}

// The whole-board fit check shifts bit rows; it must agree with trying every anchor.
TEST(BoardFit, FitAnywhereAgreesWithTryingEveryAnchor) {
  SeededRandom random(7);
  for (int round = 0; round < 60; ++round) {
    Board1010 board;
    const int density = 40 + round % 55;
    for (int32_t r = 0; r < Utils1010::ROWS; ++r)
      for (int32_t c = 0; c < Utils1010::COLS; ++c)
        if (random(0, 100) < density) board.AddBlock({r, c}, kFill);
    for (const Shape1010Info& shape : Shape1010Utils::SHAPE_DEFINE) {
      bool anyAnchor = false;
      for (int32_t r = 0; r < Utils1010::ROWS && !anyAnchor; ++r)
        for (int32_t c = 0; c < Utils1010::COLS && !anyAnchor; ++c) anyAnchor = board.CanPlace(shape, {r, c});
      ASSERT_EQ(board.HasSolutionForShape(shape), anyAnchor) << "shape " << shape.shapeID << " round " << round;
    }
  }
}

TEST(BoardLines, RowCrushedFromColumnThreeSpreadsOutwards) {
  Board1010 board;
  FillLines(board, {0}, {}, {{0, 3}});
  const LineCrush crush = DropShape(board, 1, {0, 3});
  ASSERT_EQ(crush.lines.size(), 1u);
  EXPECT_EQ(crush.lines[0].line.direction, LineDirection::LINE_ROW);
  EXPECT_EQ(crush.lines[0].source, Coords(0, 3));
  const std::vector<int32_t> expected{3, 2, 1, 0, 1, 2, 3, 4, 5, 6};
  for (int32_t c = 0; c < Utils1010::COLS; ++c) {
    EXPECT_EQ(DistancesAt(crush, {0, c}), std::vector<int32_t>{expected[static_cast<size_t>(c)]}) << "column " << c;
  }
  EXPECT_EQ(crush.lastDistance, 6);
  EXPECT_EQ(crush.combo, 1);
  EXPECT_EQ(crush.scoreAdded, 100);
}

struct ScoreCase {
  const char* name;
  std::vector<int32_t> rows, cols;
  std::vector<Coords> holes;
  int32_t shape;
  Coords anchor;
  int32_t combo, effects, score;
  friend void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }
};

class BoardScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(BoardScore, TenTimesComboForEveryRecordedDistance) {
  const ScoreCase& c = GetParam();
  Board1010 board;
  FillLines(board, c.rows, c.cols, c.holes);
  const LineCrush crush = DropShape(board, c.shape, c.anchor);
  EXPECT_EQ(crush.combo, c.combo);
  EXPECT_EQ(crush.effectPoints, 10 * c.combo);
  EXPECT_EQ(EffectCount(crush), c.effects);
  EXPECT_EQ(crush.scoreAdded, c.score);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardScore,
    ::testing::Values(
        ScoreCase{"NoLine", {}, {}, {}, 14, {3, 3}, 0, 0, 0},
        ScoreCase{"OneRow", {7}, {}, {{7, 0}, {7, 1}}, 2, {7, 0}, 1, 10, 100},
        // The square completes rows 0 and 1: 20 bursts of 20.
        ScoreCase{"TwoParallelRows", {0, 1}, {}, {{0, 4}, {0, 5}, {1, 4}, {1, 5}}, 14, {0, 4}, 2, 20, 400},
        // One block closes row 5 and column 5; it is both lines' source and bursts once.
        ScoreCase{"RowAndColumnThroughTheSource", {5}, {5}, {{5, 5}}, 1, {5, 5}, 2, 19, 380},
        // Shape 15 closes column 1 (source (0,1)) and row 2 (source (2,0)); the crossing (2,1)
        // lies 1 from one and 2 from the other and bursts twice.
        ScoreCase{"CrossingAtTwoDistances", {2}, {1}, {{0, 1}, {2, 0}}, 15, {0, 0}, 2, 20, 400}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

TEST(BoardLines, CrossingBlockHoldsBothDistancesAscending) {
  Board1010 board;
  FillLines(board, {2}, {1}, {{0, 1}, {2, 0}});
  const LineCrush crush = DropShape(board, 15, {0, 0});
  EXPECT_EQ(DistancesAt(crush, {2, 1}), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(DistancesAt(crush, {0, 1}), std::vector<int32_t>{0});
  EXPECT_EQ(DistancesAt(crush, {2, 0}), std::vector<int32_t>{0});
}

// The source of one line counts in every line it lies in: the row of a bar that also closes a
// column spreads from both ends of the bar.
TEST(BoardLines, WaveSpreadsFromEverySourceInTheLine) {
  Board1010 board;
  FillLines(board, {5}, {5}, {{5, 3}, {5, 4}, {5, 5}});
  const LineCrush crush = DropShape(board, 4, {5, 3});
  ASSERT_EQ(crush.lines.size(), 2u);
  EXPECT_EQ(crush.lines[0].source, Coords(5, 3));
  EXPECT_EQ(crush.lines[1].source, Coords(5, 5));
  EXPECT_EQ(DistancesAt(crush, {5, 4}), std::vector<int32_t>{1});
  EXPECT_EQ(DistancesAt(crush, {5, 6}), std::vector<int32_t>{1}) << "nearer the column's source than the row's";
  EXPECT_EQ(DistancesAt(crush, {5, 9}), std::vector<int32_t>{4});
  EXPECT_EQ(DistancesAt(crush, {9, 5}), std::vector<int32_t>{4});
  EXPECT_EQ(crush.scoreAdded, 19 * 20);
}

TEST(BoardLines, CrushedBlocksHoldTheirCellsUntilRemoved) {
  Board1010 board;
  FillLines(board, {0}, {}, {{0, 0}});
  for (int32_t r = 2; r < Utils1010::ROWS; ++r) board.AddBlock({r, 0}, kFill);
  const LineCrush first = DropShape(board, 1, {0, 0});
  ASSERT_EQ(first.crushed.size(), 10u);
  const Shape1010Info& single = Shape1010Utils::GetShapeInfo(1);
  EXPECT_FALSE(board.CanPlace(single, {0, 5}));
  EXPECT_TRUE(board.CanPlace(single, {0, 5}, Board1010::Occupancy::Settled));

  // A drop during the wave that closes column 0: the block still crushing at (0,0) fills the
  // column but is not crushed or scored again.
  const LineCrush second = DropShape(board, 1, {1, 0});
  EXPECT_EQ(second.combo, 1);
  EXPECT_EQ(second.crushed.size(), 9u);
  EXPECT_EQ(Find(second, {0, 0}), nullptr);
  EXPECT_EQ(second.scoreAdded, 90);

  EXPECT_TRUE(board.RemoveCrushedBlock({0, 0}));
  EXPECT_FALSE(board.RemoveCrushedBlock({0, 0}));
  EXPECT_TRUE(board.IsGridAvailable(0, 0));
  board.RemoveAllCrushed();
  EXPECT_FALSE(board.HasCrushed());
  EXPECT_EQ(board.BlockCount(), 0);
}

TEST(BoardLines, CrushedBlocksComeInOrderOfArrival) {
  Board1010 board;
  // Row 3 built right to left: the crush follows arrival, not position.
  for (int32_t c = Utils1010::COLS - 1; c >= 1; --c) board.AddBlock({3, c}, kFill);
  const LineCrush crush = DropShape(board, 1, {3, 0});
  ASSERT_EQ(crush.crushed.size(), 10u);
  EXPECT_EQ(crush.crushed.front().cell, Coords(3, 9));
  EXPECT_EQ(crush.crushed.back().cell, Coords(3, 0));
  EXPECT_EQ(crush.crushed.back().color, kDrop);
}
