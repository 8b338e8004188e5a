/*
 * Builds simple screens from a few shared parts: a gradient background, a title, a subtitle and
 * two-layer buttons. BuildScreen comes first, because it creates the background and the controller
 * and returns the root that the other helpers add to. The controller then fits the scene when it
 * wakes and asks for the banner when it starts. BuildStandInGame puts these parts together for a
 * game whose only visible state is whether it continues.
 */
#include "shell/StandInScenes.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "services/AdsManager.h"
#include "shell/LoadingScene.h"
#include "shell/SceneController.h"
#include "ui/LayoutUtils.h"

namespace {

constexpr const char* kRoundedSprite = "Images/ui/rounded_rect";
// The sprite's corners are 32 of its 128 units; buttons want 28-unit corners.
constexpr engine::NineSlice kButtonSlice{32.f, 32.f, 32.f, 32.f, 28.f / 32.f};
constexpr engine::Vec2 kButtonSize{560.f, 150.f};
// How far the edge shows below the face, and also how far the face travels when pressed.
constexpr float kButtonEdge = 8.f;
constexpr float kEdgeDarken = 0.75f;
constexpr float kTitleSize = 96.f;
constexpr float kSubtitleSize = 52.f;
constexpr float kButtonTextSize = 60.f;
// Positions are measured from the centre with y pointing up, so the title sits near the top and
// the Home button, at -620, near the bottom.
constexpr float kTitleY = 620.f;
constexpr float kSubtitleY = 480.f;
constexpr engine::Vec2 kHomePosition{0.f, -620.f};
constexpr engine::Color kWhite = engine::Color::FromHex(0xFFFFFF);
constexpr engine::Color kSecondary = engine::Color::FromHex(0xAEB6E0);
constexpr const char* kHomeText = "Home";
constexpr const char* kContinueText = "Continue";
constexpr const char* kNewGameText = "New game";

engine::Node* AddText(engine::Node* parent, const char* name, engine::Vec2 pos, engine::Vec2 box,
                      const std::string& text, float size, engine::Color color) {
  engine::Node* n = parent->AddChild(name);
  n->SetPosition(pos);
  n->SetSize(box);
  n->AddComponent<engine::Label>(text, size)->SetColor(color);
  return n;
}

engine::Node* AddRounded(engine::Node* parent, const char* name, engine::Vec2 pos, engine::Vec2 size,
                         engine::Color color) {
  engine::Node* n = parent->AddChild(name);
  n->SetPosition(pos);
  n->SetSize(size);
  auto* image = n->AddComponent<engine::Image>(kRoundedSprite);
  image->SetNineSlice(kButtonSlice);
  image->SetColor(color);
  return n;
}

}  // namespace

void StandInController::Awake() { FitSceneToScreen(node()->Root()); }

void StandInController::Start() { AdsManager::ShowBanner(); }

namespace standin {

// `state` is moved into the controller, which keeps it for as long as the scene's node lives.
engine::Node* BuildScreen(engine::Scene& scene, const std::string& title, nlohmann::json state) {
  engine::Node* root = scene.root();
  root->AddChild("Background")->AddComponent<NightGradient>();
  AddText(root, "Title", {0.f, kTitleY}, {1000.f, 140.f}, title, kTitleSize, kWhite);
  scene.SetController(root->AddChild(kControllerNodeName)->AddComponent<StandInController>(std::move(state)));
  return root;
}

void AddSubtitle(engine::Node* root, const std::string& text) {
  AddText(root, "Subtitle", {0.f, kSubtitleY}, {1000.f, 90.f}, text, kSubtitleSize, kSecondary);
}

engine::Node* AddButton(engine::Node* root, const char* name, const std::string& text, engine::Vec2 position,
                        uint32_t color, std::function<void()> onClick) {
  const engine::Color face = engine::Color::FromHex(color);
  // Each channel is scaled alike, so the edge keeps the face's hue: 0.8 becomes 0.6. Alpha stays
  // at 1.
  const engine::Color edgeColor{face.r * kEdgeDarken, face.g * kEdgeDarken, face.b * kEdgeDarken, 1.f};
  engine::Node* button = root->AddChild(name);
  button->SetPosition(position);
  button->SetSize(kButtonSize);
  // The edge goes in before the face and 8 units lower, so the face covers all of it but a strip
  // at the bottom.
  engine::Node* edge = AddRounded(button, "Edge", {0.f, -kButtonEdge}, kButtonSize, edgeColor);
  engine::Node* top = AddRounded(button, "Face", {}, kButtonSize, face);
  AddText(top, "Text", {}, kButtonSize, text, kButtonTextSize, kWhite);
  auto* b = button->AddComponent<engine::Button>();
  // Pressed, the face sinks onto its darker edge.
  engine::WeakRef<engine::Node> edgeRef(edge), topRef(top);
  b->onPressedChanged = [edgeRef, topRef](bool pressed) {
    // The edge is hidden while the face takes its place at y = -8. The button's own node does not
    // move, so its position and size stay the same during a press.
    if (engine::Node* e = edgeRef.get()) e->SetActive(!pressed);
    if (engine::Node* t = topRef.get()) t->SetPosition({0.f, pressed ? -kButtonEdge : 0.f});
  };
  b->AddOnClick(std::move(onClick));
  return button;
}

void AddHomeButton(engine::Node* root) {
  AddButton(root, "Home", kHomeText, kHomePosition, BLUE, [] { SceneController::GotoIndexScene(); });
}

}  // namespace standin

// Relies on the router having written START_ARGS before the loading scene opened this one. Only
// `restore` is read, so a level passed along has no effect here. The arguments are not cleared,
// and building the scene again without a new game route gives the same subtitle.
void BuildStandInGame(engine::Scene& scene, const std::string& sceneName) {
  const bool restore = SceneController::START_ARGS.restore;
  engine::Node* root =
      standin::BuildScreen(scene, sceneName, {{"scene", sceneName}, {"standIn", true}, {"restore", restore}});
  standin::AddSubtitle(root, restore ? kContinueText : kNewGameText);
  standin::AddHomeButton(root);
}
