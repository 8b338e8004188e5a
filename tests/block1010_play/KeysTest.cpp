// 1010 from the keyboard, through the input router as the desktop host sends keys: the ring
// over the tray, a piece carried over the board with its landing cells lit, the drop and the
// refused drop, the turn, the tutorial played by keys alone, the hammer and the header's
// buttons, and nothing at all while a dialog covers the board.
#include "tests/block1010_play/Game1010Fixture.h"

#include "block1010/DialogKnockSc.h"
#include "dialogs/DialogParts.h"
#include "block1010/DialogQuest1010Sc.h"
#include "block1010/Keys1010.h"
#include "block1010/core/Guide1010Utils.h"
#include "engine/Keys.h"
#include "engine/views/Label.h"

namespace {


using engine::KeyPress;

class KeysTest : public Game1010Test {
 protected:
  static void Press(const KeyPress& key) {
    engine::E().input().KeyDown(key);
    Frames(1);
  }
  static void Press(engine::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) Press(KeyPress::Of(key));
  }
  static Keys1010* K() { return engine::E().FindTopmost("playArea")->GetComponent<Keys1010>(); }
  // Arrows from the held piece's cell to `cell`.
  static void AimKeys(const Coords& cell) {
    const Coords at = K()->focusCell();
    Press(cell.row > at.row ? engine::Key::Up : engine::Key::Down, std::abs(cell.row - at.row));
    Press(cell.col > at.col ? engine::Key::Right : engine::Key::Left, std::abs(cell.col - at.col));
    ASSERT_TRUE(K()->focusCell().Equals(cell)) << "aimed at " << K()->focusCell().row << "," << K()->focusCell().col;
  }
  static std::vector<std::pair<int, int>> Lit() {
    std::vector<std::pair<int, int>> lit;
    for (int r = 0; r < Utils1010::ROWS; ++r)
      for (int c = 0; c < Utils1010::COLS; ++c)
        if (C()->GetGrid({r, c})->IsMatchShown()) lit.emplace_back(r, c);
    return lit;
  }
  static bool RingShown() {
    engine::Node* ring = engine::E().FindTopmost(Keys1010::FOCUS_NAME);
    return ring && ring->ActiveInHierarchy();
  }
  static std::vector<std::string> HelpKeys() {
    engine::Engine& e = engine::E();
    std::vector<engine::Node*> roots;
    for (int i = 0; i < e.RootCount(); ++i) roots.push_back(e.RootAt(i));
    std::vector<std::string> keys;
    for (const engine::KeyHelp& line : engine::InputRouter::DescribeKeys(roots.data(), static_cast<int>(roots.size())))
      keys.push_back(line.keys);
    return keys;
  }
  static bool Lists(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  }
};

TEST_F(KeysTest, ThePieceIsCarriedOverTheBoardLitWhereItWouldLandAndEnterDropsIt) {
  OpenGame({}, {0, 14, 2, 1, 1, 4, 2, 5, 3});
  WaitIdle();
  EXPECT_FALSE(RingShown()) << "no ring before the first key";
  Press(engine::Key::Right);
  EXPECT_EQ(K()->focusSlot(), 0);
  EXPECT_TRUE(RingShown());
  EXPECT_FALSE(Lists(HelpKeys(), "R")) << "none of these pieces turns";
  Press(engine::Key::Left);
  EXPECT_EQ(K()->focusSlot(), 2) << "the ring wraps round the tray";
  Press(engine::Key::Right);
  Press(engine::Key::Up);
  ASSERT_TRUE(K()->holding());
  EXPECT_FALSE(RingShown());
  EXPECT_TRUE(Piece(0)->IsSelected) << "lifted as a drag lifts it";
  Frames(10);  // the blocks have spread to board spacing
  EXPECT_TRUE(K()->focusCell().Equals(Keys1010::START_CELL));
  EXPECT_EQ(Lit(), (std::vector<std::pair<int, int>>{{4, 4}, {4, 5}, {5, 4}, {5, 5}}));
  EXPECT_EQ(C()->GetGrid({4, 4})->MatchColor(), 2);
  AimKeys({3, 4});
  EXPECT_EQ(Lit(), (std::vector<std::pair<int, int>>{{3, 4}, {3, 5}, {4, 4}, {4, 5}})) << "the light follows the keys";
  // The 2 x 2 square stays whole on the board: its anchor stops one short of the right edge.
  Press(engine::Key::Right, 12);
  EXPECT_EQ(K()->focusCell().col, Utils1010::COLS - 2);
  AimKeys({3, 4});
  Press(engine::Key::Enter);
  EXPECT_EQ(State()["board"], nlohmann::json({{3, 4, 2}, {3, 5, 2}, {4, 4, 2}, {4, 5, 2}}));
  EXPECT_TRUE(Lit().empty());
  EXPECT_FALSE(K()->holding());
  EXPECT_EQ(K()->focusSlot(), 1) << "the ring moves on from the empty slot";
  EXPECT_TRUE(RingShown());

  // Straight from the lift, before the blocks have spread: Space lets go once they have.
  Press(engine::Key::Up);
  AimKeys({0, 0});
  Press(engine::Key::Space);
  ASSERT_TRUE(RunUntil([] { return !K()->holding(); }, 1.0));
  EXPECT_EQ(State()["board"].size(), 5u);
  EXPECT_TRUE(HasBlock(0, 0));
}

