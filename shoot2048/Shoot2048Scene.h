#pragma once
// Builds the Shoot 2048 scene: the board with its layers, the launcher and the preview beside
// it, the score, the header buttons, the tool bar and the tool overlay, the tutorial's hand,
// and the controller that runs them.
namespace engine {
class Scene;
}

void BuildShoot2048Scene(engine::Scene& scene);
