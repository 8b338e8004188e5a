#pragma once
// The registered games, in registration order (the leaderboards upload in this order).
#include <string_view>
#include <vector>

#include "shell/GameDescriptor.h"

class GameRegistry {
 public:
  // Adds a game, or replaces the one registered under the same scene name. Its leaderboard and
  // score source go to the leaderboard service.
  static void Register(GameDescriptor game);
  static const std::vector<GameDescriptor>& All();
  static const GameDescriptor* FindByScene(std::string_view sceneName);
  static const GameDescriptor* FindById(std::string_view gameId);
  // The game's leaderboard score, 0 when the game or its source is missing.
  static int Score(std::string_view gameId);

  // Every game's data-initialisation hook, in registration order.
  static void InitGameData();
  // The scene of the first game that asks to open at launch; empty when none does.
  static std::string LaunchScene();
  // Registers every game's scene with the engine (after the engine was reset, too).
  static void RegisterScenes();

  // Forgets every game (tests that register their own).
  static void ClearForTests();
};
