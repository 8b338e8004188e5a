#pragma once
// Every change of scene goes through here and through the loading scene: the caller names the
// scene it wants (and how a game is to start), the router remembers the name in TARGET_SCENE
// and replaces the current scene with "LoadingScene", which opens the target in the
// background. Each operation returns at once; the change happens in the frame loop.
#include <string>

#include "shell/GameDescriptor.h"

struct SceneController {
  static constexpr const char* LOADING_SCENE = "LoadingScene";
  static constexpr const char* INDEX_SCENE = "GameIndex";
  static constexpr const char* GAME_BALL_SORT = "GameBallSort";
  static constexpr const char* GAME_1010 = "Game1010";
  static constexpr const char* GAME_DROP2048_SCENE = "Drop2048";
  static constexpr const char* GAME_SHOOT_2048 = "Shoot2048";
  // Names of games that have no scene; nothing routes to them.
  static constexpr const char* GAME_MERGED = "GameMerged";
  static constexpr const char* GAME_HEX2048 = "GameHex2048";

  // The scene the loading scene must open. Empty (unset) when the process starts; set by every
  // routing operation and never cleared, so only the first loading scene of a process sees it
  // empty and picks the launch scene itself.
  static std::string TARGET_SCENE;
  // The start arguments of the scene being opened, written by every routing operation that
  // opens a game; its controller reads them once. They live for the process, like the target.
  static GameStartArgs START_ARGS;

  // To the hub. Running tweens are left alone (a dialog may be finishing its exit).
  static void GotoIndexScene();
  // To Ball Sort at `level`; 0 means the player's current level.
  static void GotoGameBallSort(int level);
  static void GotoGameBallSort();
  // To 1010, Drop 2048 or Shoot 2048; `restore` continues the stored game.
  static void GotoGame1010(bool restore);
  static void GotoGameDrop2048(bool restore);
  static void GotoGameShoot2048(bool restore);
  // The hexagonal 2048 game has no scene: this does nothing at all.
  static void GotoGameHex2048(bool restore);
  // To any registered game's scene with `args`; the operations above are this, by name.
  static void GotoGame(const std::string& scene, GameStartArgs args);

  // Back to the state of a fresh process (tests).
  static void ResetForTests();

 private:
  static void LoadTarget(const char* scene);
};
