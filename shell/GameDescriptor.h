#pragma once
// One game as the rest of the app knows it. Each game folder builds one of these and the app
// registers it (GameRegistry::Register); the router, the loading scene, the leaderboards, the
// analytics names and the hub read the registered descriptions, and nothing outside a game's
// folder names its classes.
#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {
class Scene;
}

// What a routing operation hands to the scene it opens. The router keeps one copy for the
// scene being opened (SceneController::START_ARGS); the game's controller reads it once.
struct GameStartArgs {
  // Ball Sort: the level to open; 0 means the player's current level.
  int level = 0;
  // The endless games: continue the stored game.
  bool restore = false;
};

// The game's card on the hub.
struct HubCard {
  // What the line under the title shows.
  enum class Stat {
    Level,  // a plain line of text (Ball Sort: "Level 7")
    Best,   // "BEST" and a number
    Play,   // a green "PLAY" pill
  };
  // The card's node, and its place in the hub's two-by-two grid (0 top left, reading order).
  std::string nodeName;
  int slot = 0;
  std::string title;
  std::string picture;
  engine::Color accent;
  Stat stat = Stat::Play;
  // The stat label's node name and its text, read every time the hub refreshes.
  std::string statName;
  std::function<std::string()> statText;
  // A tap on the card (after the click sound): route into the game.
  std::function<void()> open;
};

struct GameDescriptor {
  // The game identifier of GameConfig ("BALL_SORT", "Block_1010", ...).
  std::string gameId;
  // The scene's name and its builder.
  std::string sceneName;
  std::function<void(engine::Scene&)> buildScene;
  // Loads the game's data holder; the loading scene runs every game's hook at each pass and
  // the hub at each wake (a holder loads once per process).
  std::function<void()> initData;
  // True when the game must open first at launch (Ball Sort while its tutorial is unfinished).
  std::function<bool()> opensAtLaunch;
  // The leaderboard: the setting that holds its id, its title on the local screen and the score
  // to upload. A game without a setting has no leaderboard.
  std::string leaderboardSetting;
  std::string leaderboardTitle;
  std::function<int()> score;
  // The level name analytics reports for a game without numbered levels ("Game1010").
  std::string analyticsLevelName;
  HubCard card;
};
