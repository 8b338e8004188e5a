// Aiming, launching, landing and the resolution that follows, through real pointer paths.
#include "ShootFixture.h"

#include "engine/views/Image.h"
#include "shoot2048/Shoot2048TailSc.h"
#include "shoot2048/TouchListenerShoot.h"

namespace {

using nlohmann::json;

TEST_F(ShootTest, ALaunchLandsUnderTheLowestBlockOfItsColumnAfterItsFlight) {
  const struct {
    const char* name;
    std::vector<Cell> column;  // blocks of column 1
    int landingRow;
    int flightFrames;  // min(0.1, 0.03 x (row + 1)) seconds at 60 frames a second
  } cases[] = {
      {"empty column", {}, 6, 6},
      {"rows 6 to 2 taken", {{6, 1, 2}, {5, 1, 3}, {4, 1, 2}, {3, 1, 3}, {2, 1, 2}}, 1, 4},
      {"rows 6 to 1 taken", {{6, 1, 2}, {5, 1, 3}, {4, 1, 2}, {3, 1, 3}, {2, 1, 2}, {1, 1, 3}}, 0, 2},
  };
  for (const auto& c : cases) {
    SetUp();
    std::vector<Cell> cells = c.column;
    cells.push_back({6, 3, 7});  // keeps the board from being empty
    StoreGame(cells, 6);
    Open();
    EXPECT_EQ(C()->GetTargetRowOfCol(1), c.landingRow) << c.name;
    Press(ColumnPoint(1));
    Frames(1);
    Release(ColumnPoint(1));
    Frames(1);
    // In flight: not on the board yet.
    EXPECT_EQ(Board().size(), cells.size()) << c.name;
    Frames(c.flightFrames);
    const json board = Board();
    EXPECT_EQ(board.size(), cells.size() + 1) << c.name;
    EXPECT_NE(std::find(board.begin(), board.end(), json::array({c.landingRow, 1, 6})), board.end()) << c.name;
    TearDown();
  }
}

TEST_F(ShootTest, AFullColumnCanBeNeitherAimedAtNorLaunchedInto) {
  std::vector<Cell> cells;
  for (int row = 6; row >= 0; --row) cells.push_back({row, 2, 2 + row % 2});
  StoreGame(cells, 6);
  Open();
  EXPECT_TRUE(C()->IsColFull(2));
  EXPECT_EQ(C()->GetTargetRowOfCol(2), -1);
  Press(ColumnPoint(2));
  Frames(1);
  EXPECT_EQ(C()->prevTouchCol, -1);
  EXPECT_FLOAT_EQ(C()->views.highlightCol->node()->alpha(), 0.f);
  Release(ColumnPoint(2));
  Run(0.5);
  EXPECT_EQ(Board().size(), cells.size());
  EXPECT_EQ(State()["launcher"], 6);
}

TEST_F(ShootTest, AimingShowsTheHighlightAndTheGhostAtTheLandingCell) {
  StoreGame({{6, 0, 3}, {5, 0, 2}}, 4);
  Open();
  Press(ColumnPoint(0));
  Frames(1);
  engine::Node* highlight = C()->views.highlightCol->node();
  EXPECT_FLOAT_EQ(highlight->alpha(), Shoot2048Controller::HIGHLIGHT_ALPHA);
  // (r - 3) x 170 + 850 for landing row 4; in the launcher block's colour.
  EXPECT_FLOAT_EQ(highlight->size().y, 1020.f);
  EXPECT_FLOAT_EQ(highlight->position().x, -340.f);
  const engine::Color tint = Shoot2048Utils::GetColorByPower(4);
  EXPECT_FLOAT_EQ(C()->views.highlightCol->color().r, tint.r);
  NumberShoot* ghost = C()->views.numberTarget;
  EXPECT_EQ(ghost->powerOf2, 4);
  EXPECT_EQ(ghost->node()->position().y, Shoot2048Utils::GetBlockPosY(4));
  // The ghost waits 0.2 s, then fades in to 0.3 over 0.2 s.
  Run(0.2);
  EXPECT_LT(ghost->node()->alpha(), 0.05f);
  Run(0.25);
  EXPECT_NEAR(ghost->node()->alpha(), Shoot2048Controller::GHOST_ALPHA, 1e-3);
  // Dragging left of the board takes the aim away; releasing there launches nothing.
  Drag(C()->views.board->LocalToWorld({-500.f, 0.f}));
  Frames(1);
  EXPECT_FLOAT_EQ(ghost->node()->alpha(), 0.f);
  EXPECT_FLOAT_EQ(highlight->alpha(), 0.f);
  Release(C()->views.board->LocalToWorld({-500.f, 0.f}));
  Run(0.3);
  EXPECT_EQ(Board().size(), 2u);
  EXPECT_EQ(State()["launcher"], 4);
}

TEST_F(ShootTest, MergesFollowTheTargetAndGroupRules) {
  const struct {
    const char* name;
    std::vector<Cell> board;
    int launcher, col;
    json after;  // the board once quiet, top row first, columns left to right
    int64_t score;
  } cases[] = {
      // The launched 2 beside a resting 2 keeps its own cell (DROP_BY_USER beats STABLE).
      {"beside", {{6, 1, 1}, {6, 3, 4}}, 1, 0, json::parse("[[6,0,2],[6,3,4]]"), 4},
      // Under a resting 2 it joins the upper block.
      {"under", {{6, 1, 1}, {6, 3, 4}}, 1, 1, json::parse("[[6,1,2],[6,3,4]]"), 4},
      // An L of three 8s: the launched one, its right neighbour and the block above that one;
      // the neighbour is the target, makes 32 and then rises into the top row.
      {"L of three", {{6, 1, 1}, {6, 2, 3}, {5, 2, 3}}, 3, 1, json::parse("[[6,1,1],[6,2,5]]"), 32},
      // A row of four 2s checked from its end gathers three: the middle one makes 8.
      {"row of four", {{6, 1, 1}, {6, 2, 1}, {6, 3, 1}}, 1, 0, json::parse("[[6,1,3],[6,3,1]]"), 8},
      // Two equal neighbours around the launched block: the launched block is the target.
      {"between two", {{6, 1, 1}, {6, 3, 1}, {5, 1, 4}}, 1, 2, json::parse("[[6,1,4],[6,2,3]]"), 8},
  };
  for (const auto& c : cases) {
    SetUp();
    StoreGame(c.board, c.launcher);
    Open();
    ASSERT_TRUE(Play(c.col)) << c.name;
    EXPECT_EQ(Board(), c.after) << c.name;
    EXPECT_EQ(State()["score"], c.score) << c.name;
    EXPECT_EQ(C()->bestScore, c.score) << c.name;
    EXPECT_EQ(store_.GetInt(K(DataShootUtils::KEY_BEST)), c.score) << c.name;
    TearDown();
  }
}

TEST_F(ShootTest, AChainPlaysItsMergesWithTailsScoreTextsAndTheComboMessage) {
  // A 2 under 2, 4, 8, 16 makes 32 in four merges: the round ends with "Good!".
  StoreGame({{6, 0, 4}, {5, 0, 3}, {4, 0, 2}, {3, 0, 1}, {6, 4, 9}}, 1);
  Open();
  Events("sounds");
  LaunchInto(0);
  // The first merge starts as the block lands: tails and a score text appear.
  ASSERT_TRUE(RunUntil([] { return C()->views.tailLayer->ChildCount() > 0; }, 1.0));
  EXPECT_NE(engine::E().Find(Shoot2048TailSc::NODE_NAME), nullptr);
  ASSERT_TRUE(RunUntil([] { return C()->views.scoreLayer->ChildCount() > 0; }, 1.0));
  ASSERT_TRUE(WaitReady());
  EXPECT_EQ(Board(), json::parse("[[6,0,5],[6,4,9]]"));
  EXPECT_EQ(State()["score"], 4 + 8 + 16 + 32);
  EXPECT_EQ(C()->views.textCombo->text(), "Good!");
  const auto sounds = Events("sounds");
  int merges = 0;
  for (const auto& s : sounds) merges += s == "merge" ? 1 : 0;
  EXPECT_EQ(merges, 4);
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), json("bonus_1")), sounds.end());
  // The merge counts of the game are saved with the round, the lifetime ones flushed.
  EXPECT_EQ(store_.GetString(K(DataShootUtils::KEY_BLOCK_STATS_GAME)), "2,1,3,1,4,1,5,1");
  EXPECT_EQ(DataShootUtils::GetNumberMergeCount(5), 1);
}

