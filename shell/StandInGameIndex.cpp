// Stand-in hub: a button per game. Replaced by the hub scene.
#include "ballsort/DataBallUtils.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "shell/SceneController.h"
#include "shell/StandInScenes.h"

void RegisterStandInGameIndex() {
  engine::E().scenes().Register(SceneController::INDEX_SCENE, [](engine::Scene& scene) {
    engine::Node* root = standin::BuildScreen(scene, SceneController::INDEX_SCENE,
                                              {{"scene", SceneController::INDEX_SCENE}, {"standIn", true}});
    // As the hub does: Ball Sort at the level reached, the others continuing their stored game.
    standin::AddButton(root, "BallSort", "Ball Sort", {0.f, 260.f}, standin::GREEN,
                       [] { SceneController::GotoGameBallSort(DataBallUtils::GetCurrentLevel()); });
    standin::AddButton(root, "Block1010", "1010", {0.f, 60.f}, standin::GREEN,
                       [] { SceneController::GotoGame1010(true); });
    standin::AddButton(root, "Shoot2048", "Shoot 2048", {0.f, -140.f}, standin::GREEN,
                       [] { SceneController::GotoGameShoot2048(true); });
    standin::AddButton(root, "Drop2048", "Drop 2048", {0.f, -340.f}, standin::GREEN,
                       [] { SceneController::GotoGameDrop2048(true); });
  });
}
