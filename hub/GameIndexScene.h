#pragma once
// The hub scene ("GameIndex"), laid out in code: the night background, the logo, the coin
// counter, one big card per game and a row of round buttons, with the GameIndex controller on
// the node named "GameController".
//
// Registered by the app:  engine::E().scenes().Register("GameIndex", &BuildGameIndexScene);
namespace engine {
class Scene;
}

void BuildGameIndexScene(engine::Scene& scene);
