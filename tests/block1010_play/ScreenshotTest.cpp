// Renders the 1010 screens with the headless host's software renderer when ZANDREL_SHOTS_DIR
// names a folder (skipped otherwise): the tutorial's first step with the hand, a piece
// dragged over its landing cells, a crush wave with the combo label, the first-shape dialog.
#include "tests/block1010_play/Game1010Fixture.h"

#include <cstdlib>
#include <memory>

#include "platform/headless/HeadlessHost.h"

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

}  // namespace
