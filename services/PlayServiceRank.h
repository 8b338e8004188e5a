#pragma once
// Leaderboards: sign-in to the game services, score reports and the leaderboard screen.
//
// Each game registers its leaderboard (the setting that holds its id, its title) and the source
// of its score under the game's id, when the app registers the game; the uploads follow the
// order of registration. A game without a source is left out of the uploads. Only scores
// above 0 are uploaded.
//
// The first successful sign-in uploads every score once and stores KEY_LEADERBOARD_INITED;
// later sign-ins upload nothing, but every opening of the leaderboards uploads first.
// Reports while signed out are skipped. The leaderboard identifiers are settings.
#include <functional>
#include <string>
#include <string_view>

class PlayServiceRank {
 public:
  static constexpr const char* KEY_LEADERBOARD_INITED = "KEY_LEADERBOARD_INITED";
  static constexpr int LEADERBOARD_INITED = 1;
  // The game-services SDK writes its own debug log.
  static constexpr bool SDK_DEBUG_LOG = true;

  // The game-services platform has been initialised in this process.
  static bool PLATFORM_INITED;

  using ScoreSource = std::function<int()>;

  static PlayServiceRank& Instance();

  // Initialises the platform once, then asks the player to sign in; after the first
  // successful sign-in uploads all scores and stores the flag. Errors go to the log.
  void GoogleLogin();
  // Not signed in: signs in and stops there. Signed in: uploads all scores, clears the
  // resume-interstitial flag and opens the leaderboard screen.
  void ShowLeaderBoard();
  // When signed in: each game with a leaderboard and a score source, when its score is above 0.
  void UploadAllScores();
  // Reports `score` to the game's leaderboard when signed in ("BALL_SORT", "Shoot_2048",
  // "Block_1010"; other names have none).
  void AddScoreToLeaderBoard(std::string_view gameName, int score);

  // Registers (or replaces) the leaderboard of a game.
  static void RegisterLeaderboard(std::string gameName, std::string setting, std::string title);
  // Registers (or replaces) the score source of a game.
  static void RegisterScoreSource(std::string gameName, ScoreSource source);
  static bool HasScoreSource(std::string_view gameName);
  // The leaderboard of a game from the settings; empty when the game has none.
  static std::string LeaderboardId(std::string_view gameName);

  // No leaderboards and no sources, the platform not initialised.
  static void ResetForTests();

 private:
  PlayServiceRank() = default;
};
