#pragma once
// The Drop 2048 scene ("Drop2048"): the whole layout made in code, and its controller on the
// node "GameController".
namespace engine {
class Scene;
}

void BuildDrop2048Scene(engine::Scene& scene);