TEST_F(ShootTest, TwoMergesInARoundShowNoMessage) {
  StoreGame({{6, 0, 2}, {5, 0, 1}, {6, 4, 9}}, 1);
  Open();
  ASSERT_TRUE(Play(0));
  EXPECT_EQ(Board(), json::parse("[[6,0,3],[6,4,9]]"));
  EXPECT_EQ(C()->views.textCombo->text(), "");
}

TEST_F(ShootTest, Reaching512OpensTheScoreBonusOnce) {
  StoreGame({{6, 0, 8}, {6, 3, 2}}, 8, 2);
  Open();
  LaunchInto(0);
  ASSERT_TRUE(RunUntil([] { return !State()["dialogs"].empty(); }, 4.0));
  EXPECT_EQ(State()["dialogs"], json::array({"DialogScoreBonus2048"}));
  EXPECT_TRUE(State()["gamePaused"]);
  Run(0.6);
  TapNode("Close");
  Frames(2);
  EXPECT_TRUE(State()["dialogs"].empty());
  EXPECT_FALSE(State()["gamePaused"]);
  // The next round with 512 still the highest block opens nothing.
  ASSERT_TRUE(Play(4));
  EXPECT_TRUE(State()["dialogs"].empty());
}

TEST_F(ShootTest, HighNumbersAreShownInThousands) {
  StoreGame({{6, 0, 14}, {6, 1, 13}}, 2);
  Open();
  const struct {
    const char* block;
    const char* text;
    float font;
  } cases[] = {{"Block_6_0", "16K", 80.f}, {"Block_6_1", "8192", 66.f}};
  for (const auto& c : cases) {
    NumberShoot* b = engine::E().Find(c.block)->GetComponent<NumberShoot>();
    EXPECT_EQ(b->numberText->text(), c.text);
    EXPECT_FLOAT_EQ(b->numberText->fontSize(), c.font);
  }
  EXPECT_EQ(NumberShoot::LabelFor(17), "131K");
  EXPECT_EQ(NumberShoot::LabelFor(20), "1048K");
  // Power 25 takes the last colour of the table.
  EXPECT_FLOAT_EQ(Shoot2048Utils::GetColorByPower(25).g, Shoot2048Utils::GetColorByPower(19).g);
}

