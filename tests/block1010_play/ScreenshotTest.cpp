// Renders the 1010 screens with the headless host's software renderer when ZANDREL_SHOTS_DIR
// names a folder (skipped otherwise): the tutorial's first step with the hand, a piece
// dragged over its landing cells, a crush wave with the combo label, the first-shape dialog,
// the knock offer, the hammer's swing, the score bonus, the game over with its coins in
// flight, the quest list with a row in every state, the quest banner, and play by keys: the
// ring over the tray, a piece carried over the board, and the key help.
#include "tests/block1010_play/Game1010Fixture.h"

#include <cstdlib>
#include <memory>

#include "block1010/DialogOver1010.h"
#include "engine/views/ScrollView.h"
#include "platform/headless/HeadlessHost.h"
#include "shell/AppKeys.h"

namespace {

class ScreenshotTest : public Game1010Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("ZANDREL_SHOTS_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ZANDREL_SHOTS_DIR not set";
    dir_ = dir;
    Game1010Test::SetUp();
    host_ = platform::HeadlessHost::Create(platform::HeadlessOptions{});
    ASSERT_NE(host_, nullptr);
  }
  void TearDown() override {
    host_.reset();
    if (!dir_.empty()) Game1010Test::TearDown();
  }
  void Shot(const char* name) { EXPECT_TRUE(host_->Screenshot(dir_ + "/" + name)) << name; }

  // A game in the middle: a scatter of blocks and two nearly full lines.
  static std::vector<int32_t> MidGame() {
    std::vector<int32_t> board = Join(RowBut(1, {4, 5}, 3), ColumnBut(6, {1, 2, 3}, 0));
    const int extra[][3] = {{0, 0, 4}, {0, 1, 4}, {2, 0, 2}, {3, 0, 2}, {0, 8, 5}, {0, 9, 5}, {7, 2, 1}, {7, 3, 1},
                            {8, 2, 1}, {5, 8, 4}, {2, 9, 3}, {3, 9, 3}, {9, 0, 5}};
    for (const auto& e : extra) board.insert(board.end(), {e[0], e[1], e[2]});
    return board;
  }

  std::string dir_;
  std::unique_ptr<platform::HeadlessHost> host_;
};

TEST_F(ScreenshotTest, TutorialFirstStep) {
  Open();
  ASSERT_TRUE(RunUntil([] { return C()->views().guideCursor->alpha() > 0.99f; }, 2.0));
  Run(0.9);  // the hand on its way to the lit cells
  Shot("block1010_tutorial.png");
}