TEST_F(KeysTest, ADropThatDoesNotFitGoesBackAndEscOrDownPutThePieceBack) {
  OpenGame({{5, 5, 3}}, {0, 14, 2, 1, 1, 4});
  WaitIdle();
  const nlohmann::json before = State();
  Press(engine::Key::Right);
  Press(engine::Key::Up);
  Frames(10);
  EXPECT_TRUE(Lit().empty()) << "over a taken cell nothing lights";
  Press(engine::Key::Enter);
  Run(0.3);
  EXPECT_EQ(State()["board"], before["board"]);
  EXPECT_EQ(State()["tray"], before["tray"]);
  EXPECT_TRUE(State()["canOperate"]);
  EXPECT_FALSE(K()->holding());
  EXPECT_EQ(K()->focusSlot(), 0);
  EXPECT_FLOAT_EQ(Piece(0)->node()->position().x, Utils1010::GetShapeByIndex(0).x) << "back in its slot";
  EXPECT_FALSE(Piece(0)->IsSelected);

  // Esc puts a piece back even where it would fit; so does Down past the bottom row.
  Press(engine::Key::Up);
  AimKeys({0, 0});
  Frames(10);
  ASSERT_FALSE(Lit().empty());
  Press(engine::Key::Escape);
  EXPECT_FALSE(K()->holding());
  EXPECT_TRUE(Lit().empty());
  Press(engine::Key::Up);
  Frames(10);
  Press(engine::Key::Down);
  EXPECT_FALSE(K()->holding());
  Run(0.3);
  EXPECT_EQ(State()["board"], before["board"]);
  EXPECT_TRUE(State()["canOperate"]);
}

TEST_F(KeysTest, RTurnsTheMarkedPieceAsATapDoes) {
  OpenGame({}, {0, 14, 2, 1, 1104, 3});
  WaitIdle();
  // No ring yet: R marks and turns the first piece that turns.
  Press(KeyPress::Char('r'));
  EXPECT_EQ(K()->focusSlot(), 1);
  EXPECT_FALSE(State()["canOperate"]) << "closed until the turn completes";
  Run(0.3);
  EXPECT_EQ(ShapeIn(1), 1101);
  EXPECT_TRUE(RingShown());
  Press(KeyPress::Char('R'));
  Run(0.3);
  EXPECT_EQ(ShapeIn(1), 1102);
  // The square does not turn, and R does not lift it either.
  Press(engine::Key::Left);
  ASSERT_EQ(K()->focusSlot(), 0);
  Press(KeyPress::Char('r'));
  Run(0.3);
  EXPECT_EQ(ShapeIn(0), 14);
  EXPECT_FALSE(Piece(0)->IsSelected);
  Run(0.1);
  EXPECT_EQ(StoredTray(), (std::vector<int32_t>{0, 14, 2, 1, 1102, 3}));
}

