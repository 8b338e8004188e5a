#include "shell/LoadingScene.h"

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/views/Label.h"
#include "profile/UserData.h"
#include "profile/Utils.h"
#include "shell/GameRegistry.h"
#include "shell/GlobalManager.h"
#include "shell/SceneController.h"
#include "ui/LayoutUtils.h"

namespace {

constexpr engine::Color kTitleColor = engine::Color::FromHex(0xFFFFFF);
constexpr engine::Color kTaglineColor = engine::Color::FromHex(0xAEB6E0);
constexpr engine::Vec2 kTitleBox{1000.f, 200.f};
constexpr engine::Vec2 kTaglineBox{1000.f, 80.f};
constexpr float kTitleY = 60.f;
constexpr float kTaglineY = -70.f;

}  // namespace

std::vector<engine::UpcomingText> LoadingScene::Texts() {
  return {{APP_NAME, APP_NAME_SIZE}, {TAGLINE, TAGLINE_SIZE}};
}

void LoadingScene::Build(engine::Scene& scene) {
  engine::Node* root = scene.root();
  root->AddChild("Background")->AddComponent<NightGradient>();

  engine::Node* title = root->AddChild("AppName");
  title->SetPosition({0.f, kTitleY});
  title->SetSize(kTitleBox);
  title->AddComponent<engine::Label>(APP_NAME, APP_NAME_SIZE)->SetColor(kTitleColor);
  engine::Node* tagline = root->AddChild("Tagline");
  tagline->SetPosition({0.f, kTaglineY});
  tagline->SetSize(kTaglineBox);
  tagline->AddComponent<engine::Label>(TAGLINE, TAGLINE_SIZE)->SetColor(kTaglineColor);

  // The lifecycle object travels with this scene, the first of every process; each later copy
  // destroys itself.
  root->AddChild(GlobalManager::NODE_NAME)->AddComponent<GlobalManager>();

  scene.SetController(root->AddChild(kControllerNodeName)->AddComponent<LoadingScene>());
}

void LoadingScene::Awake() {
  // A first launch sets a handful of defaults and today's login: one write to the disk for all.
  {
    engine::StoreBatch batch(engine::Prefs());
    UserData::InitUserData();
    GameRegistry::InitGameData();
    UserData::firstLoginToday = UserData::LoginToday();
  }
  FitSceneToScreen(node()->Root());
}

std::string LoadingScene::ChooseTarget() {
  if (!SceneController::TARGET_SCENE.empty()) return SceneController::TARGET_SCENE;
  // A game that must come first (Ball Sort until its tutorial is done) opens with the start
  // arguments of a fresh process: Ball Sort at the player's current level.
  std::string first = GameRegistry::LaunchScene();
  return first.empty() ? SceneController::INDEX_SCENE : first;
}

void LoadingScene::Start() {
  // Activation allowed: the engine switches to the target on the frame after it is built, so
  // this scene shows for a frame and needs no progress display.
  async = engine::E().scenes().LoadSceneAsync(ChooseTarget());
  async->allowSceneActivation = true;
}

void NightGradient::Update(float /*deltaTime*/) {
  node()->SetSize(engine::E().canvas().VisibleDesignSize());
}

void NightGradient::Draw(engine::Renderer& renderer, const engine::DrawState& state) {
  const engine::Vec2 size = node()->size();
  const engine::Color top = engine::Color::FromHex(TOP_COLOR);
  const engine::Color bottom = engine::Color::FromHex(BOTTOM_COLOR);
  const float band = size.y / BANDS;
  for (int i = 0; i < BANDS; ++i) {
    engine::Color c = engine::Color::Lerp(top, bottom, (i + 0.5f) / BANDS);
    c.a *= state.alpha;
    const float y = size.y * 0.5f - band * (i + 0.5f);
    // A hair of overlap so that rounding never leaves a seam between bands.
    renderer.FillRect(state.world, engine::Rect{{0.f, y}, {size.x, band + 1.f}}, c);
  }
}
