// Stand-in Drop 2048 screen: shows whether it continues the stored game. Replaced by the
// Drop 2048 scene.
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "drop2048/Drop2048Utils.h"
#include "shell/SceneController.h"
#include "shell/StandInScenes.h"

void RegisterStandInDrop2048() {
  engine::E().scenes().Register(SceneController::GAME_DROP2048_SCENE, [](engine::Scene& scene) {
    const bool restore = Drop2048Utils::restoreGame;
    engine::Node* root = standin::BuildScreen(
        scene, SceneController::GAME_DROP2048_SCENE,
        {{"scene", SceneController::GAME_DROP2048_SCENE}, {"standIn", true}, {"restore", restore}});
    standin::AddSubtitle(root, restore ? "Continue" : "New game");
    standin::AddHomeButton(root);
  });
}
