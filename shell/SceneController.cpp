#include "shell/SceneController.h"

#include "ballsort/UtilsBall.h"
#include "drop2048/Drop2048Utils.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "meta/UserData.h"
#include "shoot2048/Shoot2048Utils.h"

std::string SceneController::TARGET_SCENE;

// Every operation: (kill the tweens,) write the start parameter, set the target, then load the
// loading scene as the single scene. Killing first matters: a game's tweens must not run on
// into the next scene's first frames.
void SceneController::LoadTarget(const char* scene) {
  TARGET_SCENE = scene;
  engine::E().scenes().LoadScene(LOADING_SCENE);
}

void SceneController::GotoIndexScene() { LoadTarget(INDEX_SCENE); }

void SceneController::GotoGameBallSort(int level) {
  engine::Tweens::KillAll();
  UtilsBall::playingLevel = level;
  LoadTarget(GAME_BALL_SORT);
}

void SceneController::GotoGameBallSort() { GotoGameBallSort(0); }

void SceneController::GotoGame1010(bool restore) {
  engine::Tweens::KillAll();
  UserData::restoreGame = restore;
  LoadTarget(GAME_1010);
}

void SceneController::GotoGameDrop2048(bool restore) {
  engine::Tweens::KillAll();
  Drop2048Utils::restoreGame = restore;
  LoadTarget(GAME_DROP2048_SCENE);
}

void SceneController::GotoGameShoot2048(bool restore) {
  engine::Tweens::KillAll();
  Shoot2048Utils::restoreGame = restore;
  LoadTarget(GAME_SHOOT_2048);
}

void SceneController::GotoGameHex2048(bool /*restore*/) {}

void SceneController::ResetForTests() { TARGET_SCENE.clear(); }
