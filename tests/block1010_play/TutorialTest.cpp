// The first-play tutorial: the two scripted drops on the prepared board, the pieces it lets
// the player pick, the first shape handed out, and a tutorial left before its end.
#include "tests/block1010_play/Game1010Fixture.h"

#include "block1010/GridSc.h"
#include "block1010/core/Guide1010Utils.h"
#include "engine/views/Label.h"

namespace {

class TutorialTest : public Game1010Test {
 protected:
  static std::string Title() { return C()->views().guideTitle->text(); }
  static bool DialogOpen(const char* name) { return Count(State()["dialogs"], name) > 0; }
  // Step 0's bar, then step 1's corner, each waited out to the next step.
  static void PlayBothDrops() {
    DragTo(0, {1, 8});
    ASSERT_TRUE(RunUntil([] { return Title() == "Well done" && C()->CanOperate(); }, 3.0));
    DragTo(1, {2, 9});
  }
};

TEST_F(TutorialTest, TwoScriptedDropsThenTheFirstShapeIsCollected) {
  Open();
  Frames(1);
  EXPECT_TRUE(State()["guideMode"]);
  EXPECT_EQ(State()["guideStep"], 0);
  EXPECT_EQ(Title(), "Welcome to block puzzle");
  EXPECT_EQ(BoardSize(), Guide1010Utils::GUIDE_BOARD.size());
  EXPECT_EQ(State()["tray"], nlohmann::json::parse(R"([{"slot":0,"shapeId":5,"color":1,"enabled":true},
      {"slot":1,"shapeId":17,"color":3,"enabled":true},{"slot":2,"shapeId":14,"color":5,"enabled":true}])"));
  EXPECT_FALSE(C()->views().buttonSection->active());
  EXPECT_TRUE(C()->GetGrid({2, 8})->IsMatchShown()) << "the target cells are lit";
  ASSERT_TRUE(RunUntil([] { return C()->views().guideCursor->alpha() > 0.99f; }, 1.0)) << "the hand shows";

  // One column off the lit cells: back to the tray, though nothing else was touched.
  DragTo(0, {1, 7});
  Run(0.3);
  EXPECT_EQ(ShapeIn(0), 5);
  EXPECT_EQ(BoardSize(), Guide1010Utils::GUIDE_BOARD.size());
  // Only the step's piece may be picked.
  DragTo(2, {7, 2});
  Run(0.3);
  EXPECT_EQ(ShapeIn(2), 14);
  EXPECT_TRUE(State()["canOperate"]);
  EXPECT_TRUE(C()->GetGrid({2, 8})->IsMatchShown()) << "the drag does not touch the tutorial's highlight";

  DragTo(0, {1, 8});
  Run(0.8);
  EXPECT_EQ(Score(), 100) << "row 2 is cleared";
  EXPECT_FALSE(HasBlock(2, 0));
  EXPECT_FALSE(State()["canOperate"]);
  ASSERT_TRUE(RunUntil([] { return Title() == "Well done"; }, 2.0));
  EXPECT_EQ(State()["guideStep"], 1);
  ASSERT_TRUE(RunUntil([] { return C()->CanOperate(); }, 1.0));

  DragTo(1, {2, 9});
  Run(0.8);
  EXPECT_EQ(Score(), 480) << "column 9 and row 4 together: 19 bursts of 20";
  EXPECT_EQ(C()->views().textCombo->text(), "Combo \u00D72!");
  EXPECT_FALSE(State()["guideMode"]);
  ASSERT_TRUE(RunUntil([] { return Title() == "Good job"; }, 2.0));
  EXPECT_TRUE(C()->views().buttonSection->active());
  EXPECT_FALSE(DialogOpen("DialogFirstShape"));
  ASSERT_TRUE(RunUntil([] { return DialogOpen("DialogFirstShape"); }, 3.0));
  EXPECT_FALSE(State()["canOperate"]);
  Run(0.4);  // the dialog has slid in

  TapNode("Collect");
  EXPECT_FALSE(DialogOpen("DialogFirstShape"));
  EXPECT_TRUE(Data1010Utils::IsShapeCollected(Utils1010::GUIDE_SHAPE_ID));
  ASSERT_TRUE(RunUntil([] { return C()->CanOperate(); }, 2.0));
  EXPECT_EQ(ShapeIn(0), 1101);
  EXPECT_EQ(Piece(0)->ShapeColor, 2);
  EXPECT_EQ(ShapeIn(2), 14);
  EXPECT_EQ(Score(), 480);
  EXPECT_FLOAT_EQ(Piece(0)->node()->scale().x, 1.f);
  EXPECT_EQ(store_.GetInt(Key(Data1010Utils::KEY_1010_SCORE), -1), 480);
  Frames(1);
  EXPECT_EQ(StoredTray(), (std::vector<int32_t>{2, 14, 5, 0, 1101, 2}));
  EXPECT_EQ(StoredBoard().size() / 3, Guide1010Utils::GUIDE_BOARD.size() + 3 + 5 - 10 - 19);

  // From now on a normal game: it continues from the hub.
  Open(true);
  EXPECT_FALSE(State()["guideMode"]);
  EXPECT_EQ(Score(), 480);
  EXPECT_EQ(ShapeIn(0), 1101);
}

TEST_F(TutorialTest, LeavingBeforeTheFirstShapeIsCollectedRunsTheWholeTutorialAgain) {
  Open();
  Frames(1);
  PlayBothDrops();
  ASSERT_TRUE(RunUntil([] { return DialogOpen("DialogFirstShape"); }, 5.0));
  Open(true);
  Frames(1);
  EXPECT_TRUE(State()["guideMode"]);
  EXPECT_EQ(State()["guideStep"], 0);
  EXPECT_EQ(Score(), 0);
  EXPECT_EQ(Title(), "Welcome to block puzzle");
  EXPECT_EQ(BoardSize(), Guide1010Utils::GUIDE_BOARD.size());
  EXPECT_EQ(ShapeIn(0), 5);
}

}  // namespace
