#pragma once
// The 1010 scene ("Game1010"): the whole layout made in code, and its controller on the node
// "GameController".
namespace engine {
class Scene;
}

// The header's buttons, by node name (the keyboard presses them by name too).
constexpr const char* kOptionsButtonName = "Options";
constexpr const char* kQuestButtonName = "Quest";

void BuildGame1010Scene(engine::Scene& scene);
