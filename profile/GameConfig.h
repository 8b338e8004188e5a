#pragma once
// Constants shared across the whole app. The game identifiers are keys, not display texts:
// they name stored keys, select leaderboards and tell dialogs which game called them.
#include <string>

struct GameConfig {
  // Coin balance of a new player.
  static constexpr int DEFAULT_COIN_AMOUNT = 300;
  // Coins for one rewarded video offered from a coin button.
  static constexpr int RV_COIN_REWARD = 100;
  // Seconds of the revive countdown.
  static constexpr int REVIVE_COUNT_DOWN = 8;
  // When true the ads service asks the ad network for its published test units. Not constant:
  // a developer build may switch it on at start-up.
  static bool TEST_AD;

  static constexpr const char* GAME_BALL_SORT = "BALL_SORT";
  static constexpr const char* GAME_1010 = "Block_1010";
  static constexpr const char* GAME_SHOOT_2048 = "Shoot_2048";
  static constexpr const char* GAME_DROP_2048 = "Drop_2048";
  // A game that has no scene, an identifier with no user, and a neutral caller.
  static constexpr const char* GAME_HEX2048 = "HEX_2048";
  static constexpr const char* GAME_MERGED = "Merged";
  static constexpr const char* GAME_DEFAULT = "GameDefault";

  // Deployment values live in the settings, so that a build for another store or analytics
  // account changes no code. Each call reads the current settings (a user file may override
  // them once the data folder is known).
  static constexpr const char* SETTING_STORE_PACKAGE_ID = "store.packageId";
  static constexpr const char* SETTING_ANALYTICS_KEY_ANDROID = "analytics.appKeyAndroid";
  static constexpr const char* SETTING_ANALYTICS_KEY_IOS = "analytics.appKeyIos";
  static constexpr const char* SETTING_ANALYTICS_CHANNEL = "analytics.channel";

  static std::string StorePackageId();
  // 24 hexadecimal characters.
  static std::string AnalyticsAppKeyAndroid();
  // Empty: there is no iOS build.
  static std::string AnalyticsAppKeyIos();
  static std::string AnalyticsChannel();
};
