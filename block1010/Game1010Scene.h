#pragma once
// The 1010 scene ("Game1010"): the whole layout made in code, and its controller on the node
// "GameController".
namespace engine {
class Scene;
}

void BuildGame1010Scene(engine::Scene& scene);
