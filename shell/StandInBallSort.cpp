// Stand-in Ball Sort screen: shows the level it was opened at. Replaced by the Ball Sort scene.
#include <string>

#include "ballsort/DataBallUtils.h"
#include "ballsort/UtilsBall.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "shell/SceneController.h"
#include "shell/StandInScenes.h"

void RegisterStandInBallSort() {
  engine::E().scenes().Register(SceneController::GAME_BALL_SORT, [](engine::Scene& scene) {
    // The start parameter is read once: 0 means the player's current level.
    const int level = UtilsBall::playingLevel > 0 ? UtilsBall::playingLevel : DataBallUtils::GetCurrentLevel();
    UtilsBall::playingLevel = 0;
    engine::Node* root = standin::BuildScreen(
        scene, SceneController::GAME_BALL_SORT,
        {{"scene", SceneController::GAME_BALL_SORT}, {"standIn", true}, {"level", level}});
    standin::AddSubtitle(root, "Level " + std::to_string(level));
    standin::AddHomeButton(root);
  });
}
