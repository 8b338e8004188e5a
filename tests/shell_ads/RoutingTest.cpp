// Scene routing through the loading scene: the launch choice, every routing operation and the
// screen fit each scene sets up.
#include <functional>
#include <vector>

#include "AppFixture.h"
#include "engine/AutomationState.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"

namespace {

class RoutingTest : public AppTest {
 protected:
  // The model the stand-in screen reports (what it was opened with).
  static nlohmann::json SceneState() {
    auto* model = dynamic_cast<const engine::AutomationState*>(engine::E().scenes().ActiveScene()->controller());
    return model ? model->AutomationStateJson() : nlohmann::json();
  }
  // What the opened screen was started with: its own report, or, for a game whose screen does
  // not echo it, the router's copy of the start arguments it read.
  static nlohmann::json StartedWith(const std::string& key) {
    const nlohmann::json shown = SceneState();
    if (shown.contains(key)) return shown[key];
    if (key == "restore") return SceneController::START_ARGS.restore;
    return nullptr;
  }
  // A tween that only a kill-all can stop: its node lives on the overlay, not in any scene.
  static engine::TweenHandle LongOverlayTween() {
    engine::Node* n = engine::E().overlayRoot()->AddChild("Spinner");
    return engine::Tweens::Rotate(n, 360.f, 100.f);
  }
};

TEST_F(RoutingTest, FreshInstallGoesStraightIntoBallSortLevelOne) {
  RegisterAppScenes();
  StartApp();
  std::vector<std::string> seen;
  for (int i = 0; i < 10; ++i) {
    engine::E().Tick(kFrame);
    if (seen.empty() || seen.back() != Scene()) seen.push_back(Scene());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"LoadingScene", "GameBallSort"}));
  EXPECT_EQ(SceneState()["level"], 1);
  EXPECT_TRUE(UserData::dataInited);
  EXPECT_TRUE(UserData::firstLoginToday);
  EXPECT_TRUE(SceneController::TARGET_SCENE.empty());
}

TEST_F(RoutingTest, LaunchSceneFollowsTheTutorial) {
  const struct {
    int maxCompleteLevel;
    const char* scene;
  } cases[] = {{0, "GameBallSort"}, {1, "GameBallSort"}, {2, "GameIndex"}, {40, "GameIndex"}};
  for (const auto& c : cases) {
    SetUp();
    store_.SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, c.maxCompleteLevel);
    StartAppAndSettle();
    EXPECT_EQ(Scene(), c.scene) << "max complete level " << c.maxCompleteLevel;
  }
}

TEST_F(RoutingTest, EachOperationWritesItsParameterAndOpensItsScene) {
  const struct {
    const char* name;
    std::function<void()> go;
    bool killsTweens;
    const char* scene;
    nlohmann::json state;  // what the opened screen was started with
  } cases[] = {
      {"GotoIndexScene", [] { SceneController::GotoIndexScene(); }, false, "GameIndex", {}},
      {"GotoGameBallSort(7)", [] { SceneController::GotoGameBallSort(7); }, true, "GameBallSort", {{"level", 7}}},
      {"GotoGameBallSort()", [] { SceneController::GotoGameBallSort(); }, true, "GameBallSort", {{"level", 1}}},
      {"GotoGame1010(true)", [] { SceneController::GotoGame1010(true); }, true, "Game1010", {{"restore", true}}},
      {"GotoGame1010(false)", [] { SceneController::GotoGame1010(false); }, true, "Game1010", {{"restore", false}}},
      {"GotoGameShoot2048", [] { SceneController::GotoGameShoot2048(true); }, true, "Shoot2048", {{"restore", true}}},
      // Drop 2048 reports its game, not how it was asked to start: the router's record says.
      {"GotoGameDrop2048", [] { SceneController::GotoGameDrop2048(true); }, true, "Drop2048", {}},
  };
  for (const auto& c : cases) {
    SetUp();
    StartAppAndSettle();
    engine::TweenHandle tween = LongOverlayTween();
    c.go();
    // At once: tweens killed (or not), the target recorded, the loading scene requested.
    EXPECT_EQ(!tween.IsActive(), c.killsTweens) << c.name;
    EXPECT_EQ(SceneController::TARGET_SCENE, c.scene) << c.name;
    EXPECT_EQ(Scene(), "GameBallSort") << c.name << ": the change waits for the frame loop";
    engine::E().Tick(kFrame);
    EXPECT_EQ(Scene(), "LoadingScene") << c.name;
    SettleScene();
    EXPECT_EQ(Scene(), c.scene) << c.name;
    for (const auto& [key, value] : c.state.items()) EXPECT_EQ(StartedWith(key), value) << c.name << " " << key;
  }
}

