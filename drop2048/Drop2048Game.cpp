#include "drop2048/Drop2048Game.h"

#include <string>

#include "profile/GameConfig.h"
#include "shell/SceneController.h"
#include "shell/StandInScenes.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"

namespace {

constexpr const char* kCardTitle = "Drop 2048";
constexpr const char* kAnalyticsLevelName = "GameDrop";

}  // namespace

GameDescriptor Drop2048Game() {
  GameDescriptor game;
  game.gameId = GameConfig::GAME_DROP_2048;
  game.sceneName = SceneController::GAME_DROP2048_SCENE;
  game.buildScene = [](engine::Scene& scene) { BuildStandInGame(scene, SceneController::GAME_DROP2048_SCENE); };
  game.analyticsLevelName = kAnalyticsLevelName;
  game.card = HubCard{
      .nodeName = "Drop2048",
      .slot = 3,
      .title = kCardTitle,
      .picture = std::string(ui::sprites::kHubDrop2048),
      .accent = ui::palette::kRed,
      .stat = HubCard::Stat::Play,
      .statName = {},
      .statText = {},
      .open = [] { SceneController::GotoGameDrop2048(true); },
  };
  return game;
}
