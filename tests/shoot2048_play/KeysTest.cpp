// Shoot 2048 from the keyboard: Left and Right aim as a finger sliding over the columns would,
// passing over full ones, and Space or Enter launches where they aim; the tutorial's column
// rule and the dialogs hold for keys as for taps.
#include "tests/shoot2048_play/ShootFixture.h"

#include "engine/Keys.h"
#include "engine/views/Image.h"

namespace {

using engine::Key;
using engine::KeyPress;

constexpr int kMiddle = Shoot2048Config::COL_COUNT / 2;

void Hit(const KeyPress& key) {
  engine::E().input().KeyDown(key);
  test::Frames(1);
}

TEST_F(ShootTest, ArrowsAimPastFullColumnsAndSpaceLaunches) {
  std::vector<Cell> cells;
  for (int row = 6; row >= 0; --row) cells.push_back({row, 3, 2 + row % 2});  // column 3 full
  StoreGame(cells, 6);
  Open();
  Hit(KeyPress::Of(Key::Right));
  EXPECT_EQ(C()->prevTouchCol, 4) << "from the middle, over the full column 3";
  Hit(KeyPress::Of(Key::Right));
  EXPECT_EQ(C()->prevTouchCol, 4) << "the last column is as far as it goes";
  Hit(KeyPress::Of(Key::Left));
  EXPECT_EQ(C()->prevTouchCol, 2);
  EXPECT_GT(C()->views.highlightCol->node()->alpha(), 0.f) << "the aim shows as for a finger";
  Hit(KeyPress::Of(Key::Space));
  Run(1.0);
  EXPECT_EQ(Board().size(), cells.size() + 1);
  EXPECT_EQ(C()->GetTargetRowOfCol(2), 5) << "the block landed in column 2";

  // Nothing aimed: Enter launches into the middle column.
  Hit(KeyPress::Of(Key::Enter));
  Run(1.0);
  EXPECT_EQ(Board().size(), cells.size() + 2);
  EXPECT_EQ(C()->GetTargetRowOfCol(2), 4);
}

TEST_F(ShootTest, ATutorialColumnIsTheOnlyOneKeysCanLaunchInto) {
  Open();
  ASSERT_TRUE(State()["guideMode"]);
  const int guide = C()->guideCol;
  ASSERT_NE(guide, kMiddle) << "the first scripted launch is beside the middle";
  const int step = C()->guideStep;
  // Away from the lit column every column is refused, so nothing is aimed; Space would launch
  // into the middle column, which the tutorial refuses too.
  for (int i = 0; i < 3; ++i) Hit(KeyPress::Of(guide < kMiddle ? Key::Right : Key::Left));
  EXPECT_EQ(C()->prevTouchCol, -1);
  Hit(KeyPress::Of(Key::Space));
  Run(1.0);
  EXPECT_EQ(C()->guideStep, step) << "no launch";
  EXPECT_NE(C()->currentBlock, nullptr);

  // Towards it, the arrows pass over the refused columns to the lit one.
  Hit(KeyPress::Of(guide < kMiddle ? Key::Left : Key::Right));
  EXPECT_EQ(C()->prevTouchCol, guide);
  Hit(KeyPress::Of(Key::Space));
  ASSERT_TRUE(RunUntil([step] { return C()->guideStep == step + 1; }, 3.0)) << "the next scripted block";
}

}  // namespace
