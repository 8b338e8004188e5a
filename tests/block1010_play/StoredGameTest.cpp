// The stored game: continued from the hub, replaced by a restart or when it was over, restored
// after a killed process, and read as far as it can be when it is damaged.
#include "tests/block1010_play/Game1010Fixture.h"

#include <set>

namespace {

class StoredGameTest : public Game1010Test {};

TEST_F(StoredGameTest, HomeAndBackContinuesBoardTrayAndScore) {
  OpenGame(RowBut(0, {3}), {0, 1, 4, 1, 14, 2, 2, 5, 0}, 40);
  WaitIdle();
  DragTo(0, {0, 3});
  DragTo(1, {5, 5});
  Run(1.5);
  WaitIdle();
  const nlohmann::json before = State();
  EXPECT_EQ(before["score"], 140);
  SceneController::GotoIndexScene();
  ASSERT_TRUE(RunUntil([] { return Scene() == "GameIndex"; }, 5.0));
  SceneController::GotoGame1010(true);
  ASSERT_TRUE(RunUntil([] { return Scene() == "Game1010" && C() && C()->CanOperate(); }, 5.0));
  Frames(1);
  EXPECT_EQ(State()["board"], before["board"]);
  EXPECT_EQ(State()["tray"], before["tray"]);
  EXPECT_EQ(State()["score"], 140);
}

TEST_F(StoredGameTest, ARestartOrAStoredGameMarkedOverStartsFresh) {
  for (const bool markedOver : {false, true}) {
    SCOPED_TRACE(markedOver ? "marked over" : "restart");
    MarkTutorialDone();
    StoreGame(RowBut(4, {0}), {0, 14, 1}, 900);
    store_.SetInt(Key(Data1010Utils::KEY_1010_GAME_OVER), markedOver ? 1 : 0);
    Open(/*restore=*/markedOver);
    Frames(1);
    EXPECT_EQ(BoardSize(), 0u);
    EXPECT_EQ(Score(), 0);
    const nlohmann::json tray = State()["tray"];
    ASSERT_EQ(tray.size(), 3u);
    std::set<int> colors;
    for (const auto& piece : tray) colors.insert(piece["color"].get<int>());
    EXPECT_EQ(colors.size(), 3u);
    EXPECT_FALSE(Data1010Utils::GetGameOver(GameConfig::GAME_1010));
    EXPECT_EQ(StoredTray().size(), 9u) << "the new tray is stored at once";
  }
}

TEST_F(StoredGameTest, AKilledProcessRestoresTheLastSavedBoardAndTray) {
  OpenGame({9, 9, 5}, {0, 14, 2, 1, 1, 4});
  WaitIdle();
  DragTo(0, {0, 0});
  // The frame of the drop has ended: the process dies here.
  const nlohmann::json before = State();
  test::ReloadHolders();
  Open(true);
  Frames(1);
  EXPECT_EQ(State()["board"], before["board"]);
  EXPECT_EQ(State()["tray"], before["tray"]);
}

struct DamagedCase {
  const char* why;
  std::vector<int32_t> board;
  std::vector<int32_t> tray;
  nlohmann::json expectBoard;
  std::vector<int> expectShapes;  // by slot, -1 for an empty slot
};

TEST_F(StoredGameTest, DamagedStoredDataStartsFromWhatCanBeRead) {
  const DamagedCase cases[] = {
      {"a board list that is not whole triples", {1, 1, 2, 3, 3}, {0, 14, 1}, {{1, 1, 2}}, {14, -1, -1}},
      {"cells off the board", {1, 1, 2, 10, 0, 1, -1, 4, 1, 4, 4, 3}, {0, 14, 1}, {{1, 1, 2}, {4, 4, 3}}, {14, -1, -1}},
      {"two blocks in one cell", {2, 2, 1, 2, 2, 5, 2, 3, 0}, {0, 14, 1}, {{2, 2, 1}, {2, 3, 0}}, {14, -1, -1}},
      {"an unknown shape id", {}, {0, 9999, 1, 1, 2, 3}, nlohmann::json::array(), {-1, 2, -1}},
      {"colours out of range", {3, 3, 6, 3, 4, -1, 5, 5, 2}, {0, 14, 7, 2, 1, 0}, {{5, 5, 2}}, {-1, -1, 1}},
      {"a slot out of range and a slot twice", {}, {3, 1, 0, 1, 2, 2, 1, 3, 4}, nlohmann::json::array(), {-1, 2, -1}},
  };
  for (const DamagedCase& d : cases) {
    SCOPED_TRACE(d.why);
    OpenGame(d.board, d.tray);
    Frames(1);
    EXPECT_EQ(State()["board"], d.expectBoard);
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(ShapeIn(slot), d.expectShapes[static_cast<size_t>(slot)]) << slot;
    // The board is what the rules hold, and the views agree with it cell by cell.
    std::set<std::pair<int, int>> cells;
    const nlohmann::json board = State()["board"];
    for (const auto& b : board) {
      EXPECT_TRUE(cells.insert({b[0].get<int>(), b[1].get<int>()}).second);
      EXPECT_TRUE(HasBlock(b[0], b[1]));
    }
    EXPECT_TRUE(C()->CanOperate());
  }
}

}  // namespace
