// Renders the Drop 2048 screens with the headless host's software renderer when
// ZANDREL_SHOTS_DIR names a folder (skipped otherwise): the tutorial, a falling block being
// steered, a chain with its score texts, the pause layer and each of the five dialogs.
#include "DropFixture.h"

#include <cstdlib>

#include "game2048/DialogGuideDone2048.h"
#include "game2048/DialogNextBuff2048.h"
#include "game2048/DialogOver2048.h"
#include "game2048/DialogRevive2048.h"
#include "game2048/DialogScoreBonus2048.h"
#include "platform/headless/HeadlessHost.h"

namespace {

// Adds a software-rendering host to the fixture and writes named pictures to the chosen folder. An
// empty dir_ marks a skipped test, which has set up neither the engine nor the host.
class DropShots : public DropTest {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("ZANDREL_SHOTS_DIR");
    // The skip comes before DropTest::SetUp so that nothing is built for it. GoogleTest still
    // calls TearDown after a skip, hence the check on dir_ there.
    if (!dir || !*dir) GTEST_SKIP() << "ZANDREL_SHOTS_DIR not set";
    dir_ = dir;
    DropTest::SetUp();
    host_ = platform::HeadlessHost::Create(platform::HeadlessOptions{});
    ASSERT_NE(host_, nullptr);
  }
  void TearDown() override {
    host_.reset();
    if (!dir_.empty()) DropTest::TearDown();
  }
  void Shot(const char* name) { EXPECT_TRUE(host_->Screenshot(dir_ + "/" + name)) << name; }
  void Busy() {
    // A crowded board with powers from 1 to 12 that can be continued: no column is higher than
    // three blocks. A 2 falls in column 2, an 8 comes next, and the score is 4620, below the best
    // score set after it.
    StoreGame({{0, 0, 3}, {1, 0, 1}, {0, 1, 1}, {1, 1, 5}, {2, 1, 2}, {0, 2, 10}, {0, 3, 6}, {1, 3, 4}, {0, 4, 2},
               {1, 4, 7}, {2, 4, 12}},
              1, 2, 3, 4620);
    store_.SetInt(K(DataDrop2048Utils::KEY_BEST), 6200);
  }
  std::string dir_;
  std::unique_ptr<platform::HeadlessHost> host_;
};

TEST_F(DropShots, Tutorial) {
  Open(true, false);
  Run(0.4);
  Shot("drop2048_tutorial.png");
}

TEST_F(DropShots, SteeringAndPause) {
  Busy();
  Open(true, false);
  Run(0.3);
  Shot("drop2048_pause.png");
  TapNode("pauseLayer");
  auto& input = engine::E().input();
  // The finger stays down while the picture is taken, so the block is steered to column 3 but
  // still falling. Releasing it is what drops it.
  input.PointerDown(engine::E().canvas().DesignToScreen(ColumnPoint(3)));
  Run(1.0);
  Shot("drop2048_steering.png");
  input.PointerUp(engine::E().canvas().DesignToScreen(ColumnPoint(3)));
  Frames(1);
}

TEST_F(DropShots, Chain) {
  // The 2 runs down column 0 through 4, 8 and 16 to a 32. It stops there because its neighbour is
  // a 64.
  StoreGame({{0, 0, 4}, {1, 0, 3}, {2, 0, 2}, {3, 0, 1}, {0, 1, 6}, {0, 2, 8}, {0, 3, 3}, {0, 4, 1}}, 1, 0, 2, 900);
  Open();
  DropIn(0);
  Run(1.05);
  // Taken on a fixed delay after the drop, so a change to the fall or merge timing shifts what
  // this picture shows.
  Shot("drop2048_chain.png");
}

TEST_F(DropShots, Dialogs) {
  Busy();
  // The pause layer is left up, so no block can land behind the dialogs and open one of the game's
  // own.
  Open(true, false);
  engine::Node* layer = C()->views.dialogLayer;
  // Destroys the dialogs instead of pressing their buttons, so each picture shows one dialog and
  // no button's action runs.
  auto close = [] {
    for (const auto& child : C()->views.dialogLayer->children()) child->Destroy();
    Frames(1);
  };
  DialogRevive2048::Create(layer, C())->OnShow(1, 0);
  Run(2.2);
  Shot("drop2048_revive.png");
  close();
  DialogScoreBonus2048::Create(layer, C())->OnShow(10);
  Run(1.0);
  Shot("drop2048_score_bonus.png");
  close();
  DialogNextBuff2048::Create(layer, C());
  Run(1.0);
  Shot("drop2048_next_buff.png");
  close();
  DialogGuideDone2048::Create(layer)->SetGame("Drop_2048");
  Run(1.0);
  Shot("drop2048_guide_done.png");
  close();
  game2048::MergeStats stats;
  stats.Add(5, 12);
  stats.Add(9, 2);
  stats.Add(10, 1);
  // This dialog takes the coin counter out of the scene, so it is shown last, when no other
  // picture needs the counter.
  DialogOver2048* over = DialogOver2048::Create(layer, C());
  over->OnShow(4620, 3000, stats);
  over->AdoptCoinItem(C()->views.coinItem);
  ASSERT_TRUE(RunUntil([over] { return over->canClick; }, 8.0));
  Run(0.3);
  Shot("drop2048_game_over.png");
}

}  // namespace
