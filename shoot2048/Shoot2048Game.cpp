/*
 * Fills in the record through which the app knows Shoot 2048: how to build its scene, prepare its
 * data, rank its score and draw its hub card. The work is handed over as function pointers and
 * lambdas to be called later, while building the record also registers the play action of the
 * tutorial-done dialog.
 */
#include "shoot2048/Shoot2048Game.h"

#include <string>

#include "game2048/DialogGuideDone2048.h"
#include "profile/GameConfig.h"
#include "shell/SceneController.h"
#include "shoot2048/DataShootUtils.h"
#include "shoot2048/Shoot2048Scene.h"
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
  game.buildScene = &BuildShoot2048Scene;
  game.initData = [] { DataShootUtils::InitUserData(); };
  game.leaderboardSetting = kLeaderboardSetting;
  game.leaderboardTitle = kLeaderboardTitle;
  // Passed as a function, like statText below, so the score is read on each call instead of being
  // frozen here.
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
  // The tutorial-done dialog's play button: the tutorial is done, a fresh game opens.
  DialogGuideDone2048::RegisterGame(GameConfig::GAME_SHOOT_2048, [] {
    // Set before the scene change, so the scene opened next already finds the tutorial marked as
    // done.
    DataShootUtils::SetGuideComplete(true);
    SceneController::GotoGameShoot2048(false);
  });
  return game;
}
