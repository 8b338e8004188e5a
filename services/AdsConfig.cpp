/*
 * Turns an ad format and a platform into a setting name and reads the identifier stored under it.
 * The preprocessor fixes the platform of the build, but UnitFor and AppIdFor take it as an
 * argument, so one build can look up the values of another platform. Nothing is cached here; a
 * lookup goes back to the settings.
 */
#include "services/AdsConfig.h"

#include "engine/Settings.h"
#include "profile/GameConfig.h"

AdPlatform AdsConfig::CurrentPlatform() {
#if defined(__ANDROID__)
  return AdPlatform::Android;
#elif defined(__APPLE__) && defined(ZANDREL_IOS)
  // Both macros are needed: an Apple build without ZANDREL_IOS counts as Other and so gets the
  // test units.
  return AdPlatform::Ios;
#else
  return AdPlatform::Other;
#endif
}

std::string AdsConfig::UnitSettingKey(sdk::AdFormat format, const char* platformPart) {
  return std::string(SETTING_UNITS_PREFIX) + platformPart + "." + sdk::AdFormatName(format);
}

std::string AdsConfig::UnitFor(sdk::AdFormat format, AdPlatform platform, bool testAd) {
  // Starting from the test part covers Other, which matches neither branch below even when testAd
  // is false.
  const char* part = PLATFORM_TEST;
  if (!testAd) {
    if (platform == AdPlatform::Android) part = PLATFORM_ANDROID;
    if (platform == AdPlatform::Ios) part = PLATFORM_IOS;
  }
  return engine::AppSettings().GetString(UnitSettingKey(format, part));
}

std::string AdsConfig::AppIdFor(AdPlatform platform) {
  switch (platform) {
    case AdPlatform::Android:
      return engine::AppSettings().GetString(std::string(SETTING_APP_ID_PREFIX) + PLATFORM_ANDROID);
    case AdPlatform::Ios:
      return engine::AppSettings().GetString(std::string(SETTING_APP_ID_PREFIX) + PLATFORM_IOS);
    case AdPlatform::Other:
      break;
  }
  return {};
}

std::string AdsConfig::BannerUnit() {
  return UnitFor(sdk::AdFormat::Banner, CurrentPlatform(), GameConfig::TEST_AD);
}

std::string AdsConfig::InterstitialUnit() {
  return UnitFor(sdk::AdFormat::Interstitial, CurrentPlatform(), GameConfig::TEST_AD);
}

std::string AdsConfig::RewardedUnit() {
  return UnitFor(sdk::AdFormat::Rewarded, CurrentPlatform(), GameConfig::TEST_AD);
}

std::string AdsConfig::RectangleBannerUnit() { return BannerUnit(); }

std::string AdsConfig::AppId() { return AppIdFor(CurrentPlatform()); }
