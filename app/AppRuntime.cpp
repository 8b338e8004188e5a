#include "app/AppRuntime.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/TextResources.h"
#include "engine/Time.h"
#include "platform/ScreenSize.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/store/DataDir.h"
#include "platform/store/SqliteStore.h"
#include "app/AssetsLocation.h"
#include "app/DataDirLock.h"
#include "app/GameStartup.h"
#include "shell/LoadingScene.h"

namespace app {
namespace {

// The exit code of a program that could not start (its reason is on standard error).
constexpr int kStartupFailed = 1;
// A headless run without --seed is still repeatable.
constexpr uint64_t kHeadlessDefaultSeed = 1;

int StartupError(const std::string& message) {
  std::fprintf(stderr, "zandrel: %s\n", message.c_str());
  return kStartupFailed;
}

bool PrepareDataDir(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    StartupError("cannot use the data folder " + dir + ": " + ec.message());
    return false;
  }
  return true;
}

uint64_t SeedFromClock() {
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// The player's store for one run, the engine's preferences while it is open.
class PrefsStore {
 public:
  explicit PrefsStore(const std::string& dataDir)
      : store_(platform::SqliteStore::Open((std::filesystem::path(dataDir) / platform::kStoreFileName).string())) {
    engine::SetPrefs(store_.get());
  }
  ~PrefsStore() { engine::SetPrefs(nullptr); }
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

 private:
  std::unique_ptr<platform::SqliteStore> store_;
};

int RunHeadless(const AppOptions& options, const std::string& dataDir) {
  platform::HeadlessOptions ho;
  const auto& settings = engine::AppSettings();
  ho.width = options.width > 0 ? options.width : settings.GetInt(platform::kSettingHeadlessWidth);
  ho.height = options.height > 0 ? options.height : settings.GetInt(platform::kSettingHeadlessHeight);
  ho.drawEveryFrame = options.drawEveryFrame;
  ho.firstTexts = LoadingScene::Texts();
  // The virtual clock starts at the real time unless the script fixes it, then moves only
  // with the frames.
  ho.clockStart = options.clockUnixSeconds
                      ? *options.clockUnixSeconds
                      : engine::SystemClock().NowUnixSeconds();
  // The host first: it needs nothing from the store, and the screen surface's pages are made
  // resident on a thread of its own while the store opens (and writes its file) here.
  std::optional<PrefsStore> store;  // declared first: it closes after the host
  auto host = platform::HeadlessHost::Create(ho);
  if (!host) return 1;
  store.emplace(dataDir);
  engine::E().random().Seed(options.seed.value_or(kHeadlessDefaultSeed));

  platform::AutomationDriver driver(*host);
  StartGame(*host, dataDir, &driver);

  std::ifstream script;
  std::istream* in = &std::cin;
  if (!options.scriptFile.empty()) {
    script.open(options.scriptFile);
    if (!script) {
      std::fprintf(stderr, "zandrel: cannot read the script %s\n", options.scriptFile.c_str());
      return 2;
    }
    in = &script;
  }
  const int code = driver.Run(*in, std::cout);
  StopGame();
  return code;
}

int RunDesktop(const AppOptions& options, const std::string& dataDir) {
  platform::DesktopOptions dopt = platform::DesktopOptionsFromSettings();
  dopt.stateFile = (std::filesystem::path(dataDir) / engine::kSettingsFileName).string();
  if (options.width > 0) {
    // Asked for on the command line: that size, not the last run's.
    dopt.width = options.width;
    dopt.height = options.height;
    dopt.remembered.reset();
  }
  const PrefsStore store(dataDir);
  std::string error;
  auto host = platform::DesktopHost::Create(dopt, &error);
  if (!host) return StartupError(error);
  engine::E().SetClock(std::make_unique<engine::SystemClock>());
  engine::E().random().Seed(options.seed.value_or(SeedFromClock()));
  StartGame(*host, dataDir, nullptr);

  platform::DesktopHost* h = host.get();
  // The game asks to quit (the double back press); the window's own close does the same.
  engine::E().events().Subscribe(nullptr, engine::AppEvent::QuitRequest, [h] { h->RequestQuit(); });
  int frames = 0;
  const int quitAfter = options.quitAfterFrames;
  const int code = host->Run([&] {
    if (quitAfter > 0 && ++frames >= quitAfter) h->RequestQuit();
  });
  StopGame();
  return code;
}

}  // namespace

int RunApp(const AppOptions& options, const std::string& programPath) {
  const std::string assets = FindAssetsDir(options.assetsDir, programPath);
  if (auto problem = CheckAssetsDir(assets)) return StartupError(*problem);
  engine::SetAssetsRoot(assets);
  engine::Log(engine::LogLevel::Info, "Assets: %s", assets.c_str());

  const std::string dataDir = options.dataDir.empty() ? platform::DefaultDataDir() : options.dataDir;
  if (!PrepareDataDir(dataDir)) return kStartupFailed;
  DataDirLock lock;
  if (std::string error; !lock.Acquire(dataDir, error)) return StartupError(error);

  // Problems in the user's settings file are reported (to stderr) and skipped: the shipped
  // values stay, so the game still starts. Broken shipped settings stop it with their reason.
  std::vector<engine::SettingBound> bounds = platform::ScreenSizeSettingBounds();
  for (engine::SettingBound& b : platform::DesktopSettingBounds()) bounds.push_back(std::move(b));
  try {
    engine::LoadAppSettings((std::filesystem::path(dataDir) / engine::kSettingsFileName).string(), bounds);
  } catch (const engine::SettingsError& e) {
    return StartupError(e.what());
  }

  return options.headless ? RunHeadless(options, dataDir) : RunDesktop(options, dataDir);
}

}  // namespace app
