#pragma once
// The scene between every two scenes. When it is created it loads the player data (once per
// process), records the day's login and fits the screen; when it starts it picks the scene to
// open and loads it in the background, and the engine switches to it as soon as it is built.
//
// Its look is a plain splash: the night gradient and the app's name.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {
class Scene;
class SceneLoad;
}

class LoadingScene final : public engine::Component {
 public:
  static constexpr const char* APP_NAME = "Zandrel";
  static constexpr const char* TAGLINE = "Puzzle collection";
  static constexpr float APP_NAME_SIZE = 150.f;
  static constexpr float TAGLINE_SIZE = 52.f;

  // Builds the scene: splash, controller and the lifecycle object the scene carries.
  static void Build(engine::Scene& scene);
  // The splash's texts (the labels Build makes), the first thing every process draws.
  static std::vector<engine::UpcomingText> Texts();

  // The scene this pass opens: the recorded target, else the game that asks to open at launch
  // (Ball Sort until its tutorial is done), else the hub.
  static std::string ChooseTarget();

  // The background load this scene started.
  std::shared_ptr<engine::SceneLoad> async;

  void Awake() override;
  void Start() override;
};

// The night background of the collection: a vertical gradient over the whole visible area.
class NightGradient final : public engine::Component {
 public:
  static constexpr uint32_t TOP_COLOR = 0x1B2140;
  static constexpr uint32_t BOTTOM_COLOR = 0x0E1226;
  // Horizontal bands the gradient is drawn with; enough that no step shows.
  static constexpr int BANDS = 64;

  void Update(float deltaTime) override;
  void Draw(engine::Renderer& renderer, const engine::DrawState& state) override;
};