TEST_F(KeysTest, TheTutorialIsPlayedByKeysAndRefusesWhatItRefusesATouch) {
  Open();
  Frames(1);
  ASSERT_TRUE(State()["guideMode"]);
  EXPECT_FALSE(Lists(HelpKeys(), "O")) << "the header's buttons are hidden";
  // Only the step's piece may be taken.
  Press(engine::Key::Right);
  Press(engine::Key::Right, 2);
  ASSERT_EQ(K()->focusSlot(), 2);
  Press(engine::Key::Up);
  EXPECT_FALSE(K()->holding());
  EXPECT_TRUE(State()["canOperate"]);
  // The step's piece off its lit cells goes back.
  Press(engine::Key::Right);
  ASSERT_EQ(K()->focusSlot(), 0);
  Press(engine::Key::Up);
  ASSERT_TRUE(K()->holding());
  AimKeys({1, 7});
  Press(engine::Key::Enter);
  Run(0.3);
  EXPECT_EQ(ShapeIn(0), 5);
  EXPECT_EQ(BoardSize(), Guide1010Utils::GUIDE_BOARD.size());
  EXPECT_TRUE(C()->GetGrid({2, 8})->IsMatchShown()) << "the tutorial's own light stays";

  Press(engine::Key::Up);
  AimKeys({1, 8});
  Press(engine::Key::Enter);
  ASSERT_TRUE(RunUntil([] { return C()->views().guideTitle->text() == "Well done" && C()->CanOperate(); }, 3.0));
  EXPECT_EQ(Score(), 100);
  EXPECT_EQ(K()->focusSlot(), 1) << "the ring moved on to the next step's piece";
  Press(engine::Key::Up);
  AimKeys({2, 9});
  Press(engine::Key::Enter);
  Run(0.8);
  EXPECT_EQ(Score(), 480);
  EXPECT_FALSE(State()["guideMode"]);

  // The first shape's dialog covers the board: the keys wait for it.
  ASSERT_TRUE(RunUntil([] { return IsOpen("DialogFirstShape"); }, 5.0));
  Run(0.4);
  Press(engine::Key::Up);
  Press(engine::Key::Enter);
  EXPECT_FALSE(K()->holding());
  EXPECT_TRUE(IsOpen("DialogFirstShape"));
  TapNode("Collect");
  ASSERT_TRUE(RunUntil([] { return C()->CanOperate(); }, 2.0));
  EXPECT_EQ(ShapeIn(0), 1101);
  EXPECT_EQ(K()->focusSlot(), 2) << "the ring waited on the square";
  Press(engine::Key::Left);
  ASSERT_EQ(K()->focusSlot(), 0);
  Press(KeyPress::Char('r'));
  Run(0.3);
  EXPECT_EQ(ShapeIn(0), 1102) << "the collected shape turns by key";
}

TEST_F(KeysTest, UnderADialogTheBoardKeysDoNothingAndTheHelpSaysSo) {
  OpenGame({}, {0, 14, 2, 1, 1104, 3});
  WaitIdle();
  Press(engine::Key::Right);
  std::vector<std::string> help = HelpKeys();
  for (const char* key : {Keys1010::TRAY_KEYS, Keys1010::LIFT_KEYS, "R", "O", "Q"}) EXPECT_TRUE(Lists(help, key)) << key;
  EXPECT_FALSE(Lists(help, "H")) << "no hammer is out";
  Press(engine::Key::Up);
  EXPECT_TRUE(Lists(HelpKeys(), Keys1010::DROP_KEYS));
  Press(engine::Key::Escape);

  Press(KeyPress::Char('q'));
  ASSERT_TRUE(IsOpen(DialogQuest1010Sc::NODE_NAME)) << "Q presses Quests";
  Run(0.5);
  const nlohmann::json before = State();
  Press(engine::Key::Right);
  Press(engine::Key::Up);
  Press(engine::Key::Enter);
  Press(KeyPress::Char('r'));
  Press(KeyPress::Char('o'));
  Run(0.3);
  EXPECT_FALSE(K()->holding());
  EXPECT_EQ(K()->focusSlot(), 0) << "the ring did not move";
  EXPECT_EQ(State()["tray"], before["tray"]) << "nothing turned";
  EXPECT_FALSE(IsOpen(Game1010Controller::OPTION_DIALOG_NAME)) << "the covered Options button ignores O";
  help = HelpKeys();
  EXPECT_FALSE(Lists(help, Keys1010::TRAY_KEYS));
  EXPECT_FALSE(Lists(help, "R"));
}

TEST_F(KeysTest, EnterOnAStuckPieceAndHPressItsHammer) {
  OpenDeadEnd();
  WaitIdle();
  Run(0.2);
  ASSERT_FALSE(State()["tray"][0]["enabled"]);
  ASSERT_TRUE(Piece(0)->hammer->active());
  Press(engine::Key::Right);
  ASSERT_EQ(K()->focusSlot(), 0);
  Press(engine::Key::Enter);
  EXPECT_FALSE(K()->holding()) << "a stuck piece is not lifted";
  EXPECT_TRUE(IsOpen(DialogKnockSc::NODE_NAME));
  Run(1.0);  // the dialog has come in
  TapNode(DialogParts::CLOSE_NAME);
  Frames(2);
  ASSERT_FALSE(IsOpen(DialogKnockSc::NODE_NAME));
  Press(KeyPress::Char('h'));
  EXPECT_TRUE(IsOpen(DialogKnockSc::NODE_NAME));
}

}  // namespace
