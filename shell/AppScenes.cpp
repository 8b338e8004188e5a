/*
 * Connects the shell to the layers below it: registration gives the dialogs their way home and the
 * engine its scene names, and the start then opens the loading scene by name.
 */
#include "shell/AppScenes.h"

#include "dialogs/DialogRoutes.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "services/AdsManager.h"
#include "shell/AppKeys.h"
#include "shell/GameRegistry.h"
#include "shell/LoadingScene.h"
#include "shell/SceneController.h"
#include "ui/SystemToast.h"

void InstallShellRoutes() {
  DialogRoutes::goHome = [] { SceneController::GotoIndexScene(); };
  SystemToast::Install();
}

void RegisterShellScenes() {
  InstallShellRoutes();
  engine::E().scenes().Register(SceneController::LOADING_SCENE, &LoadingScene::Build);
  GameRegistry::RegisterScenes();
}

void StartApp() {
  AdsManager::Create();
  // Installed before the first scene is requested.
  AppKeys::Install();
  engine::E().scenes().LoadScene(SceneController::LOADING_SCENE);
}