TEST_F(ScreenshotTest, MidDragWithTheLandingHighlight) {
  OpenGame(MidGame(), {0, 2, 1, 1, 1304, 2, 2, 16, 5}, 1230);
  WaitIdle();
  Run(0.6);  // the score has counted up
  const engine::Vec2 from = PieceAtRest(0);
  const engine::Vec2 to = FingerFor(0, {1, 4});
  Down(from);
  for (int i = 1; i <= kDragFrames; ++i) {
    const float t = static_cast<float>(i) / kDragFrames;
    MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  Frames(8);
  MoveTo({to.x + 14.f, to.y - 10.f});
  Shot("block1010_drag.png");
  Up({to.x + 14.f, to.y - 10.f});
}

TEST_F(ScreenshotTest, PlayByKeys) {
  OpenGame(MidGame(), {0, 2, 1, 1, 1304, 2, 2, 16, 5}, 1230);
  WaitIdle();
  Run(0.6);
  AppKeys* keys = AppKeys::Install();
  const auto press = [](engine::Key key) {
    engine::E().input().KeyDown(engine::KeyPress::Of(key));
    Frames(1);
  };
  press(engine::Key::Right);
  press(engine::Key::Right);
  Run(0.2);
  Shot("block1010_keys_tray.png");
  press(engine::Key::Up);
  for (int i = 0; i < 3; ++i) press(engine::Key::Down);
  press(engine::Key::Right);
  Run(0.3);
  Shot("block1010_keys_board.png");
  press(engine::Key::F1);
  Frames(2);
  ASSERT_TRUE(keys->helpShown());
  Shot("block1010_keys_help.png");
}

TEST_F(ScreenshotTest, CrushWaveWithTheComboLabel) {
  // Row 1 lacks columns 4 and 5, column 4 lacks rows 1 and 2: the corner of three on (1,4)
  // completes both.
  std::vector<int32_t> board = Join(RowBut(1, {4, 5}, 3), ColumnBut(4, {1, 2}, 0));
  const int extra[][3] = {{0, 0, 4}, {0, 1, 4}, {2, 0, 2}, {3, 0, 2}, {0, 8, 5}, {0, 9, 5}, {7, 2, 1}, {8, 2, 1},
                          {5, 8, 4}, {2, 9, 3}, {3, 9, 3}};
  for (const auto& e : extra) board.insert(board.end(), {e[0], e[1], e[2]});
  OpenGame(board, {0, 10, 5, 1, 1304, 2, 2, 3, 1}, 1230);
  WaitIdle();
  Run(0.6);
  DragTo(0, {1, 4});
  Run(0.15 + 0.06 * 5 + 0.45);
  Shot("block1010_crush.png");
}

TEST_F(ScreenshotTest, FirstShapeDialog) {
  Open();
  Frames(1);
  DragTo(0, {1, 8});
  ASSERT_TRUE(RunUntil([] { return C()->guideStep == 1 && C()->CanOperate(); }, 4.0));
  DragTo(1, {2, 9});
  ASSERT_TRUE(RunUntil([] { return Count(State()["dialogs"], "DialogFirstShape") > 0; }, 6.0));
  Run(0.6);
  Shot("block1010_first_shape.png");
}

TEST_F(ScreenshotTest, KnockOffer) {
  SetCoins(420);
  store_.SetInt(Data1010Utils::KEY_1010_BEST, 5280);
  OpenGame(ScatteredSingles(), {0, 17, 3, 1, 1, 2}, 1640);
  DragTo(1, {0, 0});
  ASSERT_TRUE(RunUntil([] { return IsOpen("KnockDialog"); }, 1.0));
  Run(0.8);
  Shot("block1010_knock.png");
}

TEST_F(ScreenshotTest, ScoreBonus) {
  OpenGame(Join(MidGame(), {}), {0, 10, 5, 1, 1304, 2, 2, 16, 4}, 4950);
  WaitIdle();
  DragTo(0, {1, 4});
  ASSERT_TRUE(RunUntil([] { return IsOpen("BonusDialog"); }, 2.0));
  Run(1.2);
  Shot("block1010_score_bonus.png");
}

TEST_F(ScreenshotTest, GameOverWithTheCoinsInFlight) {
  StoreRevives(3, 0);
  SetCoins(360);
  OpenDeadEnd(2345);
  DropIntoTheDeadEnd();
  ASSERT_TRUE(RunUntil([] { return IsOpen("DialogOver1010"); }, 3.0));
  engine::Node* layer = C()->views().dialogLayer;
  auto* d = layer->FindChild("DialogOver1010")->GetComponent<DialogOver1010>();
  ASSERT_TRUE(RunUntil([d] { return d->canClick; }, 4.0));
  TapNode("DefaultBonus");
  Run(0.75);
  Shot("block1010_game_over.png");
}

TEST_F(ScreenshotTest, QuestListWithEveryRowState) {
  // Two login days and one video: 1100 collected, 1200 and 1400 ready, 1300 waiting for nine
  // more videos, 1500 at 2/3.
  const int32_t today = static_cast<int32_t>(kStart / kDay);
  Utils::SetStoredIntList(UserData::KEY_LOGIN_DAYS, {today - 1, today});
  store_.SetInt(UserData::KEY_WATCH_VIDEO_TIME, 1);
  store_.SetInt(Data1010Utils::KEY_1010_BEST, 3100);
  OpenGame(MidGame(), {0, 2, 1, 1, 1304, 2, 2, 16, 5}, 1230);
  WaitIdle();
  Run(3.5);  // the login banner has come and gone
  TapNode("Quest");
  ASSERT_TRUE(RunUntil([] { return IsOpen("DialogQuest"); }, 1.0));
  Run(0.8);
  // Scrolled back to the top, as a player would, to show the collected row too.
  engine::Node* list = C()->views().dialogLayer->FindChild("DialogQuest")->FindChild("Panel")->FindChild("questList");
  list->GetComponent<engine::ScrollView>()->SetNormalizedPosition(1.f);
  Frames(1);
  Shot("block1010_quests.png");
}

TEST_F(ScreenshotTest, QuestBanner) {
  store_.SetInt(Data1010Utils::KEY_1010_BEST, 4000);
  OpenGame(MidGame(), {0, 10, 5, 1, 1304, 2, 2, 16, 4}, 4950);
  WaitIdle();
  DragTo(0, {1, 4});
  ASSERT_TRUE(RunUntil([] { return IsOpen("Quest1010Complete"); }, 2.0));
  TapNode("Get");
  Run(0.55);
  Shot("block1010_banner.png");
}

TEST_F(ScreenshotTest, HammerSwing) {
  SetCoins(420);
  OpenDeadEnd();
  DropIntoTheDeadEnd();
  Run(0.6);
  TapNode("UseStar");
  Run(0.5 + 1.0 + 0.5 + 0.25);
  Shot("block1010_hammer.png");
}

}  // namespace