TEST_F(RoutingTest, LaterPassesThroughTheLoadingSceneKeepTheLastTarget) {
  StartAppAndSettle();
  SceneController::GotoGame1010(false);
  SettleScene();
  // Anything that loads the loading scene directly lands where the router last pointed.
  engine::E().scenes().LoadScene(SceneController::LOADING_SCENE);
  SettleScene();
  EXPECT_EQ(Scene(), "Game1010");
}

TEST_F(RoutingTest, GotoGameHex2048ChangesNothing) {
  StartAppAndSettle();
  SceneController::GotoGame1010(true);
  SettleScene();
  engine::TweenHandle tween = LongOverlayTween();
  SceneController::START_ARGS.restore = false;
  SceneController::GotoGameHex2048(true);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(SceneController::TARGET_SCENE, "Game1010");
  EXPECT_FALSE(engine::E().scenes().HasPendingChange());
  Frames(5);
  EXPECT_EQ(Scene(), "Game1010");
}

TEST_F(RoutingTest, HubButtonsOpenEachGame) {
  store_.SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, 11);
  StartAppAndSettle();
  ASSERT_EQ(Scene(), "GameIndex");
  const struct {
    const char* button;
    const char* scene;
    const char* key;
    nlohmann::json value;
  } cases[] = {{"BallSort", "GameBallSort", "level", 12},
               {"Block1010", "Game1010", "restore", true},
               {"Shoot2048", "Shoot2048", "restore", true},
               {"Drop2048", "Drop2048", "restore", true}};
  for (const auto& c : cases) {
    engine::Node* button = engine::E().scenes().ActiveScene()->Find(c.button);
    ASSERT_NE(button, nullptr) << c.button;
    button->GetComponent<engine::Button>()->Click();
    SettleScene();
    EXPECT_EQ(Scene(), c.scene);
    EXPECT_EQ(StartedWith(c.key), c.value) << c.button;
    SceneController::GotoIndexScene();
    SettleScene();
    ASSERT_EQ(Scene(), "GameIndex");
  }
}

TEST_F(RoutingTest, ScenesFitTallScreensByWidthAndWideOnesByHeight) {
  const struct {
    int w, h;
    float match;
  } cases[] = {{1080, 1920, LayoutUtils::MATCH_WIDTH}, {1536, 2048, LayoutUtils::MATCH_HEIGHT}};
  for (const auto& c : cases) {
    SetUp();
    // Start on the opposite fit, so that only the scenes can have set it.
    engine::E().canvas().SetMatch(1.f - c.match);
    engine::E().canvas().SetScreenSize(c.w, c.h);
    RegisterAppScenes();
    StartApp();
    engine::E().Tick(kFrame);
    ASSERT_EQ(Scene(), "LoadingScene");
    EXPECT_EQ(engine::E().canvas().match(), c.match) << c.w << "x" << c.h << " loading scene";
    engine::E().canvas().SetMatch(1.f - c.match);
    SettleScene();
    EXPECT_EQ(engine::E().canvas().match(), c.match) << c.w << "x" << c.h << " " << Scene();
  }
}

}  // namespace
