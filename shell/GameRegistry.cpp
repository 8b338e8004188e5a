/*
 * Holds the game descriptions in one process-wide list and answers the shell's questions by
 * walking it from the front, so where several games match, the earliest wins. Registering also
 * hands a game's score source and leaderboard to PlayServiceRank. Lookups return pointers into the
 * list, which a later Register or ClearForTests can leave dangling.
 */
#include "shell/GameRegistry.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "services/PlayServiceRank.h"

namespace {

// Built on the first call, so registration works however early it runs.
std::vector<GameDescriptor>& Games() {
  static std::vector<GameDescriptor> games;
  return games;
}

void RegisterLeaderboard(const GameDescriptor& game) {
  if (game.score) PlayServiceRank::RegisterScoreSource(game.gameId, game.score);
  if (!game.leaderboardSetting.empty()) {
    PlayServiceRank::RegisterLeaderboard(game.gameId, game.leaderboardSetting, game.leaderboardTitle);
  }
}

}  // namespace

void GameRegistry::Register(GameDescriptor game) {
  // Must come before the moves below, which empty `game`.
  RegisterLeaderboard(game);
  for (GameDescriptor& existing : Games()) {
    if (existing.sceneName == game.sceneName) {
      // Replacing in place keeps the game's position in the order.
      existing = std::move(game);
      return;
    }
  }
  Games().push_back(std::move(game));
}

const std::vector<GameDescriptor>& GameRegistry::All() { return Games(); }

const GameDescriptor* GameRegistry::FindByScene(std::string_view sceneName) {
  for (const GameDescriptor& g : Games()) {
    if (g.sceneName == sceneName) return &g;
  }
  return nullptr;
}

const GameDescriptor* GameRegistry::FindById(std::string_view gameId) {
  for (const GameDescriptor& g : Games()) {
    if (g.gameId == gameId) return &g;
  }
  return nullptr;
}

int GameRegistry::Score(std::string_view gameId) {
  const GameDescriptor* game = FindById(gameId);
  return game && game->score ? game->score() : 0;
}

void GameRegistry::InitGameData() {
  for (const GameDescriptor& g : Games()) {
    if (g.initData) g.initData();
  }
}

std::string GameRegistry::LaunchScene() {
  for (const GameDescriptor& g : Games()) {
    if (g.opensAtLaunch && g.opensAtLaunch()) return g.sceneName;
  }
  return {};
}

void GameRegistry::RegisterScenes() {
  for (const GameDescriptor& g : Games()) {
    if (g.buildScene) engine::E().scenes().Register(g.sceneName, g.buildScene);
  }
}

void GameRegistry::ClearForTests() { Games().clear(); }
