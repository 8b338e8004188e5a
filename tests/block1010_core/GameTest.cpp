// One game's rules: drops and their events, refills, the fit check of the tray, game over, the
// hammer, turning, and the tutorial's two scripted drops.
#include <gtest/gtest.h>

#include <set>

#include "block1010/core/Game1010.h"
#include "block1010/core/Guide1010Utils.h"
#include "block1010/core/Shape1010Utils.h"
#include "TestRandom.h"

namespace {

// Every cell but a scatter of single free cells, no two of them touching and two in every row
// and column: no line is full and nothing larger than one block fits.
std::vector<int32_t> ScatteredSingles() {
  // The saved board is a flat list of triples: row, column, colour.
  std::vector<int32_t> list;
  // A cell stays free when (r + 2c) % 5 is 0: columns 0 and 5 in row 0, 2 and 7 in row 1. A step
  // to a neighbour changes the sum by 1 or 2, so two free cells cannot touch.
  for (int32_t r = 0; r < Utils1010::ROWS; ++r)
    for (int32_t c = 0; c < Utils1010::COLS; ++c)
      if ((r + 2 * c) % 5 != 0) list.insert(list.end(), {r, c, 0});
  return list;
}

// Every cell but (0,0).
std::vector<int32_t> FullBut00() {
  std::vector<int32_t> list;
  for (int32_t r = 0; r < Utils1010::ROWS; ++r)
    for (int32_t c = 0; c < Utils1010::COLS; ++c)
      if (r != 0 || c != 0) list.insert(list.end(), {r, c, 1});
  return list;
}

std::vector<int32_t> RowBut00() {
  std::vector<int32_t> list;
  for (int32_t c = 1; c < Utils1010::COLS; ++c) list.insert(list.end(), {0, c, 1});
  return list;
}

// A failed ASSERT ends just this helper, not the calling test, so the caller's later checks still
// run. The size check comes first because the loop indexes three entries.
void ExpectFreshRefill(const std::vector<TrayPiece>& refill, const Game1010& game) {
  ASSERT_EQ(refill.size(), 3u);
  std::set<int32_t> colors;
  for (int32_t slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(refill[static_cast<size_t>(slot)].slot, slot);
    EXPECT_TRUE(Utils1010::IsValidColor(refill[static_cast<size_t>(slot)].color));
    colors.insert(refill[static_cast<size_t>(slot)].color);
    ASSERT_NE(game.GetTray().At(slot), nullptr);
  }
  EXPECT_EQ(colors.size(), 3u) << "three different colours";
}

}  // namespace

TEST(GameRefill, ThreePiecesInThreeColoursWhateverTheSource) {
  const std::vector<RandomRange> sources{
      [](int min, int) { return min; },
      [](int, int maxExclusive) { return maxExclusive - 1; },
      [](int, int) { return 1000; },  // out of range: clamped, never past a table
      [](int, int) { return -5; },
  };
  // Each source repeats its answer when asked for the same range again. Drawing until a new colour
  // turns up would hang here, so the three different colours have to come about another way.
  for (const RandomRange& source : sources) {
    Game1010 game(source);
    ExpectFreshRefill(game.NewGame(), game);
    for (const TrayPiece& piece : game.GetTray().Pieces()) EXPECT_FALSE(piece.info->rotatable);
    EXPECT_TRUE(game.FillShapes().empty()) << "no refill while pieces are left";
  }
}

TEST(GameDrop, LastPieceRefillsBeforeItsLinesAreCleared) {
  SeededRandom random(3);
  Game1010 game(random.AsRange());
  // Restore returns the refill it had to deal; empty means the saved piece was kept. The tray is
  // saved as slot, shape, colour, so slot 0 holds shape 1 in colour 2.
  ASSERT_TRUE(game.Restore(RowBut00(), {0, 1, 2}).empty());
  const DropEvents events = game.Drop(0, {0, 0});
  ASSERT_TRUE(events.IsPlaced());
  EXPECT_EQ(events.piece.shapeId, 1);
  EXPECT_EQ(events.crush.combo, 1);
  // The crushed blocks stay on the board, marked, until a separate call removes them, while the
  // new tray is already there.
  EXPECT_TRUE(game.GetBoard().IsCrushed({0, 0}));
  ExpectFreshRefill(events.refill, game);
  EXPECT_EQ(game.GetScore(), 100);
  EXPECT_FALSE(events.gameOver);
}

