#pragma once
// Plain screens for the games whose own scenes have not arrived: each shows its name and
// whether it continues the stored game, and routes home, so that the routing, the lifecycle
// and the ads run end to end. A game's descriptor builds its stand-in with BuildStandInGame
// until the game's real scene replaces it.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/AutomationState.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Node;
class Scene;
}

// The whole stand-in scene of a game: its title, "Continue" or "New game" from the start
// arguments, and Home.
void BuildStandInGame(engine::Scene& scene, const std::string& sceneName);

// The controller of a stand-in screen: fits the screen, shows the banner on start as every
// scene does, and reports what the screen was opened with to the automation `state` command.
class StandInController final : public engine::Component, public engine::AutomationState {
 public:
  explicit StandInController(nlohmann::json state) : state_(std::move(state)) {}
  void Awake() override;
  void Start() override;
  nlohmann::json AutomationStateJson() const override { return state_; }

 private:
  nlohmann::json state_;
};

namespace standin {

inline constexpr uint32_t GREEN = 0x36C26B;
inline constexpr uint32_t BLUE = 0x2F8CF0;

// Background, title (the scene's name) and controller; returns the scene's content root.
engine::Node* BuildScreen(engine::Scene& scene, const std::string& title, nlohmann::json state);
// A line of secondary text under the title.
void AddSubtitle(engine::Node* root, const std::string& text);
// A rounded button named `name` showing `text`.
engine::Node* AddButton(engine::Node* root, const char* name, const std::string& text, engine::Vec2 position,
                        uint32_t color, std::function<void()> onClick);
// The "Home" button back to the hub.
void AddHomeButton(engine::Node* root);

}  // namespace standin
