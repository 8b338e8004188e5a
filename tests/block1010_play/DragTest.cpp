// The drag of a tray piece: what snaps and what goes back, tap against drag, the turn, and
// which pieces may be picked at all.
#include "tests/block1010_play/Game1010Fixture.h"

namespace {

class DragTest : public Game1010Test {};

// The anchor is the cell the drag aims at, which need not be the cell that causes the refusal:
// shape 14 at (5,6) fails because of the block at (6,7).
struct MissCase {
  const char* why;
  std::vector<int32_t> board;
  int shapeId;
  Coords anchor;
};

TEST_F(DragTest, APieceThatDoesNotFitGoesBackAndChangesNothing) {
  const MissCase cases[] = {
      {"the anchor lies over a taken cell, though the other blocks would fit", {5, 5, 3}, 14, {5, 5}},
      {"a block would lie off the board", {}, 6, {0, 8}},
      {"a block would lie on a taken cell", {6, 7, 3}, 14, {5, 6}},
  };
  for (const MissCase& m : cases) {
    SCOPED_TRACE(m.why);
    OpenGame(m.board, {0, m.shapeId, 2, 1, 1, 4});
    WaitIdle();
    // Taken once the pieces are at rest. The 0.3 seconds after the drag give the refused piece
    // time to slide back before the two states are compared.
    const nlohmann::json before = State();
    DragTo(0, m.anchor);
    Run(0.3);
    EXPECT_EQ(State()["board"], before["board"]);
    EXPECT_EQ(State()["tray"], before["tray"]);
    EXPECT_TRUE(State()["canOperate"]);
    EXPECT_FLOAT_EQ(Piece(0)->node()->position().x, Utils1010::GetShapeByIndex(0).x) << "back in its slot";
    EXPECT_FLOAT_EQ(Piece(0)->node()->position().y, 0.f);
    EXPECT_FLOAT_EQ(Piece(0)->node()->scale().x, 1.f);
  }
}

TEST_F(DragTest, ADropOnFreeCellsLandsThePieceAndHighlightsWhereWhileDragged) {
  OpenGame({}, {0, 14, 2, 1, 1, 4});
  WaitIdle();
  const engine::Vec2 from = PieceAtRest(0);
  const engine::Vec2 to = FingerFor(0, {3, 4});
  Down(from);
  // The finger goes in even steps from the resting piece to the target, so the last step, with t =
  // 1, ends exactly there.
  for (int i = 1; i <= kDragFrames; ++i) {
    const float t = static_cast<float>(i) / kDragFrames;
    MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  Frames(8);
  MoveTo({to.x + 1.f, to.y});
  // The landing cells show in the piece's colour, and only they.
  int shown = 0;
  for (int r = 0; r < Utils1010::ROWS; ++r)
    for (int c = 0; c < Utils1010::COLS; ++c)
      if (C()->GetGrid({r, c})->IsMatchShown()) ++shown;
  // Shape 14 covers two by two cells from its anchor, so (3,4) lights (3,4), (3,5), (4,4) and
  // (4,5).
  EXPECT_EQ(shown, 4);
  EXPECT_EQ(C()->GetGrid({4, 5})->MatchColor(), 2);
  Up({to.x + 1.f, to.y});
  // No time passes between letting go and this check: the blocks land at the release itself, while
  // the stored lists are read only after a further 0.2 seconds.
  EXPECT_EQ(State()["board"], nlohmann::json({{3, 4, 2}, {3, 5, 2}, {4, 4, 2}, {4, 5, 2}}));
  EXPECT_FALSE(C()->GetGrid({4, 5})->IsMatchShown());
  EXPECT_EQ(Piece(0), nullptr);
  // One piece is left, so the tray is not refilled.
  EXPECT_EQ(State()["tray"].size(), 1u);
  EXPECT_NE(C()->views().blockLayer->FindChild("4_5")->GetComponent<Block1010Sc>(), nullptr)
      << "blocks are named after their cells";
  Run(0.2);
  EXPECT_EQ(StoredBoard(), (std::vector<int32_t>{3, 4, 2, 3, 5, 2, 4, 4, 2, 4, 5, 2}));
  EXPECT_EQ(StoredTray(), (std::vector<int32_t>{1, 1, 4}));
}

struct TurnCase {
  int from;
  int to;
};

TEST_F(DragTest, ATapTurnsClockwiseANineUnitDragIsATapTenLifts) {
  // Both pairs go from the last member of a family to its first, so they also cover the step where
  // the numbering starts again.
  for (const TurnCase t : {TurnCase{1104, 1101}, TurnCase{1802, 1801}}) {
    SCOPED_TRACE(t.from);
    OpenGame({}, {1, t.from, 3});
    WaitIdle();
    Flick(1, 9.f);
    // Asked before any time runs, while the turn is still under way; after 0.3 seconds the gate
    // must be open again.
    EXPECT_FALSE(State()["canOperate"]) << "closed until the turn completes";
    Run(0.3);
    EXPECT_EQ(ShapeIn(1), t.to);
    EXPECT_EQ(Piece(1)->ShapeColor, 3);
    EXPECT_TRUE(State()["canOperate"]);
    Run(0.1);
    EXPECT_EQ(StoredTray(), (std::vector<int32_t>{1, t.to, 3}));
  }
  // Ten units lift the piece instead; let go over the tray, it goes back unturned.
  const engine::Vec2 at = PieceAtRest(1);
  Down(at);
  MoveTo({at.x + 10.f, at.y});
  EXPECT_TRUE(Piece(1)->IsSelected);
  Up({at.x + 10.f, at.y});
  Run(0.3);
  // 1801 is what the last case of the loop left in slot 1, so the same id means that no turn took
  // place.
  EXPECT_EQ(ShapeIn(1), 1801);
  EXPECT_FALSE(Piece(1)->IsSelected);
}

TEST_F(DragTest, FourTurnsBringAPieceBack) {
  OpenGame({}, {0, 1301, 4});
  WaitIdle();
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    Flick(0, 0.f);
    // Each turn has to finish before the next tap, since input is closed while a piece is turning.
    Run(0.3);
    seen.push_back(ShapeIn(0));
  }
  EXPECT_EQ(seen, (std::vector<int>{1302, 1303, 1304, 1301}));
}

TEST_F(DragTest, ADisabledFixedPieceCannotBePickedADisabledRotatableOneCanTurn) {
  // Only single free cells: the 3 x 3 square and the L of four fit nowhere, the single does.
  OpenGame(ScatteredSingles(), {0, 19, 1, 1, 1, 2, 2, 1104, 3});
  WaitIdle();
  Run(0.2);
  // These three verdicts are the ground for the rest: without them the refused drag and the
  // accepted tap below would prove nothing.
  ASSERT_FALSE(State()["tray"][0]["enabled"]);
  ASSERT_TRUE(State()["tray"][1]["enabled"]);
  ASSERT_FALSE(State()["tray"][2]["enabled"]);
  DragTo(0, {4, 4});
  EXPECT_EQ(C()->currentShape, nullptr);
  EXPECT_TRUE(State()["canOperate"]) << "a refused touch leaves the gate as it was";
  EXPECT_FALSE(Piece(0)->IsSelected);
  // Slot 2 is disabled like slot 0, but its piece can turn, so the tap is taken: 1104 becomes
  // 1101.
  Flick(2, 0.f);
  Run(0.3);
  EXPECT_EQ(ShapeIn(2), 1101);
  EXPECT_FALSE(State()["tray"][2]["enabled"]) << "the turned piece keeps its group's verdict";
}

}  // namespace
