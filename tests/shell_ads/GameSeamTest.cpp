// A game joins the app through its descriptor alone: registered like the shipped games, it is
// routed to with its start arguments, its data hook runs in the loading scene, it can open at
// launch, its leaderboard uploads and the hub shows its card.
#include <string>

#include "AppFixture.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/views/Label.h"
#include "platform/sdk/GameServices.h"
#include "profile/GameConfig.h"
#include "services/PlayServiceRank.h"
#include "shell/GameRegistry.h"

namespace {

constexpr const char* kDummyScene = "DummyGame";
constexpr const char* kDummyId = "Dummy_Game";

struct DummyProbe {
  int dataInits = 0;
  int builds = 0;
  GameStartArgs argsSeen;
  bool openFirst = false;
  int score = 0;
};
DummyProbe probe;

GameDescriptor DummyGame() {
  GameDescriptor game;
  game.gameId = kDummyId;
  game.sceneName = kDummyScene;
  game.buildScene = [](engine::Scene& scene) {
    ++probe.builds;
    probe.argsSeen = SceneController::START_ARGS;
    scene.root()->AddChild("DummyBoard");
  };
  game.initData = [] { ++probe.dataInits; };
  game.opensAtLaunch = [] { return probe.openFirst; };
  game.leaderboardSetting = GameConfig::SETTING_STORE_PACKAGE_ID;  // any setting that holds an id
  game.leaderboardTitle = "Dummy best";
  game.score = [] { return probe.score; };
  game.card = HubCard{.nodeName = "DummyCard",
                      .slot = 3,  // on Drop 2048's place, drawn above it
                      .title = "Dummy",
                      .picture = {},
                      .accent = {},
                      .stat = HubCard::Stat::Best,
                      .statName = "bestDummy",
                      .statText = [] { return std::to_string(probe.score); },
                      .open = [] { SceneController::GotoGame(kDummyScene, {.restore = true}); }};
  return game;
}

class GameSeamTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    probe = {};
    store_.SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, 5);  // past the Ball Sort tutorial
    GameRegistry::Register(DummyGame());
  }
};

TEST_F(GameSeamTest, ARoutingCallOpensTheGameWithItsStartArguments) {
  StartAppAndSettle();
  ASSERT_EQ(Scene(), SceneController::INDEX_SCENE);
  EXPECT_GT(probe.dataInits, 0) << "the loading scene ran the game's data hook";
  EXPECT_EQ(probe.builds, 0);

  SceneController::GotoGame(kDummyScene, {.level = 3, .restore = true});
  SettleScene();
  EXPECT_EQ(Scene(), kDummyScene);
  EXPECT_EQ(probe.builds, 1);
  EXPECT_EQ(probe.argsSeen.level, 3);
  EXPECT_TRUE(probe.argsSeen.restore);
  EXPECT_EQ(SceneController::TARGET_SCENE, kDummyScene);
}

TEST_F(GameSeamTest, TheHubShowsItsCardAndTheCardOpensTheGame) {
  probe.score = 77;
  // Logged in today already: no daily-task dialog over the hub.
  store_.SetString(UserData::KEY_LOGIN_DAYS, std::to_string(UserData::TodayDayNumber()));
  StartAppAndSettle();
  ASSERT_EQ(Scene(), SceneController::INDEX_SCENE);
  engine::Node* stat = engine::E().scenes().ActiveScene()->root()->Find("bestDummy");
  ASSERT_NE(stat, nullptr);
  EXPECT_EQ(stat->GetComponent<engine::Label>()->text(), "77");
  Run(0.5);
  TapNode("DummyCard");
  SettleScene();
  EXPECT_EQ(Scene(), kDummyScene);
  EXPECT_TRUE(probe.argsSeen.restore);
}

TEST_F(GameSeamTest, AGameThatAsksToOpenFirstIsTheLaunchScene) {
  store_.SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, 0);  // Ball Sort asks first, and is first
  probe.openFirst = true;
  StartAppAndSettle();
  EXPECT_EQ(Scene(), SceneController::GAME_BALL_SORT);

  clock_ = test::ResetGameProcess(store_, kStart);
  probe = {};
  probe.openFirst = true;
  store_.SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, 5);
  GameRegistry::Register(DummyGame());
  StartAppAndSettle();
  EXPECT_EQ(Scene(), kDummyScene);
}

TEST_F(GameSeamTest, ItsLeaderboardTakesItsScore) {
  probe.score = 1234;
  EXPECT_TRUE(PlayServiceRank::HasScoreSource(kDummyId));
  EXPECT_EQ(GameRegistry::Score(kDummyId), 1234);
  EXPECT_FALSE(PlayServiceRank::LeaderboardId(kDummyId).empty());
}

}  // namespace
