// The floating "+N" and the coin flight of the game-over dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FreshProcess.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/views/Label.h"
#include "profile/UserData.h"
#include "services/AudioManager.h"
#include "ui/CoinCollectSc.h"
#include "ui/CoinItem.h"
#include "ui/ScoreAddText.h"

namespace {

constexpr const char* kSceneName = "KitTest";

// A bare scene holding a controller node and the coin counter, which is all that the score text
// and the coin flight need here.
class KitTest : public test::GameProcessTest {
 protected:
  // The base SetUp comes first: it empties the store that the user data is then read from, and it
  // resets the engine, so the scene has to be registered after it.
  void SetUp() override {
    GameProcessTest::SetUp();
    UserData::InitUserData();
    engine::E().scenes().Register(kSceneName, [](engine::Scene& scene) {
      scene.SetController(scene.root()->AddChild("GameController")->AddComponent<engine::Component>());
      AddCoinItem(scene.root());
    });
    engine::E().scenes().LoadScene(kSceneName);
    Frames(2);
    root_ = engine::E().scenes().ActiveScene()->root();
    counter_ = root_->FindChild(CoinItem::NODE_NAME)->GetComponent<CoinItem>();
  }
  engine::Node* root_ = nullptr;
  CoinItem* counter_ = nullptr;
};

TEST_F(KitTest, ScoreTextShowsPlusTheScoreRisesAndGoes) {
  ScoreAddText* text = ScoreAddText::Create(root_);
  text->ShowScore({10.f, 20.f}, 64);
  EXPECT_EQ(text->label->text(), "+64");
  engine::Node* node = text->node();
  // Stops just short of the end, because the node removes itself when its timeline is over; the
  // tolerances cover the missing hundredth.
  Run(ScoreAddText::RISE_SECONDS * 0.99);
  EXPECT_NEAR(node->position().y, 20.f + ScoreAddText::RISE_DISTANCE, 1.f);
  EXPECT_NEAR(node->scale().x, ScoreAddText::GROW_SCALE, 1e-3f);
  // From here on `node` may dangle, so the check looks the text up by name instead.
  Frames(3);
  EXPECT_EQ(root_->FindChild(ScoreAddText::NODE_NAME), nullptr) << "gone when its timeline ends";

  ScoreAddText* down = ScoreAddText::Create(root_);
  down->ShowScore({0.f, 0.f}, 8, ScoreDirection::DOWN);
  Run(ScoreAddText::DIRECTED_SECONDS);
  EXPECT_NEAR(down->node()->position().y, -ScoreAddText::DIRECTED_DISTANCE, 1.f);
}

TEST_F(KitTest, PiecesStartedTogetherLandATenthOfASecondApart) {
  auto* flight = root_->AddComponent<CoinFlight>(counter_);
  const int before = UserData::coinAmount;
  for (int i = 0; i < 10; ++i) flight->CollectCoinAt({0.f, -300.f}, 5);
  // Landing times in frames: the first after 1.1 s, then one every 0.1 s.
  std::vector<int> landings;
  int landed = 0;
  // 180 frames are 3 s. The tenth piece is due at 1.1 + 9 * 0.1 = 2.0 s, about frame 120, so the
  // limit is reached only when a piece fails to land.
  for (int frame = 1; frame <= 180 && landed < 10; ++frame) {
    Frames(1);
    const int now = (UserData::coinAmount - before) / 5;
    // Two pieces landing in one frame are recorded twice with the same number, which the gap check
    // below then rejects.
    for (; landed < now; ++landed) landings.push_back(frame);
  }
  ASSERT_EQ(landings.size(), 10u);
  EXPECT_NEAR(landings[0] * kFrame, CoinFlight::START_DELAY + CoinFlight::FLIGHT_SECONDS, 2 * kFrame);
  // 0.1 s is 6 frames, so gaps of 5 to 7 frames pass.
  for (size_t i = 1; i < landings.size(); ++i)
    EXPECT_NEAR((landings[i] - landings[i - 1]) * kFrame, 0.1, 1.5 * kFrame) << "piece " << i;
  EXPECT_EQ(UserData::coinAmount, before + 50);
  EXPECT_EQ(counter_->coinAmountText->text(), std::to_string(before + 50));
  const auto sounds = Events("sounds");
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), nlohmann::json(AudioManager::CLIP_COIN_GET)), 10);
}

TEST_F(KitTest, APieceLongAfterTheLastLeavesAfterATenthOfASecond) {
  auto* flight = root_->AddComponent<CoinFlight>(counter_);
  flight->CollectCoinAt({0.f, 0.f}, 1);
  Run(0.3);
  // Read at 0.3 s, before the first piece lands at 1.1 s, so both landings count from here.
  const int before = UserData::coinAmount;
  flight->CollectCoinAt({0.f, 0.f}, 1);
  // In frames: the second piece starts at 18 and is due at about 84. This run ends at 82, past the
  // first landing at about 66; the four frames after it reach 86.
  Run(CoinFlight::START_DELAY + CoinFlight::FLIGHT_SECONDS - 2 * kFrame);
  EXPECT_EQ(UserData::coinAmount, before + 1) << "only the first piece has landed";
  Run(4 * kFrame);
  EXPECT_EQ(UserData::coinAmount, before + 2);
}

}  // namespace
