/*
 * Exercises how scenes are registered, built, swapped and thrown away. The fixture's builders
 * count their runs and set a Probe as the scene's controller, so the builds map and the journal
 * show when a scene was built, started and destroyed. A load request leaves the active scene alone
 * until the engine steps: LoadScene swaps on the next frame, while LoadSceneAsync builds on one
 * frame and activates on a later one.
 */
#include <gtest/gtest.h>

#include <map>

#include "EngineFixture.h"
#include "engine/Log.h"
#include "engine/Tween.h"

namespace engine::testing {
namespace {

class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto build = [this](const char* name) {
      // Copies the name pointer instead of referring to the outer parameter, since the builder
      // runs later, during a load. The names are string literals, so the pointer stays valid.
      return [this, name](Scene& s) {
        ++builds[name];
        Node* controller = s.root()->AddChild("GameController");
        s.SetController(controller->AddComponent<Probe>(&journal, name));
      };
    };
    E().scenes().Register("GameIndex", build("GameIndex"));
    E().scenes().Register("GameBallSort", build("GameBallSort"));
  }
  std::map<std::string, int> builds;
  Journal journal;
};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheNextFrame) {
  ASSERT_TRUE(E().scenes().LoadScene("GameIndex"));
  EXPECT_EQ(E().scenes().ActiveSceneName(), kSceneName);
  Step(1);
  Scene* index = E().scenes().ActiveScene();
  EXPECT_EQ(E().scenes().ActiveSceneName(), "GameIndex");
  ASSERT_NE(index->controllerAs<Probe>(), nullptr);
  EXPECT_EQ(index->Find("GameController"), index->controllerAs<Probe>()->node());
  // Dialogs sit above the content whatever is added to the content later.
  EXPECT_EQ(index->top()->Child(1), index->dialogLayer());
  // Goes under root(), not top(), so top() keeps its two children and the dialog layer stays last.
  index->root()->AddChild("Late");
  EXPECT_EQ(index->top()->ChildCount(), 2u);

  Node* kept = E().overlayRoot()->AddChild("AdBreak");
  E().scenes().LoadScene("GameBallSort");
  Step(1);
  EXPECT_EQ(E().scenes().ActiveSceneName(), "GameBallSort");
  // A plain load destroys the old scene before it builds the new one, so the two controllers never
  // live side by side.
  const std::vector<std::string> expected = {"GameIndex.awake", "GameIndex.start", "GameIndex.destroy",
                                             "GameBallSort.awake", "GameBallSort.start"};
  EXPECT_EQ(journal.entries, expected);
  EXPECT_EQ(E().overlayRoot()->FindChild("AdBreak"), kept);
}

TEST_F(SceneTest, UnknownSceneIsAClearErrorAndChangesNothing) {
  std::vector<std::string> errors;
  SetLogToStderr(false);
  // The hook refers to the local errors list, so it has to be cleared before the test returns.
  SetLogHook([&](LogLevel level, const std::string& text) {
    if (level == LogLevel::Error) errors.push_back(text);
  });
  EXPECT_FALSE(E().scenes().LoadScene("GameHex2048"));
  auto load = E().scenes().LoadSceneAsync("Nowhere");
  Step(3);
  SetLogHook(nullptr);
  SetLogToStderr(true);
  EXPECT_EQ(E().scenes().ActiveSceneName(), kSceneName);
  // A failed load isn't done either, so a caller waiting for the end has to look at both.
  EXPECT_TRUE(load->failed());
  EXPECT_FALSE(load->isDone());
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("GameHex2048"), std::string::npos);
  EXPECT_NE(errors[1].find("Nowhere"), std::string::npos);
}

TEST_F(SceneTest, BackgroundLoadBuildsThenActivatesOnAFollowingFrame) {
  auto load = E().scenes().LoadSceneAsync("GameBallSort");
  EXPECT_EQ(load->progress(), 0.f);
  Step(1);  // built while the old scene still runs
  EXPECT_EQ(builds["GameBallSort"], 1);
  EXPECT_EQ(E().scenes().ActiveSceneName(), kSceneName);
  EXPECT_FLOAT_EQ(load->progress(), SceneManager::kBuiltProgress);
  EXPECT_FALSE(load->isDone());
  Step(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(load->progress(), 1.f);
  EXPECT_EQ(E().scenes().ActiveSceneName(), "GameBallSort");
  EXPECT_EQ(builds["GameBallSort"], 1);

  // Held back until activation is allowed.
  auto held = E().scenes().LoadSceneAsync("GameIndex");
  // Five steps don't change the active scene, yet a single one is enough after the release,
  // because the scene was built in the meantime.
  held->allowSceneActivation = false;
  Step(5);
  EXPECT_EQ(E().scenes().ActiveSceneName(), "GameBallSort");
  held->allowSceneActivation = true;
  Step(1);
  EXPECT_EQ(E().scenes().ActiveSceneName(), "GameIndex");
}

TEST_F(SceneTest, TweensOfTheOldSceneDieWithItButFreeOnesSurvive) {
  E().scenes().LoadScene("GameIndex");
  Step(1);
  Node* coin = E().scenes().ActiveScene()->root()->AddChild("Coin");
  TweenHandle onCoin = Tweens::Scale(coin, 2.f, 5.f);
  float counted = 0.f;
  // No node owns this one. Both tweens last 5 s, far longer than the few frames here, so neither
  // can stop merely by finishing.
  TweenHandle free = Tweens::Counter(0.f, 1.f, 5.f, [&](float v) { counted = v; });
  E().scenes().LoadScene("GameBallSort");
  Step(2);
  EXPECT_FALSE(onCoin.IsActive());
  EXPECT_TRUE(free.IsActive());
  EXPECT_GT(counted, 0.f);
}

TEST_F(SceneTest, ABuilderMayAskForTheNextScene) {
  // The request comes in while another load is being carried out and must not be lost. The two
  // steps further down are its build and its activation.
  E().scenes().Register("LoadingScene", [](Scene&) { E().scenes().LoadSceneAsync("GameIndex"); });
  E().scenes().LoadScene("LoadingScene");
  Step(1);
  EXPECT_EQ(E().scenes().ActiveSceneName(), "LoadingScene");
  Step(2);
  EXPECT_EQ(E().scenes().ActiveSceneName(), "GameIndex");
}

}  // namespace
}  // namespace engine::testing
