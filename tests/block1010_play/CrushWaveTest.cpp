// The line check after a drop: the wave's timing, the points of parallel and crossing lines,
// the combo label, the score-bonus step, and the refill that comes before the crush.
#include "tests/block1010_play/Game1010Fixture.h"

#include <map>
#include <set>

#include "engine/views/Label.h"

namespace {

class CrushWaveTest : public Game1010Test {};

TEST_F(CrushWaveTest, ARowCrushedFromColumnThreeBurstsOutwardsSixtyMillisecondsAStep) {
  OpenGame(RowBut(0, {3}), {0, 1, 4, 1, 14, 2});
  WaitIdle();
  DragTo(0, {0, 3});
  // When each block of the row leaves the board.
  std::map<int, double> goneAt;
  const double released = clock_->NowUnixSeconds();
  for (int frame = 0; frame < 60 && goneAt.size() < 10; ++frame) {
    Frames(1);
    for (int c = 0; c < Utils1010::COLS; ++c)
      if (!HasBlock(0, c) && !goneAt.count(c)) goneAt[c] = clock_->NowUnixSeconds();
  }
  ASSERT_EQ(goneAt.size(), 10u);
  const double source = goneAt[3];
  EXPECT_NEAR(source - released, Game1010Controller::LINE_CHECK_DELAY, 1.5 * kFrame);
  EXPECT_NEAR(goneAt[2] - source, 0.06, 1.01 * kFrame);
  EXPECT_NEAR(goneAt[4] - source, 0.06, 1.01 * kFrame);
  EXPECT_NEAR(goneAt[0] - source, 0.18, 1.01 * kFrame);
  EXPECT_NEAR(goneAt[9] - source, 0.36, 1.01 * kFrame);
  EXPECT_EQ(Score(), 100);
  EXPECT_EQ(State()["best"], 100);
  // The fit and game-over checks come a second after the wave; then the score is stored.
  Run(1.1);
  EXPECT_EQ(store_.GetInt(Key(Data1010Utils::KEY_1010_SCORE), -1), 100);
  EXPECT_TRUE(StoredBoard().empty());
}

struct LinesCase {
  const char* why;
  std::vector<int32_t> board;
  int shapeId;
  Coords anchor;
  int score;
  int combo;
};

TEST_F(CrushWaveTest, TenPointsTimesComboForEveryBurst) {
  const LinesCase cases[] = {
      {"one row", RowBut(5, {9}), 1, {5, 9}, 100, 1},
      {"two parallel rows", Join(RowBut(0, {3}), RowBut(1, {3})), 3, {0, 3}, 400, 2},
      {"a row and a column crossing at the dropped block", Join(RowBut(0, {0}), ColumnBut(0, {0})), 1, {0, 0}, 380, 2},
      // Shape 2003 lands on (0,2), (1,0), (1,1): column 2 is credited to (0,2), row 1 to (1,0);
      // the crossing (1,2) lies 1 from the one and 2 from the other, so it bursts twice.
      {"a row and a column crossing apart from the sources", Join(RowBut(1, {0, 1}), ColumnBut(2, {0, 1})), 2003,
       {0, 2}, 400, 2},
  };
  for (const LinesCase& l : cases) {
    SCOPED_TRACE(l.why);
    OpenGame(l.board, {0, l.shapeId, 4, 2, 1, 0});
    WaitIdle();
    DragTo(0, l.anchor);
    Run(0.15 + 0.06 * 10);
    EXPECT_EQ(Score(), l.score);
    const std::string comboText = C()->views().textCombo->text();
    if (l.combo > 1) {
      EXPECT_EQ(comboText, "Combo \u00D7" + std::to_string(l.combo) + "!");
      EXPECT_GT(C()->views().comboLabel->scale().x, 0.f);
    } else {
      EXPECT_EQ(comboText, "");
    }
  }
}

struct BonusCase {
  int startScore;
  int bonusDialogs;
};

TEST_F(CrushWaveTest, PassingAMultipleOf2500OpensTheScoreBonusOnce) {
  for (const BonusCase b : {BonusCase{2450, 1}, BonusCase{4990, 1}, BonusCase{2300, 0}}) {
    SCOPED_TRACE(b.startScore);
    OpenGame(RowBut(0, {3}), {0, 1, 4, 1, 14, 2}, b.startScore);
    WaitIdle();
    EXPECT_EQ(Score(), b.startScore);
    DragTo(0, {0, 3});
    Run(1.0);
    EXPECT_EQ(Score(), b.startScore + 100);
    EXPECT_EQ(Count(State()["dialogs"], Game1010Controller::BONUS_DIALOG_NAME), b.bonusDialogs);
    if (b.bonusDialogs > 0) {
      TapNode("Get");
      Frames(1);
      EXPECT_EQ(Count(State()["dialogs"], Game1010Controller::BONUS_DIALOG_NAME), 0);
    }
  }
}

TEST_F(CrushWaveTest, TheLastPieceDroppedBringsThreeNewPiecesBeforeItsLinesClear) {
  OpenGame(RowBut(0, {3}), {1, 1, 4});
  WaitIdle();
  DragTo(1, {0, 3});
  const nlohmann::json tray = State()["tray"];
  ASSERT_EQ(tray.size(), 3u);
  std::set<int> colors;
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(tray[static_cast<size_t>(slot)]["slot"], slot);
    colors.insert(tray[static_cast<size_t>(slot)]["color"].get<int>());
    EXPECT_LT(Piece(slot)->node()->position().y, 0.f) << "sliding up into its slot";
  }
  EXPECT_EQ(colors.size(), 3u);
  EXPECT_EQ(BoardSize(), 10u) << "the row is still whole";
  Run(0.3);
  for (int slot = 0; slot < 3; ++slot) EXPECT_FLOAT_EQ(Piece(slot)->node()->position().y, 0.f);
  Run(0.5);
  EXPECT_EQ(BoardSize(), 0u);
}

}  // namespace
