#include "shoot2048/Shoot2048Game.h"

#include <string>

#include "profile/GameConfig.h"
#include "shell/SceneController.h"
#include "shell/StandInScenes.h"
#include "shoot2048/ShootBestScore.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"

namespace {

constexpr const char* kLeaderboardSetting = "leaderboards.shoot2048";
constexpr const char* kLeaderboardTitle = "Shoot 2048 best";
constexpr const char* kCardTitle = "Shoot 2048";
constexpr const char* kAnalyticsLevelName = "GameShoot";

}  // namespace

GameDescriptor Shoot2048Game() {
  GameDescriptor game;
  game.gameId = GameConfig::GAME_SHOOT_2048;
  game.sceneName = SceneController::GAME_SHOOT_2048;
  game.buildScene = [](engine::Scene& scene) { BuildStandInGame(scene, SceneController::GAME_SHOOT_2048); };
  game.leaderboardSetting = kLeaderboardSetting;
  game.leaderboardTitle = kLeaderboardTitle;
  game.score = &ShootBestScore::Get;
  game.analyticsLevelName = kAnalyticsLevelName;
  game.card = HubCard{
      .nodeName = "Shoot2048",
      .slot = 2,
      .title = kCardTitle,
      .picture = std::string(ui::sprites::kHubShoot2048),
      .accent = ui::palette::kOrange,
      .stat = HubCard::Stat::Best,
      .statName = "bestScoreShoot2048",
      .statText = [] { return std::to_string(ShootBestScore::Get()); },
      .open = [] { SceneController::GotoGameShoot2048(true); },
  };
  return game;
}
