/*
 * Fetches the deployment strings from the application settings at each call, caching nothing here,
 * and holds the one mutable value, TEST_AD, which starts out off.
 */
#include "profile/GameConfig.h"

#include "engine/Settings.h"

bool GameConfig::TEST_AD = false;

std::string GameConfig::StorePackageId() {
  return engine::AppSettings().GetString(SETTING_STORE_PACKAGE_ID);
}

std::string GameConfig::AnalyticsAppKeyAndroid() {
  return engine::AppSettings().GetString(SETTING_ANALYTICS_KEY_ANDROID);
}

std::string GameConfig::AnalyticsAppKeyIos() {
  return engine::AppSettings().GetString(SETTING_ANALYTICS_KEY_IOS);
}

std::string GameConfig::AnalyticsChannel() {
  return engine::AppSettings().GetString(SETTING_ANALYTICS_CHANNEL);
}
