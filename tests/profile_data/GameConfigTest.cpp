/*
 * Checks deployment settings mostly by shape, not by exact value.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "profile/GameConfig.h"

TEST(GameConfigTest, DeploymentValuesComeFromTheShippedSettings) {
  EXPECT_FALSE(GameConfig::StorePackageId().empty());
  const std::string android = GameConfig::AnalyticsAppKeyAndroid();
  ASSERT_EQ(android.size(), 24u);
  // std::isxdigit is undefined for negative values, so a possibly signed char is cast first.
  for (char ch : android) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(ch))) << android;
  EXPECT_EQ(GameConfig::AnalyticsAppKeyIos(), "");
  EXPECT_FALSE(GameConfig::AnalyticsChannel().empty());
}