TEST(GameDrop, PlacingFirstLeavesTheLinesFullUntilTheyAreChecked) {
  SeededRandom random(5);
  Game1010 game(random.AsRange());
  ASSERT_TRUE(game.Restore(RowBut00(), {0, 1, 2}).empty());
  // PlacePiece covers the first half of Drop, placing and refilling; the line check and its points
  // come with CheckMatchLine, which takes the placed cells to know which lines to look at.
  const DropEvents placed = game.PlacePiece(0, {0, 0});
  ASSERT_TRUE(placed.IsPlaced());
  ExpectFreshRefill(placed.refill, game);
  EXPECT_EQ(placed.crush.combo, 0);
  EXPECT_FALSE(game.GetBoard().HasCrushed()) << "the row waits, full, for its check";
  EXPECT_EQ(game.GetScore(), 0);
  EXPECT_EQ(game.SaveBoard().size(), 30u) << "a full row not yet checked is saved whole";

  const LineCrush crush = game.CheckMatchLine(placed.placed.span());
  EXPECT_EQ(crush.combo, 1);
  EXPECT_EQ(crush.scoreAdded, 100);
  EXPECT_EQ(game.GetScore(), 100);
  EXPECT_TRUE(game.GetBoard().IsCrushed({0, 9}));
  // The crushing blocks still fill the row, so the second check finds the line again, but it has
  // no new block to crush and adds 0.
  EXPECT_TRUE(game.CheckMatchLine(placed.placed.span()).lines.size() == 1u &&
              game.GetScore() == 100)
      << "a line already being crushed scores no block twice";
}

TEST(GameDrop, RefusedDropsChangeNothing) {
  SeededRandom random(4);
  Game1010 game(random.AsRange());
  ASSERT_TRUE(game.Restore({5, 5, 0}, {0, 14, 1, 1, 1, 2}).empty());
  game.SetScore(70);
  EXPECT_EQ(game.Drop(2, {0, 0}).outcome, DropOutcome::NoPiece);
  // The square would cover (4,4), (4,5), (5,4) and (5,5), and the last is taken.
  EXPECT_FALSE(game.CanPlace(0, {4, 4}));
  const DropEvents refused = game.Drop(0, {4, 4});
  EXPECT_EQ(refused.outcome, DropOutcome::DoesNotFit);
  EXPECT_TRUE(refused.placed.empty());
  EXPECT_EQ(game.SaveBoard(), (std::vector<int32_t>{5, 5, 0}));
  EXPECT_EQ(game.SaveTray(), (std::vector<int32_t>{0, 14, 1, 1, 1, 2}));

  const DropEvents placed = game.Drop(1, {0, 0});
  ASSERT_TRUE(placed.IsPlaced());
  EXPECT_TRUE(placed.refill.empty()) << "slot 0 still holds a piece";
  EXPECT_EQ(placed.crush.combo, 0);
  EXPECT_EQ(game.GetScore(), 70) << "placing alone scores nothing";
}

TEST(GameOver, NothingFitsThenTheHammerMakesASingleBlock) {
  SeededRandom random(5);
  Game1010 game(random.AsRange());
  ASSERT_TRUE(game.Restore(ScatteredSingles(), {0, 2, 1, 1, 14, 2, 2, 19, 3}).empty());
  EXPECT_TRUE(game.IsGameOver());
  EXPECT_FALSE(game.IsPieceEnabled(1));

  // The free cells are isolated, so nothing but a single block fits; Knock swaps the piece in the
  // slot for one and keeps its colour, 2.
  const std::optional<TrayPiece> single = game.Knock(1);
  ASSERT_TRUE(single.has_value());
  EXPECT_EQ(single->slot, 1);
  EXPECT_EQ(single->shapeId, Utils1010::KNOCK_SHAPE_ID);
  EXPECT_EQ(single->color, 2);
  EXPECT_TRUE(game.IsPieceEnabled(1));
  EXPECT_FALSE(game.IsGameOver());
  EXPECT_EQ(game.GetTray().Pieces().back().slot, 1) << "the new piece comes last in tray order";
  Game1010 empty(random.AsRange());
  EXPECT_FALSE(empty.Knock(0).has_value());
  EXPECT_FALSE(empty.IsGameOver()) << "an empty tray is refilled, not over";
}

