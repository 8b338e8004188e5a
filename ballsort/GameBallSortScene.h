#pragma once
// The Ball Sort scene ("GameBallSort"): the whole layout made in code, and its controller on the
// node "GameController".
namespace engine {
class Scene;
}

void BuildGameBallSortScene(engine::Scene& scene);
