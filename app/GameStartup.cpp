#include "app/GameStartup.h"

#include <filesystem>

#include "app/AppScenes.h"
#include "engine/KeyValueStore.h"
#include "platform/Host.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/sdk/AdViews.h"
#include "platform/sdk/DeviceServices.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "services/CommonUtils.h"
#include "services/NotificationManager.h"
#include "shell/AppScenes.h"

namespace app {

void StartGame(platform::Host& host, const std::string& dataDir, platform::AutomationDriver* driver) {
  if (driver) {
    sdk::InstallHeadlessDeviceServices();
    driver->Register("ads", &sdk::LocalAdNetwork::Automation);
    // A reward break or a house card covers the whole scene and takes every press.
    driver->AddCover([]() -> std::string {
      const sdk::LocalAdNetwork& ads = sdk::LocalAdNetwork::Instance();
      if (!ads.IsShowing()) return {};
      return ads.ShowingFormat() == sdk::AdFormat::Rewarded ? sdk::AdView::REWARDED_NODE
                                                            : sdk::AdView::INTERSTITIAL_NODE;
    });
  } else {
    sdk::InstallDesktopDeviceServices();
  }
  AnalyticsManager::SetOutputFile(
      (std::filesystem::path(dataDir) / AnalyticsManager::FILE_NAME).string());
  AnalyticsManager::Start();
  AudioManager::Instance().Start(host.audio());
  NotificationManager::Instance().Start();
  // The player hears once when progress stops reaching the disk, and once when it does again.
  engine::Prefs().SetDurabilityListener([](bool durable) {
    CommonUtils::ShowSysMessage(durable ? PROGRESS_SAVED_AGAIN_TEXT : PROGRESS_NOT_SAVED_TEXT);
  });

  RegisterAppScenes();
  StartApp();
}

void StopGame() { AnalyticsManager::OnApplicationQuit(); }

}  // namespace app
