#include "shell/AppScenes.h"

#include "ballsort/GameBallSortScene.h"
#include "meta/GameIndexScene.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/views/CanvasScaler.h"
#include "services/AdsManager.h"
#include "shell/LayoutUtils.h"
#include "shell/LoadingScene.h"
#include "shell/SceneController.h"
#include "shell/StandInScenes.h"

void RegisterAppScenes() {
  engine::E().scenes().Register(SceneController::LOADING_SCENE, &LoadingScene::Build);
  // The hub and the games; each game's own scene replaces its line here when it arrives.
  engine::E().scenes().Register(SceneController::INDEX_SCENE, &BuildGameIndexScene);
  engine::E().scenes().Register(SceneController::GAME_BALL_SORT, &BuildGameBallSortScene);
  RegisterStandIn1010();
  RegisterStandInShoot2048();
  RegisterStandInDrop2048();
}

void StartApp() {
  AdsManager::Create();
  engine::E().scenes().LoadScene(SceneController::LOADING_SCENE);
}

void FitSceneToScreen(engine::Node* sceneTop) {
  if (sceneTop->GetComponent<engine::CanvasScaler>()) return;
  sceneTop->AddComponent<engine::CanvasScaler>(engine::CanvasScaler::Rule([](int width, int height) {
    return LayoutUtils::MatchWidthOrHeight(static_cast<float>(width), static_cast<float>(height));
  }));
}
