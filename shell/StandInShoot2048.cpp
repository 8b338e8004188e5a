// Stand-in Shoot 2048 screen: shows whether it continues the stored game. Replaced by the
// Shoot 2048 scene.
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "shoot2048/Shoot2048Utils.h"
#include "shell/SceneController.h"
#include "shell/StandInScenes.h"

void RegisterStandInShoot2048() {
  engine::E().scenes().Register(SceneController::GAME_SHOOT_2048, [](engine::Scene& scene) {
    const bool restore = Shoot2048Utils::restoreGame;
    engine::Node* root = standin::BuildScreen(
        scene, SceneController::GAME_SHOOT_2048,
        {{"scene", SceneController::GAME_SHOOT_2048}, {"standIn", true}, {"restore", restore}});
    standin::AddSubtitle(root, restore ? "Continue" : "New game");
    standin::AddHomeButton(root);
  });
}
