// The coin payout and the coin counter: how a bonus is split into gems, the timeline of the
// gems with its sounds and payments, and the counter's burst.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "dialogs/DialogCoinBonus.h"
#include "dialogs/IGameCallback.h"
#include "engine/Scene.h"
#include "engine/views/Label.h"
#include "engine/views/ParticleBurst.h"
#include "ui/CoinItem.h"

namespace {

// Checks a coin bonus from its split into gems to the coins reaching the balance. The split is
// tested as plain static arithmetic. The fixture tests load a small scene with a coin counter and
// a recording controller, step virtual time and, except for the burst test, show the payout
// dialog. As gems land, the dialog calls the controller's AddCoinAmount, which logs amount and
// time, credits the balance and refreshes the counter; OnCoinBonusComplete reports the end.
// Reading the sound log empties it, so where a test reads decides what it counts.
constexpr const char* kSceneName = "CoinTest";

// A scene that pays as a game scene does, and remembers what the dialog told it.
class RecordingScene final : public engine::Component, public IGameCallback {
 public:
  // Set by the scene builder before a dialog can call back; AddCoinAmount and RefreshCoinAmount
  // use it without a null check.
  CoinItem* coinItem = nullptr;
  // Runs parallel to paidAt: entry i of both belongs to gem i + 1, since the gems land in order.
  std::vector<int> paid;
  std::vector<double> paidAt;
  int completions = 0;
  bool completedWithAds = false;
  bool dialogStillOnLayerAtCompletion = false;

  void OnDialogClosed() override {}
  void RefreshCoinAmount() override { coinItem->RefreshCoinCount(); }
  void RefreshDailyProgress() override {}
  void OnRestart() override {}
  void OnGiveUp() override {}
  void OnRevived(bool) override {}
  void OnRefreshNextBuff(bool) override {}
  void GiveCoinBonus(engine::Vec2, int, bool) override {}
  engine::Node* GetCoinItem() override { return coinItem->node(); }
  void AddCoinAmount(int amount) override {
    paid.push_back(amount);
    paidAt.push_back(engine::E().time().time());
    // The balance changes before the counter is refreshed below, so the label ends on the new
    // total, such as 300 + 100 = 400.
    UserData::AddCoin(amount);
    coinItem->ShowBurst();
    coinItem->RefreshCoinCount();
  }
  void OnCoinBonusComplete(bool showAds) override {
    ++completions;
    completedWithAds = showAds;
  }
};

class CoinBonusTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    UserData::InitUserData();
    engine::E().scenes().Register(kSceneName, [](engine::Scene& scene) {
      auto* cb = scene.root()->AddChild("GameController")->AddComponent<RecordingScene>();
      cb->coinItem = AddCoinItem(scene.root());
      scene.SetController(cb);
    });
    engine::E().scenes().LoadScene(kSceneName);
    Frames(2);
    scene_ = engine::E().scenes().ActiveScene();
    cb_ = scene_->controllerAs<RecordingScene>();
    // Empties the sound log, so that a test counts only what plays after set-up.
    Sounds();
  }

  DialogCoinBonus* Show(int amount, bool ads = false) {
    DialogCoinBonus* dialog = DialogCoinBonus::Create(scene_->dialogLayer());
    dialog->ShowBonus(cb_, amount, ads);
    return dialog;
  }
  // Usable only while the dialog is on screen: once the payout ends the dialog node is gone, Find
  // returns null and this would dereference it. Gems are numbered from 1.
  engine::Node* Gem(int i) { return scene_->Find(DialogCoinBonus::NODE_NAME)->FindPath("gemList/" + std::to_string(i)); }

  engine::Scene* scene_ = nullptr;
  RecordingScene* cb_ = nullptr;
};

