/*
 * Fills the game registry, then gives the engine the hub's scene builder and the shell's scenes.
 * StartGame runs this just before StartApp, so the scenes are known by name when the first one is
 * loaded.
 */
#include "app/AppScenes.h"

#include "ballsort/BallSortGame.h"
#include "block1010/Block1010Game.h"
#include "drop2048/Drop2048Game.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "hub/GameIndexScene.h"
#include "shell/AppScenes.h"
#include "shell/GameRegistry.h"
#include "shell/SceneController.h"
#include "shoot2048/Shoot2048Game.h"

void RegisterGames() {
  // The leaderboards upload in this order.
  GameRegistry::Register(BallSortGame());
  GameRegistry::Register(Shoot2048Game());
  GameRegistry::Register(Block1010Game());
  GameRegistry::Register(Drop2048Game());
}

void RegisterAppScenes() {
  RegisterGames();
  engine::E().scenes().Register(SceneController::INDEX_SCENE, &BuildGameIndexScene);
  RegisterShellScenes();
}