// A rotatable piece is enabled when any member of its group fits.
TEST(GameOver, RotatablePieceCountsEveryMemberOfItsGroup) {
  SeededRandom random(6);
  Game1010 game(random.AsRange());
  // Only a vertical pair fits: the free cells are (0,0) and (1,0).
  std::vector<int32_t> board;
  for (int32_t r = 0; r < Utils1010::ROWS; ++r)
    for (int32_t c = 0; c < Utils1010::COLS; ++c)
      if (c != 0 || r > 1) board.insert(board.end(), {r, c, 0});
  ASSERT_TRUE(game.Restore(board, {0, 3301, 1, 1, 2, 2}).empty());
  EXPECT_TRUE(game.IsPieceEnabled(0)) << "3301 lies flat, but its turn 3302 fits";
  EXPECT_FALSE(game.IsPieceEnabled(1)) << "fixed shape 2 cannot turn";
  EXPECT_FALSE(game.IsGameOver());
}

// The game over a drop reports is the one found once its crush has ended.
TEST(GameOver, JudgedOnceTheCrushHasFreedRoom) {
  struct Case {
    int32_t waitingShape;
    bool over;
  };
  // The drop clears row 0 and column 0. Shape 8, a flat bar of five, then fits in row 0; shape 19
  // does not fit in the one-wide strips left free.
  for (const Case& c : {Case{8, false}, Case{19, true}}) {
    SeededRandom random(8);
    Game1010 game(random.AsRange());
    // Slot 1 keeps a piece, so the drop brings no refill whose random shapes could change the
    // verdict.
    ASSERT_TRUE(game.Restore(FullBut00(), {0, 1, 0, 1, c.waitingShape, 1}).empty());
    const DropEvents events = game.Drop(0, {0, 0});
    ASSERT_TRUE(events.IsPlaced());
    // Rows and columns 1 to 9 were full before the drop, yet they are not counted: just the two
    // lines through the dropped cell are checked.
    EXPECT_EQ(events.crush.combo, 2);
    EXPECT_TRUE(events.refill.empty());
    EXPECT_FALSE(game.IsPieceEnabled(1)) << "the crushing row still blocks it";
    EXPECT_EQ(events.gameOver, c.over) << "shape " << c.waitingShape;
    // IsPieceEnabled treats crushing blocks as occupied, while the drop's event looked ahead past
    // them; once they are removed, both views agree.
    game.RemoveAllCrushed();
    EXPECT_EQ(game.IsGameOver(), c.over);
  }
}

TEST(GameRotate, TurnsClockwiseInPlaceKeepingTheColour) {
  SeededRandom random(9);
  Game1010 game(random.AsRange());
  ASSERT_TRUE(game.PutPiece(0, 1104, 3));
  ASSERT_TRUE(game.PutPiece(1, 2, 4));
  const RotateResult turned = game.Rotate(0);
  ASSERT_TRUE(turned.rotated) << turned.error;
  EXPECT_EQ(turned.piece.shapeId, 1101);
  EXPECT_EQ(turned.piece.slot, 0);
  EXPECT_EQ(turned.piece.color, 3);
  // Turning puts the piece at the end of the tray order although its slot stays 0, so the saved
  // list now starts with slot 1.
  EXPECT_EQ(game.SaveTray(), (std::vector<int32_t>{1, 2, 4, 0, 1101, 3}));
  for (int t = 0; t < 4; ++t) game.Rotate(0);
  EXPECT_EQ(game.GetTray().At(0)->shapeId, 1101);
  EXPECT_FALSE(game.Rotate(1).rotated) << "a fixed shape does not turn";
  EXPECT_FALSE(game.Rotate(2).rotated) << "empty slot";
  EXPECT_FALSE(game.PutPiece(3, 1, 0));
  EXPECT_FALSE(game.PutPiece(0, 1, 6));
  EXPECT_FALSE(game.PutPiece(0, 42, 0));
}

