// Drop 2048 from the keyboard: Left and Right steer as a finger sliding over the board would,
// Space or Enter drops; under the pause layer the keys do nothing, as a tap there would not.
#include "tests/drop2048_play/DropFixture.h"

#include "engine/Keys.h"
#include "game2048/DialogOver2048.h"
#include "shell/AppKeys.h"

namespace {

using engine::Key;
using engine::KeyPress;

// Sends the key through the input router and runs one frame, so the state read afterwards already
// shows its effect.
void Press(const KeyPress& key) {
  engine::E().input().KeyDown(key);
  test::Frames(1);
}

TEST_F(DropTest, ArrowsSteerTheFallingBlockAndSpaceDropsIt) {
  StoreGame({}, 5, 2);
  Open();
  ASSERT_TRUE(WaitFalling());
  Press(KeyPress::Of(Key::Right));
  EXPECT_EQ(State()["falling"]["col"], 3);
  // The first press reaches column 4; the other three must leave the block there rather than wrap
  // round or drop it.
  for (int i = 0; i < 4; ++i) Press(KeyPress::Of(Key::Right));
  EXPECT_EQ(State()["falling"]["col"], 4) << "the last column is as far as it goes";
  Press(KeyPress::Of(Key::Left));
  EXPECT_EQ(State()["falling"]["col"], 3);
  Press(KeyPress::Of(Key::Space));
  ASSERT_TRUE(WaitSettled());
  EXPECT_TRUE(Has(Board(), 0, 3, 5));

  ASSERT_TRUE(WaitFalling());
  const int col = State()["falling"]["col"];
  Press(KeyPress::Of(Key::Enter));
  ASSERT_TRUE(WaitSettled());
  // Two blocks can only be counted if the second did not merge with the first. The stored next
  // power is 1 and the resting block has power 5, so they stay apart wherever Enter drops it.
  EXPECT_EQ(Board().size(), 2u) << "Enter dropped the next one in column " << col;
}

TEST_F(DropTest, ThePauseLayerTakesTheKeysAsItTakesTaps) {
  StoreGame({}, 5, 2);
  Open(true, /*unpause=*/false);
  ASSERT_TRUE(Active("pauseLayer"));
  // The snapshot includes the height, so equality after a second shows that the block was not
  // steered, dropped or even falling.
  const nlohmann::json before = State()["falling"];
  Press(KeyPress::Of(Key::Left));
  Press(KeyPress::Of(Key::Space));
  Run(1.0);
  EXPECT_EQ(State()["falling"], before);
  EXPECT_TRUE(Board().empty());
}

TEST_F(DropTest, RPressesTheGameOverDialogsRestartOnceItCanBeTapped) {
  StoreGame({{0, 0, 1}}, 2, 1);
  Open();
  // The R shortcut belongs to the app's keys, not to the game scene, so they have to be installed
  // for this test.
  AppKeys::Install();
  DialogOver2048* d = DialogOver2048::Create(C()->views.dialogLayer, C());
  d->OnShow(100, 300, {});
  Press(KeyPress::Char('r'));
  EXPECT_EQ(engine::E().scenes().ActiveSceneName(), kScene) << "the buttons have not come in yet";
  // Both conditions matter: the buttons must be on screen and the dialog must accept clicks. The
  // dialog pointer is not used after the restart, which replaces the scene that owns it.
  ASSERT_TRUE(RunUntil([d] { return d->buttonSection->active() && d->canClick; }, 5.0));
  Run(1.0);
  Press(KeyPress::Char('r'));
  Frames(2);
  EXPECT_EQ(engine::E().scenes().ActiveSceneName(), SceneController::LOADING_SCENE) << "a new game is on its way";
}

}  // namespace