TEST(CoinBonusSplit, GemCountAndValuesFollowTheSplitRule) {
  struct Case {
    int amount;
    std::vector<int> values;
  };
  // All gems but the last carry the amount divided by the gem count, rounded up, and the last
  // takes what is left. 49 over six gems gives 9 x 5 = 45 and a last gem of 4; 50 already uses
  // eight gems, 7 x 7 = 49 and a last gem of 1.
  const std::vector<Case> cases = {
      {0, {0, 0, 0, 0, 0, 0}},
      {5, {1, 1, 1, 1, 1, 0}},
      {49, {9, 9, 9, 9, 9, 4}},
      {50, {7, 7, 7, 7, 7, 7, 7, 1}},
      {100, {13, 13, 13, 13, 13, 13, 13, 9}},
  };
  for (const Case& c : cases) {
    const std::vector<int> values = DialogCoinBonus::SplitGemValues(c.amount);
    EXPECT_EQ(values, c.values) << "bonus " << c.amount;
    EXPECT_EQ(DialogCoinBonus::GemCount(c.amount), static_cast<int>(c.values.size())) << "bonus " << c.amount;
  }
  // Whatever the amount, the gems pay exactly the bonus.
  for (int amount = 0; amount <= 1000; ++amount) {
    const std::vector<int> v = DialogCoinBonus::SplitGemValues(amount);
    ASSERT_EQ(std::accumulate(v.begin(), v.end(), 0), amount) << amount;
  }
}

TEST_F(CoinBonusTest, HundredCoinsFlyAsEightGemsWithTheirSoundsOnTheTimeline) {
  ASSERT_EQ(UserData::coinAmount, 300);
  // Read before Show, so that the landing times below are measured from the start of the payout.
  const double shownAt = engine::E().time().time();
  Show(100, true);
  EXPECT_EQ(scene_->Find(DialogCoinBonus::COUNT_LABEL_NAME)->GetComponent<engine::Label>()->text(), "+100");
  for (int i = 1; i <= 8; ++i) EXPECT_TRUE(Gem(i)->ActiveInHierarchy()) << i;

  // Popped in and hanging: nothing paid, the coin-show sound only.
  Run(1.0);
  EXPECT_TRUE(cb_->paid.empty());
  EXPECT_NEAR(Gem(1)->scale().x, 1.f, 1e-4f);
  EXPECT_EQ(Sounds(), std::vector<std::string>{AudioManager::CLIP_COIN_SHOW});

  // 2.5 s in all, past the last landing at 1.8 + 7 x 0.05 = 2.15 s.
  Run(1.5);
  EXPECT_EQ(cb_->paid, (std::vector<int>{13, 13, 13, 13, 13, 13, 13, 9}));
  EXPECT_EQ(UserData::coinAmount, 400);
  EXPECT_EQ(store_.GetInt(UserData::KEY_COIN), 400);
  EXPECT_EQ(cb_->coinItem->coinAmountText->text(), "400");
  // Gem i lands 1.8 s after its start, (i - 1) x 0.05 s after the first.
  for (size_t i = 0; i < cb_->paidAt.size(); ++i)
    EXPECT_NEAR(cb_->paidAt[i] - shownAt, 1.8 + 0.05 * static_cast<double>(i), kFrame + 1e-6) << "gem " << i + 1;
  const std::vector<std::string> sounds = Sounds();
  EXPECT_EQ(Count(sounds, AudioManager::CLIP_COIN_MOVE), 8);
  EXPECT_EQ(Count(sounds, AudioManager::CLIP_COIN_GET), 8);
  EXPECT_EQ(Events("vibrations").size(), 8u);
  EXPECT_EQ(cb_->completions, 1);
  EXPECT_TRUE(cb_->completedWithAds);
  EXPECT_EQ(scene_->Find(DialogCoinBonus::NODE_NAME), nullptr);
  EXPECT_EQ(scene_->dialogLayer()->ChildCount(), 0u);
}

TEST_F(CoinBonusTest, GemsShrinkStraightenAndReachTheCounterCoin) {
  Show(100);
  engine::Node* gem = Gem(1);
  const engine::Vec2 coin = cb_->coinItem->Coin()->WorldPosition();
  EXPECT_NE(gem->rotation(), 0.f);
  // One frame before gem 1 lands it is nearly there, at the flight size.
  Frames(107);
  // Nothing paid yet proves that the gem is still in flight, so the position, size and rotation
  // below are read before it lands.
  EXPECT_TRUE(cb_->paid.empty());
  EXPECT_LT((gem->WorldPosition() - coin).Length(), 20.f);
  EXPECT_NEAR(gem->size().x, DialogCoinBonus::GEM_FLY_SIZE.x, 2.f);
  EXPECT_NEAR(gem->rotation(), 0.f, 1.f);
}

