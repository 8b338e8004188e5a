// Renders the Shoot 2048 screens with the headless host's software renderer when
// ZANDREL_SHOTS_DIR names a folder (skipped otherwise): the tutorial, aiming, a chain, the
// collection, the hammer and the swap, the preview's count-down, the revive and game-over
// dialogs.
#include "ShootFixture.h"

#include <cstdlib>

#include "game2048/DialogOver2048.h"
#include "game2048/NextBuffStore.h"
#include "platform/headless/HeadlessHost.h"
#include "profile/Utils.h"

namespace {

class ShootShots : public ShootTest {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("ZANDREL_SHOTS_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ZANDREL_SHOTS_DIR not set";
    dir_ = dir;
    ShootTest::SetUp();
    host_ = platform::HeadlessHost::Create(platform::HeadlessOptions{});
    ASSERT_NE(host_, nullptr);
  }
  void TearDown() override {
    host_.reset();
    if (!dir_.empty()) ShootTest::TearDown();
  }
  void Shot(const char* name) { EXPECT_TRUE(host_->Screenshot(dir_ + "/" + name)) << name; }
  // A game well under way.
  void Busy(int launcher = 4) {
    StoreGame({{6, 0, 7}, {5, 0, 3}, {4, 0, 1}, {6, 1, 10}, {5, 1, 5}, {6, 2, 12}, {5, 2, 8}, {4, 2, 2}, {3, 2, 6},
               {6, 3, 9}, {5, 3, 4}, {6, 4, 3}, {5, 4, 6}, {4, 4, 1}},
              launcher, 2, 18420);
    store_.SetInt(K(DataShootUtils::KEY_BEST), 26880);
  }
  std::string dir_;
  std::unique_ptr<platform::HeadlessHost> host_;
};

TEST_F(ShootShots, Tutorial) {
  Open();
  Run(0.45);
  Shot("shoot2048_tutorial.png");
}

TEST_F(ShootShots, Aiming) {
  Busy();
  Open();
  Press(ColumnPoint(3));
  Run(0.6);
  Shot("shoot2048_aim.png");
  Release(ColumnPoint(3));
  Frames(1);
}

TEST_F(ShootShots, Chain) {
  StoreGame({{6, 0, 5}, {5, 0, 4}, {4, 0, 3}, {3, 0, 2}, {2, 0, 1}, {6, 1, 6}, {6, 2, 9}, {5, 2, 3}, {6, 3, 2},
             {6, 4, 7}, {5, 4, 1}},
            1, 3, 3120);
  Open();
  LaunchInto(0);
  // The third merge of the chain: its tail hangs back to where the merged block came from,
  // the scores of the first two drift down.
  Run(1.15);
  Shot("shoot2048_chain.png");
}

TEST_F(ShootShots, Collection) {
  store_.SetString(K(DataShootUtils::KEY_BLOCK_STATS_ALL), "1,0,2,240,3,131,4,77,5,40,6,21,7,11,8,5,9,2,10,1");
  Busy();
  Open();
  TapNode("Collection");
  Run(0.8);
  Shot("shoot2048_collection.png");
}

TEST_F(ShootShots, HammerAndSwap) {
  SetCoins(640);
  Busy();
  Open();
  TapNode("GoodsKnock");
  Run(0.7);
  Shot("shoot2048_hammer.png");
  TapNode("CancelGoods");
  TapNode("GoodsSwap");
  PressAt(CellPoint(5, 1));
  PressAt(CellPoint(4, 2));
  Run(0.25);
  Shot("shoot2048_swap.png");
}

TEST_F(ShootShots, BuffCountDown) {
  Busy();
  store_.SetString(NextBuffStore::KEY_SHOW_NEXT_BUFF, std::to_string(Utils::CurrentTimeStampSec() + 1000));
  Open();
  Run(0.5);
  Shot("shoot2048_buff.png");
}

TEST_F(ShootShots, ReviveAndGameOver) {
  StoreGame(NearlyFull(0), 6, 1, 7460);
  store_.SetString(K(DataShootUtils::KEY_BLOCK_STATS_GAME), "2,40,3,22,5,9,7,4,9,2,10,1");
  Open();
  LaunchInto(0);
  ASSERT_TRUE(RunUntil([] { return !State()["dialogs"].empty(); }, 3.0));
  Run(2.2);
  Shot("shoot2048_revive.png");
  ASSERT_TRUE(RunUntil([] { return Active("GiveUp"); }, 4.0));
  Run(0.6);
  TapNode("GiveUp");
  ASSERT_TRUE(RunUntil([] { return State()["dialogs"] == nlohmann::json::array({"DialogOver2048"}); }, 3.0));
  ASSERT_TRUE(RunUntil([] { return Active(DialogOver2048::DEFAULT_BONUS_NAME); }, 12.0));
  Run(0.6);
  Shot("shoot2048_game_over.png");
}

}  // namespace
