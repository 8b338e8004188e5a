/*
 * Fills in the one descriptor through which the app runs Ball Sort. Fixed facts such as ids and
 * titles are stored as values, while the launch check, score, level text and open action are
 * functions. Those read DataBallUtils when they are called, so they follow the player's progress
 * after the descriptor is built. The lambdas capture nothing and can outlive this call.
 */
#include "ballsort/BallSortGame.h"

#include <string>

#include "ballsort/DataBallUtils.h"
#include "ballsort/GameBallSortScene.h"
#include "profile/GameConfig.h"
#include "shell/SceneController.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"

namespace {

constexpr const char* kLeaderboardSetting = "leaderboards.ballSort";
constexpr const char* kLeaderboardTitle = "Ball Sort level";
constexpr const char* kCardTitle = "Ball Sort";
constexpr const char* kLevelPrefix = "Level ";

}  // namespace

GameDescriptor BallSortGame() {
  GameDescriptor game;
  game.gameId = GameConfig::GAME_BALL_SORT;
  game.sceneName = SceneController::GAME_BALL_SORT;
  game.buildScene = &BuildGameBallSortScene;
  game.initData = &DataBallUtils::InitUserData;
  // A new player goes straight into the two tutorial levels.
  game.opensAtLaunch = [] { return !DataBallUtils::IsGuideComplete(); };
  game.leaderboardSetting = kLeaderboardSetting;
  game.leaderboardTitle = kLeaderboardTitle;
  game.score = [] {
    // The score reads the currentLevel field directly, so the user data is initialised first in
    // case nothing has done so yet.
    DataBallUtils::InitUserData();
    return static_cast<int>(DataBallUtils::currentLevel);
  };
  // Ball Sort reports its level numbers to analytics, so it has no level name of its own.
  game.card = HubCard{
      .nodeName = "BallSort",
      .slot = 0,
      .title = kCardTitle,
      .picture = std::string(ui::sprites::kHubBallSort),
      .accent = ui::palette::kGreen,
      .stat = HubCard::Stat::Level,
      .statName = "ballLevelText",
      .statText = [] { return kLevelPrefix + std::to_string(DataBallUtils::GetCurrentLevel()); },
      .open = [] { SceneController::GotoGameBallSort(DataBallUtils::GetCurrentLevel()); },
  };
  return game;
}
