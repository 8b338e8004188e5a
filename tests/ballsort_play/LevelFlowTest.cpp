// Normal levels: the intro, the end sequence and screen, and the ways off it.
#include "tests/ballsort_play/BallSortFixture.h"

#include "engine/views/Button.h"
#include "engine/views/Label.h"
#include "ui/CoinItem.h"
#include "services/AdsManager.h"
#include "services/CommonUtils.h"

namespace {

class LevelFlowTest : public BallSortTest {
 protected:
  static bool Active(const char* name) {
    engine::Node* n = engine::E().FindTopmost(name);
    return n && n->ActiveInHierarchy();
  }
  static std::string AmountText() {
    engine::Node* n = C()->views.levelDoneLayer->FindPath("GemSection/AmountText");
    return n ? n->GetComponent<engine::Label>()->text() : std::string();
  }
  // Solves the level on screen and waits for the end screen's buttons.
  void SolveToEndScreen() {
    SolveCurrentLevel();
    ASSERT_TRUE(RunUntil([] { return State()["levelComplete"] == true; }, 2.0));
    ASSERT_TRUE(RunUntil([] { return Active("NextLevel"); }, 3.0)) << "no end screen";
    // The buttons fade in after a second.
    ASSERT_TRUE(RunUntil([] { return engine::E().Find("BtnSection")->alpha() >= 1.f; }, 3.0));
  }
};

TEST_F(LevelFlowTest, LevelThreeShowsItsIntroThenPaysTenCoinsInSixGemsAfterNext) {
  OpenBallSort(2);
  ASSERT_EQ(State()["level"], 3);
  EXPECT_EQ(C()->views.levelStartText->text(), "Level 3");
  EXPECT_TRUE(C()->views.headerSection->active());
  EXPECT_FALSE(C()->views.bonusIcon->active());
  EXPECT_EQ(C()->views.textLevel->text(), "3");
  EXPECT_TRUE(State()["initingLevel"]);
  // The bottles appear only after the intro (1.1 s).
  Run(0.5);
  EXPECT_GT(C()->views.levelStartText->node()->alpha(), 0.9f);
  EXPECT_EQ(State()["bottles"].size(), 0u);
  WaitPlayable();
  EXPECT_FALSE(C()->views.guidePanel->active());
  EXPECT_EQ(State()["bottles"].size(), 5u);

  SolveToEndScreen();
  EXPECT_EQ(AmountText(), "+10");
  EXPECT_EQ(DataBallUtils::currentLevel, 4);
  EXPECT_FALSE(C()->views.headerSection->active());
  EXPECT_NEAR(C()->views.levelDoneLayer->FindChild("Header")->position().y, GameBallSortController::END_HEADER_Y, 1.f);
  // Only the complete bottles stay, raised above the reward.
  const nlohmann::json left = State()["bottles"];
  for (const auto& b : left) EXPECT_EQ(b.size(), 4u);
  EXPECT_EQ(State()["coins"], 300);

  engine::EventLog::Clear();
  TapNode("NextLevel");
  EXPECT_FALSE(C()->views.levelDoneLayer->active());
  EXPECT_TRUE(C()->views.headerSection->active());
  ASSERT_TRUE(RunUntil([] { return State()["level"] == 4; }, 5.0));
  const nlohmann::json log = engine::EventLog::Drain();
  EXPECT_EQ(CountEvents(log, "sounds", "coinadd"), 6);
  // One short vibration per landing gem: the payout vibrates, the scene only counts.
  EXPECT_EQ(CountEvents(log, "vibrations", CommonUtils::VIBRATE_SHORT_MS), 6);
  EXPECT_EQ(State()["coins"], 310);
  EXPECT_EQ(InterstitialsShown(log), 0);
}

// Leaving the end screen by Next offers an interstitial from level 5 on (the ads service paces
// it; here it is loaded and due).
class NextInterstitialTest : public LevelFlowTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(NextInterstitialTest, AfterNext) {
  const int level = GetParam().first;
  const int expected = GetParam().second;
  AdsManager::Create();
  sdk::LocalAdNetwork::Instance().SetAvailability(sdk::AdFormat::Interstitial,
                                                  sdk::LocalAdNetwork::Availability::Ready);
  OpenBallSort(level - 1);
  clock_->Advance(2 * AdsManager::INTERSTITIAL_INTERVAL_SEC);
  WaitPlayable();
  SolveToEndScreen();
  engine::EventLog::Clear();
  TapNode("NextLevel");
  ASSERT_TRUE(RunUntil([level] { return State()["level"] == level + 1; }, 5.0));
  Frames(2);
  EXPECT_EQ(InterstitialsShown(engine::EventLog::Drain()), expected) << "after level " << level;
}

INSTANTIATE_TEST_SUITE_P(Levels, NextInterstitialTest,
                         ::testing::Values(std::make_pair(3, 0), std::make_pair(4, 1)));

TEST_F(LevelFlowTest, HomePaysTenCoinsOnceAndGoesToTheHub) {
  OpenBallSort(2);
  WaitPlayable();
  SolveToEndScreen();
  // A second press before the scene changes pays nothing more, nor does a late Next.
  engine::Node* home = engine::E().FindTopmost("Home");
  ASSERT_NE(home, nullptr);
  const engine::Vec2 at = home->WorldPosition();
  PressAt(at);
  C()->OnClickHome();
  C()->OnClickNextLevel();
  EXPECT_EQ(UserData::coinAmount, 310);
  ASSERT_TRUE(RunUntil([] { return Scene() == SceneController::INDEX_SCENE; }, 2.0));
  EXPECT_EQ(UserData::coinAmount, 310);
}

TEST_F(LevelFlowTest, BonusLevelShowsItsIntroAndIcon) {
  int bonus = 0;
  for (int level = 3; level <= 200 && bonus == 0; ++level) {
    const auto info = SortLevelConfig::GetLevelInfo(level, false);
    ASSERT_TRUE(info.ok());
    if (info->challengeMode) bonus = level;
  }
  ASSERT_GT(bonus, 0) << "no bonus level among the first 200";
  OpenBallSort(bonus - 1);
  EXPECT_EQ(C()->views.levelStartText->text(), "Bonus\nLevel " + std::to_string(bonus));
  EXPECT_TRUE(C()->views.bonusIcon->ActiveInHierarchy());
  WaitPlayable();
  EXPECT_TRUE(C()->views.bonusIcon->ActiveInHierarchy());
  // Visible: nothing else of the header lies over it.
  const engine::Rect icon = C()->views.bonusIcon->WorldRect();
  for (engine::Node* other : {C()->views.btnOptions->node(), C()->views.btnLevels->node(), C()->views.btnThemes->node(),
                              C()->views.coinItem->node()}) {
    const engine::Rect r = other->WorldRect();
    const bool apart = r.Right() <= icon.Left() || r.Left() >= icon.Right() || r.Top() <= icon.Bottom() ||
                       r.Bottom() >= icon.Top();
    EXPECT_TRUE(apart) << other->name() << " covers the bonus icon";
  }
}

TEST_F(LevelFlowTest, ShareOnTheEndScreenOffersTheShareMessage) {
  OpenBallSort(2);
  WaitPlayable();
  SolveToEndScreen();
  engine::EventLog::Clear();
  TapNode("Share");
  const nlohmann::json log = engine::EventLog::Drain();
  ASSERT_EQ(log["opened"].size(), 1u);
  EXPECT_TRUE(State()["levelComplete"]);
}

}  // namespace
