// Stand-in 1010 screen: shows whether it continues the stored game. Replaced by the
// 1010 scene.
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "meta/UserData.h"
#include "shell/SceneController.h"
#include "shell/StandInScenes.h"

void RegisterStandIn1010() {
  engine::E().scenes().Register(SceneController::GAME_1010, [](engine::Scene& scene) {
    const bool restore = UserData::restoreGame;
    engine::Node* root = standin::BuildScreen(
        scene, SceneController::GAME_1010,
        {{"scene", SceneController::GAME_1010}, {"standIn", true}, {"restore", restore}});
    standin::AddSubtitle(root, restore ? "Continue" : "New game");
    standin::AddHomeButton(root);
  });
}
