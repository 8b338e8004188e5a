// zandrel in the browser: the page passes its address's options (?headless&seed=1&clock=...)
// as the command line; the program starts the game on the page's canvas and returns, and the
// page's animation frames run it from then on.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameStartup.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/TextResources.h"
#include "engine/Time.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/sdk/DeviceBridge.h"
#include "platform/web/WebDeviceBridge.h"
#include "platform/web/WebHost.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebStore.h"

namespace {

// Where the site's packed files appear in the program's file system.
constexpr const char* kWebAssetsRoot = "/assets";
// Logs and the analytics file live in memory for the page's lifetime; the player's progress
// is in the store, which the browser keeps.
constexpr const char* kWebDataDir = "/data";
// An automated page without a seed is still repeatable, as headless runs are.
constexpr uint64_t kAutomatedDefaultSeed = 1;

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::AppOptions options;
  if (auto error = app::ParseAppOptions(args, options)) {
    std::fprintf(stderr, "zandrel: %s\n", error->c_str());
    return 2;
  }
  engine::SetAssetsRoot(kWebAssetsRoot);
  std::filesystem::create_directories(kWebDataDir);
  engine::LoadAppSettings((std::filesystem::path(kWebDataDir) / engine::kSettingsFileName).string());

  // Everything below lives as long as the page: main returns, the page keeps running.
  static std::unique_ptr<platform::WebStore> store = platform::WebStore::Open();
  engine::SetPrefs(&store->store());

  platform::WebOptions wo;
  platform::PageCanvasSize(wo.cssWidth, wo.cssHeight);
  wo.automated = options.headless;
  wo.clockStart = options.clockUnixSeconds ? *options.clockUnixSeconds : engine::SystemClock().NowUnixSeconds();
  static std::unique_ptr<platform::WebHost> host = platform::WebHost::Create(wo);
  if (!host) return 1;
  const uint64_t clockSeed =
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine::E().random().Seed(options.seed.value_or(wo.automated ? kAutomatedDefaultSeed : clockSeed));

  static platform::AutomationDriver driver(*host);
  app::StartGame(*host, kWebDataDir, &driver);
  // A player's page opens links in a tab and shares through the browser; an automated one
  // keeps the headless stand-ins, as a headless run does.
  static platform::WebDeviceBridge bridge;
  if (!wo.automated) sdk::SetDeviceBridge(&bridge);
  platform::RunWebPage(*host, driver, *store);
  return 0;
}
