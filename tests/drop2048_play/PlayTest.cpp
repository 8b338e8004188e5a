// The rules on screen: landings, merges and their gathering cell, chains through gravity, the
// combo message and the score bonus, steering refusals, the end of a turn in the top row, and
// touches beside the board.
#include "DropFixture.h"

#include "engine/views/Label.h"

namespace {

struct LandingCase {
  const char* name;
  std::vector<DropTest::Cell> board;
  int power, col;
  std::vector<DropTest::Cell> after;
  int score;
};

class LandingTest : public DropTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTest, DropSettlesTo) {
  const LandingCase& c = GetParam();
  StoreGame(c.board, c.power, c.col);
  Open();
  ASSERT_EQ(State()["falling"]["col"], c.col);
  DropIn(c.col);
  ASSERT_TRUE(WaitSettled()) << "never settled";
  const nlohmann::json board = Board();
  EXPECT_EQ(board.size(), c.after.size()) << board.dump();
  for (const Cell& cell : c.after) EXPECT_TRUE(Has(board, cell.row, cell.col, cell.power)) << board.dump();
  EXPECT_EQ(State()["score"], c.score);
  // Every resting block is drawn where the core keeps it, under its cell's name.
  for (const Cell& cell : c.after) {
    engine::Node* n = engine::E().Find(Drop2048Controller::BlockName(cell.row, cell.col));
    ASSERT_NE(n, nullptr);
    EXPECT_NEAR(n->position().y, Drop2048Utils::GetBlockPosY(cell.row), 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LandingTest,
    ::testing::Values(
        // A 2 beside a 2: a 4 in the dropped block's cell.
        LandingCase{"TwoBesideTwo", {{0, 1, 1}}, 1, 2, {{0, 2, 2}}, 4},
        // A 4 between two 4s: a 16 in the middle.
        LandingCase{"FourBetweenFours", {{0, 1, 2}, {0, 3, 2}}, 2, 2, {{0, 2, 4}}, 16},
        // A 2 beside a 2 that has a 2 beyond it: all three, gathered at the middle, an 8.
        LandingCase{"ThreeInARow", {{0, 1, 1}, {0, 2, 1}}, 1, 3, {{0, 2, 3}}, 8},
        // Two equal neighbours do not pull in their own equal neighbours.
        LandingCase{"NoFarPull", {{0, 0, 1}, {0, 1, 1}, {0, 3, 1}}, 1, 2, {{0, 0, 1}, {0, 2, 3}}, 8},
        // The merge opens a gap, the 8 above falls and merges with the resting 8 at its own cell.
        LandingCase{"FallenBlockGathers", {{0, 0, 3}, {0, 1, 1}, {1, 1, 3}}, 1, 2, {{0, 1, 4}, {0, 2, 2}}, 4 + 16},
        // A block landing in the top row that merges away leaves a move.
        LandingCase{"TopRowMergesAway", {{0, 0, 2}, {1, 0, 3}, {2, 0, 2}, {3, 0, 3}, {4, 0, 1}}, 1, 0,
                    {{0, 0, 2}, {1, 0, 3}, {2, 0, 2}, {3, 0, 3}, {4, 0, 2}}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DropTest, FourMergesInOneTurnShowGood) {
  StoreGame({{0, 0, 4}, {1, 0, 3}, {2, 0, 2}, {3, 0, 1}}, 1, 0);
  Open();
  engine::EventLog::Clear();
  DropIn(0);
  ASSERT_TRUE(WaitSettled());
  EXPECT_EQ(Board(), nlohmann::json::parse("[[0,0,5]]"));
  EXPECT_EQ(State()["score"], 4 + 8 + 16 + 32);
  EXPECT_EQ(C()->views.comboText->text(), "Good!");
  EXPECT_TRUE(State()["dialogs"].empty());
}

TEST_F(DropTest, NewHighestBlockOpensTheBonusInsteadOfTheCombo) {
  StoreGame({{0, 0, 8}, {1, 0, 7}, {2, 0, 6}, {3, 0, 5}}, 5, 0);
  Open();
  DropIn(0);
  ASSERT_TRUE(RunUntil([] { return !State()["dialogs"].empty(); }, 6.0));
  EXPECT_EQ(State()["dialogs"], nlohmann::json::array({"DialogScoreBonus2048"}));
  EXPECT_EQ(C()->views.comboText->text(), "");
  EXPECT_TRUE(State()["gamePaused"]);
}

TEST_F(DropTest, AContinuedGameStartsFromItsHighestBlock) {
  // The stored 512 was already seen: merging beside it earns no bonus.
  StoreGame({{0, 4, 9}, {0, 0, 1}}, 1, 1);
  Open();
  DropIn(1);
  ASSERT_TRUE(WaitFalling());
  EXPECT_TRUE(State()["dialogs"].empty());
}

TEST_F(DropTest, SteeringIsRefusedOnceBelowTheTargetColumnsLandingHeight) {
  StoreGame({{0, 1, 1}, {1, 1, 2}, {2, 1, 3}, {3, 1, 4}}, 5, 0);
  Open();
  auto& input = engine::E().input();
  const auto screen = [](int col) { return engine::E().canvas().DesignToScreen(ColumnPoint(col)); };
  // High up: the block follows the finger to column 1 and back.
  input.PointerDown(screen(1));
  Frames(1);
  EXPECT_EQ(State()["falling"]["col"], 1);
  EXPECT_EQ(State()["falling"]["targetRow"], 4);
  input.PointerMove(screen(0));
  Frames(1);
  EXPECT_EQ(State()["falling"]["col"], 0);
  // Below column 1's landing cell the move is refused; release drops in column 0.
  const float landing = Drop2048Utils::GetBlockPosY(4);
  ASSERT_TRUE(RunUntil([landing] { return State()["falling"]["y"].get<float>() < landing - 1.f; }, 20.0));
  input.PointerMove(screen(1));
  Frames(1);
  EXPECT_EQ(State()["falling"]["col"], 0);
  input.PointerUp(screen(1));
  Frames(1);
  ASSERT_TRUE(WaitSettled());
  EXPECT_TRUE(Has(Board(), 0, 0, 5));
}

TEST_F(DropTest, ABlockRestingInTheTopRowEndsTheTurn) {
  StoreGame({{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {3, 0, 4}, {4, 0, 6}}, 1, 0);
  Open();
  DropIn(0);
  ASSERT_TRUE(RunUntil([] { return !State()["dialogs"].empty(); }, 5.0));
  EXPECT_EQ(State()["dialogs"], nlohmann::json::array({"DialogRevive2048"}));
  EXPECT_EQ(store_.GetInt(K(DataDrop2048Utils::KEY_GAME_OVER)), 1);
  EXPECT_TRUE(State()["falling"].is_null());
}

TEST_F(DropTest, TouchesBesideTheBoardPickTheOuterColumns) {
  for (const auto& [x, col] : {std::pair{-1.f, 0}, std::pair{1.f, 4}}) {
    StoreGame({}, 3, 2);
    store_.SetString(K(DataDrop2048Utils::KEY_BOARD), "0,2,1");
    Open();
    const float edge = x * (engine::E().canvas().VisibleDesignSize().x * 0.5f - 5.f);
    PressAt({edge, ColumnPoint(2).y});
    ASSERT_TRUE(WaitSettled());
    EXPECT_TRUE(Has(Board(), 0, col, 3)) << Board().dump();
  }
}

TEST_F(DropTest, TheBlockFallsAtTheSpeedRuleAndLandsByItself) {
  StoreGame({}, 2, 3);
  store_.SetString(K(DataDrop2048Utils::KEY_BOARD), "0,0,1");
  store_.SetFloat(K(DataDrop2048Utils::KEY_PLAYED_SECONDS), 450.f);
  Open();
  EXPECT_FLOAT_EQ(State()["speed"].get<float>(), Drop2048Config::SPEED_MAX);
  const float y0 = State()["falling"]["y"].get<float>();
  Run(1.0);
  EXPECT_NEAR(y0 - State()["falling"]["y"].get<float>(), Drop2048Config::SPEED_MAX, 3.f);
  ASSERT_TRUE(RunUntil([] { return Has(Board(), 0, 3, 2); }, 20.0));
}

}  // namespace