TEST(GameTutorial, TwoScriptedDropsScore480) {
  SeededRandom random(10);
  Game1010 game(random.AsRange());
  game.SetUpTutorial();
  EXPECT_EQ(game.GetBoard().BlockCount(), 23);
  EXPECT_EQ(game.SaveTray(), (std::vector<int32_t>{0, 5, 1, 1, 17, 3, 2, 14, 5}));

  const GuideInfo& step0 = Guide1010Utils::GUIDE_INFO[0];
  const Coords anchor0 = step0.targetPositionOnBoard[0];
  EXPECT_TRUE(Shape1010Utils::IsSameList(game.GetPlacementCells(step0.shapeIndex, anchor0).span(),
                                         step0.targetPositionOnBoard.span()));
  const DropEvents first = game.Drop(step0.shapeIndex, anchor0);
  ASSERT_TRUE(first.IsPlaced());
  ASSERT_EQ(first.crush.lines.size(), 1u);
  EXPECT_EQ(first.crush.lines[0].line.rowOrCol, 2);
  EXPECT_EQ(first.crush.lines[0].source, Coords(2, 8));
  EXPECT_EQ(first.crush.scoreAdded, 100);
  // The crushed blocks of row 2 still hold their cells, (2,9) among them, and the next piece lands
  // there; without this call that drop would be refused.
  game.RemoveAllCrushed();

  // Shape 17's first cell is its bottom-right one, (0,2): it lands on (2,9).
  const GuideInfo& step1 = Guide1010Utils::GUIDE_INFO[1];
  const Coords anchor1{2, 9};
  EXPECT_TRUE(Shape1010Utils::IsSameList(game.GetPlacementCells(step1.shapeIndex, anchor1).span(),
                                         step1.targetPositionOnBoard.span()));
  const DropEvents second = game.Drop(step1.shapeIndex, anchor1);
  ASSERT_TRUE(second.IsPlaced());
  ASSERT_EQ(second.crush.lines.size(), 2u);
  EXPECT_EQ(second.crush.lines[0].line.direction, LineDirection::LINE_COL);
  EXPECT_EQ(second.crush.lines[0].source, Coords(2, 9));
  EXPECT_EQ(second.crush.lines[1].line.direction, LineDirection::LINE_ROW);
  EXPECT_EQ(second.crush.lines[1].source, Coords(4, 7));
  EXPECT_EQ(second.crush.combo, 2);
  // Column 9 and row 4 share (4,9): 10 + 10 - 1 = 19 blocks. The shared block lies 2 from both
  // sources, so it bursts once, and 19 bursts at 10 * 2 points make 380.
  EXPECT_EQ(second.crush.crushed.size(), 19u);
  EXPECT_EQ(second.crush.scoreAdded, 380);
  EXPECT_EQ(game.GetScore(), 480);
  EXPECT_TRUE(second.refill.empty()) << "the square is still in slot 2";

  game.RemoveAllCrushed();
  const Shape1010Info& firstShape = Shape1010Utils::GetFirstShapeOfGroup(Utils1010::GUIDE_SHAPE_ID);
  EXPECT_EQ(firstShape.shapeID, 1101);
  // The square in slot 2 kept the tray from refilling, so slot 0 is free for this piece; being
  // added last, it follows slot 2 in the saved list.
  ASSERT_TRUE(game.PutPiece(0, firstShape.shapeID, Guide1010Utils::FIRST_SHAPE_COLOR));
  EXPECT_EQ(game.SaveTray(), (std::vector<int32_t>{2, 14, 5, 0, 1101, 2}));
}
