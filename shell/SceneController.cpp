#include "shell/SceneController.h"

#include "engine/Engine.h"
#include "engine/Tween.h"

std::string SceneController::TARGET_SCENE;
GameStartArgs SceneController::START_ARGS;

void SceneController::LoadTarget(const char* scene) {
  TARGET_SCENE = scene;
  engine::E().scenes().LoadScene(LOADING_SCENE);
}

void SceneController::GotoIndexScene() { LoadTarget(INDEX_SCENE); }

// Every game route: kill the tweens, write the start arguments, set the target, then load the
// loading scene as the single scene. Killing first matters: a game's tweens must not run on
// into the next scene's first frames.
void SceneController::GotoGame(const std::string& scene, GameStartArgs args) {
  engine::Tweens::KillAll();
  START_ARGS = args;
  LoadTarget(scene.c_str());
}

void SceneController::GotoGameBallSort(int level) { GotoGame(GAME_BALL_SORT, {.level = level}); }

void SceneController::GotoGameBallSort() { GotoGameBallSort(0); }

void SceneController::GotoGame1010(bool restore) { GotoGame(GAME_1010, {.restore = restore}); }

void SceneController::GotoGameDrop2048(bool restore) { GotoGame(GAME_DROP2048_SCENE, {.restore = restore}); }

void SceneController::GotoGameShoot2048(bool restore) { GotoGame(GAME_SHOOT_2048, {.restore = restore}); }

void SceneController::GotoGameHex2048(bool /*restore*/) {}

void SceneController::ResetForTests() {
  TARGET_SCENE.clear();
  START_ARGS = {};
}
