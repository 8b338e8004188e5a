#pragma once
// Which ad unit each format uses. Every unit and app identifier is a setting of the build
// ("ads.units.<platform>.<format>", "ads.appId.<platform>"), never a literal of the code, so a
// build for another account changes no code.
//
// The test switch GameConfig::TEST_AD selects the ad network's test units on every platform;
// otherwise Android gets the Android units, iOS the iOS units and any other platform (the
// desktop) the test units.
#include <string>

#include "platform/sdk/AdNetwork.h"

enum class AdPlatform { Android, Ios, Other };

struct AdsConfig {
  static constexpr const char* SETTING_UNITS_PREFIX = "ads.units.";
  static constexpr const char* SETTING_APP_ID_PREFIX = "ads.appId.";
  // The platform parts of the setting names; the test units are a platform of their own.
  static constexpr const char* PLATFORM_ANDROID = "android";
  static constexpr const char* PLATFORM_IOS = "ios";
  static constexpr const char* PLATFORM_TEST = "test";

  // The platform this binary was built for.
  static AdPlatform CurrentPlatform();

  // The unit of `format` for `platform`, honouring the test switch `testAd`.
  static std::string UnitFor(sdk::AdFormat format, AdPlatform platform, bool testAd);
  // The app identifier the SDK needs; empty on a platform without one.
  static std::string AppIdFor(AdPlatform platform);

  // The units of this build (current platform, GameConfig::TEST_AD).
  static std::string BannerUnit();
  static std::string InterstitialUnit();
  static std::string RewardedUnit();
  // The rectangle banner shares the banner's unit.
  static std::string RectangleBannerUnit();
  static std::string AppId();

  // The setting that holds a unit, e.g. "ads.units.android.rewarded".
  static std::string UnitSettingKey(sdk::AdFormat format, const char* platformPart);
};