TEST_F(CoinBonusTest, SmallBonusUsesSixGemsAndLeavesTheOthersHidden) {
  Show(49);
  Run(0.5);
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(Gem(i)->ActiveInHierarchy()) << i;
  // The dialog holds eight gem nodes whatever the amount; the unused ones are found by path but
  // stay inactive.
  EXPECT_FALSE(Gem(7)->ActiveInHierarchy());
  EXPECT_FALSE(Gem(8)->ActiveInHierarchy());
  Run(2.0);
  EXPECT_EQ(cb_->paid, (std::vector<int>{9, 9, 9, 9, 9, 4}));
  EXPECT_EQ(UserData::coinAmount, 349);
  EXPECT_FALSE(cb_->completedWithAds);
}

TEST_F(CoinBonusTest, ZeroBonusStillAnimatesAndChangesNothing) {
  Show(0);
  Run(0.5);
  EXPECT_GT(Gem(1)->scale().x, 0.5f);
  EXPECT_GT(scene_->Find(DialogCoinBonus::BURST_IMAGE_NAME)->scale().x, 0.f);
  Run(2.0);
  // Six payments of 0 still arrive, one per gem, so the sounds and the completion call follow the
  // usual path.
  EXPECT_EQ(cb_->paid, std::vector<int>(6, 0));
  EXPECT_EQ(UserData::coinAmount, 300);
  EXPECT_EQ(cb_->completions, 1);
  const std::vector<std::string> sounds = Sounds();
  EXPECT_EQ(Count(sounds, AudioManager::CLIP_COIN_SHOW), 1);
  EXPECT_EQ(Count(sounds, AudioManager::CLIP_COIN_GET), 6);
  EXPECT_EQ(scene_->Find(DialogCoinBonus::NODE_NAME), nullptr);
}

TEST_F(CoinBonusTest, LabelFadesAfterTheGemsHaveHung) {
  Show(100);
  engine::Node* label = scene_->Find(DialogCoinBonus::COUNT_LABEL_NAME);
  // 0.3 + 7 x 0.05 + 1.0 = 1.65 s, then 0.3 s of fade.
  Run(1.6);
  // Just before the fade at 1.65 s. The next look, at 1.8 s, falls halfway through it, and the
  // last, at 2.0 s, comes after its end at 1.95 s but before the last gem lands at 2.15 s, while
  // the label still exists.
  EXPECT_FLOAT_EQ(label->EffectiveAlpha(), 1.f);
  Run(0.2);
  EXPECT_GT(label->EffectiveAlpha(), 0.f);
  EXPECT_LT(label->EffectiveAlpha(), 1.f);
  Run(0.2);
  EXPECT_FLOAT_EQ(label->EffectiveAlpha(), 0.f);
}

TEST_F(CoinBonusTest, TwoBurstsWithinOneSecondPlayOnce) {
  CoinItem* item = cb_->coinItem;
  engine::ParticleBurst* burst = item->burstEffect;
  EXPECT_EQ(burst->particleCount(), 0);
  // Age of the oldest live particle, 0 when there are none. It tells a continuing burst, whose
  // oldest particle keeps ageing, from a restarted one, where the value drops to about one frame.
  auto oldest = [burst] {
    float age = 0.f;
    for (const auto& p : burst->particles()) age = std::max(age, p.age);
    return age;
  };

  item->ShowBurst();
  EXPECT_TRUE(item->particlePlaying);
  Run(0.3);
  ASSERT_GT(burst->particleCount(), 0);
  const float ageBefore = oldest();
  item->ShowBurst();  // 0.3 s later: ignored, the first burst goes on
  Frames(1);
  EXPECT_GT(oldest(), ageBefore);

  // 0.3 s, one frame and 0.7 s add up to just over the one second during which a further burst is
  // ignored.
  Run(0.7);
  EXPECT_FALSE(item->particlePlaying);
  item->ShowBurst();  // over 1 s later: a new burst
  Frames(1);
  EXPECT_TRUE(item->particlePlaying);
  EXPECT_LT(oldest(), 0.05f);
}

}  // namespace
