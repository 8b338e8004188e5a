/*
 * Describes Drop 2048 to the app: the returned descriptor carries its id, scene, data setup and
 * hub card, and its callbacks run only when the app calls them. Building it also registers the
 * tutorial-done dialog's action, so the call does more than return a value.
 */
#include "drop2048/Drop2048Game.h"

#include "drop2048/DataDrop2048Utils.h"
#include "drop2048/Drop2048Scene.h"
#include "game2048/DialogGuideDone2048.h"

#include <string>

#include "profile/GameConfig.h"
#include "shell/SceneController.h"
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
  game.buildScene = &BuildDrop2048Scene;
  game.initData = [] { DataDrop2048Utils::InitUserData(); };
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
  // The tutorial-done dialog's play button: the tutorial is done, a fresh game opens.
  DialogGuideDone2048::RegisterGame(GameConfig::GAME_DROP_2048, [] {
    // Saved before the scene switch, so that the scene opened next already finds the tutorial
    // marked as complete.
    DataDrop2048Utils::SetGuideComplete(true);
    SceneController::GotoGameDrop2048(false);
  });
  return game;
}
