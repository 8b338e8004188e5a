/*
 * Fills in the descriptor through which the app's shell runs 1010, returned by value. Function
 * pointers and captureless lambdas carry the behaviour, so building it starts no scene and reads
 * no score; that waits until a caller invokes them.
 */
#include "block1010/Block1010Game.h"

#include <string>

#include "block1010/Data1010Utils.h"
#include "block1010/Game1010Controller.h"
#include "block1010/Game1010Scene.h"
#include "profile/GameConfig.h"
#include "shell/SceneController.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"

namespace {

constexpr const char* kLeaderboardSetting = "leaderboards.block1010";
constexpr const char* kLeaderboardTitle = "1010 best";
constexpr const char* kCardTitle = "1010";

}  // namespace

GameDescriptor Block1010Game() {
  GameDescriptor game;
  game.gameId = GameConfig::GAME_1010;
  game.sceneName = SceneController::GAME_1010;
  game.buildScene = &BuildGame1010Scene;
  game.initData = &Data1010Utils::InitUserData;
  game.leaderboardSetting = kLeaderboardSetting;
  game.leaderboardTitle = kLeaderboardTitle;
  // Runs InitUserData before reading bestScore, so a caller can ask for the score without having
  // called initData first.
  game.score = [] {
    Data1010Utils::InitUserData();
    return static_cast<int>(Data1010Utils::bestScore);
  };
  game.analyticsLevelName = Game1010Controller::ANALYTICS_LEVEL_NAME;
  game.card = HubCard{
      .nodeName = "Block1010",
      .slot = 1,
      .title = kCardTitle,
      .picture = std::string(ui::sprites::kHub1010),
      .accent = ui::palette::kBlue,
      .stat = HubCard::Stat::Best,
      .statName = "bestScore1010",
      .statText = [] { return std::to_string(Data1010Utils::bestScore); },
      .open = [] { SceneController::GotoGame1010(true); },
  };
  return game;
}