TEST_F(ShootTest, ABoardFullAfterResolutionEndsTheRound) {
  StoreGame(NearlyFull(0), 6, 6);
  Open();
  LaunchInto(0);
  ASSERT_TRUE(RunUntil([] { return C()->gamePaused; }, 2.0));
  EXPECT_EQ(Board().size(), 35u);
  EXPECT_EQ(store_.GetInt(K(DataShootUtils::KEY_GAME_OVER)), 1);
  // The revive dialog follows after 0.5 s.
  Run(0.4);
  EXPECT_TRUE(State()["dialogs"].empty());
  Run(0.2);
  EXPECT_EQ(State()["dialogs"], json::array({"DialogRevive2048"}));
}

TEST_F(ShootTest, ColumnsAndCellsComeFromTheBoardPosition) {
  const struct {
    float x;
    int col;
  } cols[] = {{-425.f, 0}, {-255.1f, 0}, {-254.9f, 1}, {0.f, 2}, {424.9f, 4}, {425.f, 4}, {425.1f, -1}, {-425.1f, -1}};
  for (const auto& c : cols) EXPECT_EQ(TouchListenerShoot::GetTouchCol(c.x), c.col) << c.x;
  const struct {
    engine::Vec2 at;
    game2048::Coords cell;
  } cells[] = {{{0.f, 0.f}, {3, 2}},       {{-425.f, -595.f}, {0, 0}}, {{425.f, 595.f}, {6, 4}},
               {{0.f, -595.1f}, {-1, -1}}, {{-426.f, 0.f}, {-1, -1}},  {{0.f, 596.f}, {-1, -1}}};
  for (const auto& c : cells) {
    const game2048::Coords got = Shoot2048Utils::GetTouchCoords(c.at);
    EXPECT_EQ(got.row, c.cell.row) << c.at.x << "," << c.at.y;
    EXPECT_EQ(got.col, c.cell.col) << c.at.x << "," << c.at.y;
  }
}

TEST_F(ShootTest, ATailPointsBackToWhereTheMergedBlockCameFrom) {
  using D = shoot2048::MergeMoveDirection;
  EXPECT_FLOAT_EQ(Shoot2048TailSc::RotationFor(D::MOVE_LEFT), 90.f);  // it came from the right
  EXPECT_FLOAT_EQ(Shoot2048TailSc::RotationFor(D::MOVE_RIGHT), -90.f);
  EXPECT_FLOAT_EQ(Shoot2048TailSc::RotationFor(D::MOVE_DOWN), 180.f);
  EXPECT_FLOAT_EQ(Shoot2048TailSc::RotationFor(D::MOVE_UP), 0.f);
  StoreGame({{6, 3, 7}}, 1);
  Open();
  Shoot2048TailSc* tail = Shoot2048TailSc::Create(C()->views.tailLayer);
  tail->InitTailAnimation(6, 2, 2, 1, shoot2048::GetDirectionFrom({6, 3}, {6, 2}));
  EXPECT_FLOAT_EQ(tail->tailLayer->rotation(), 90.f);
  const float heights[] = {258.f, 228.f, 288.f, 228.f, 248.f};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(tail->strips[static_cast<size_t>(i)]->node()->size().y, heights[i]);
  EXPECT_FLOAT_EQ(tail->StartAnimation(0.f, 2), 0.4f);
  Run(0.45);
  EXPECT_EQ(C()->views.tailLayer->ChildCount(), 0u);
}

}  // namespace
