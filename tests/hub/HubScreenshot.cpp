// Renders the hub of a player some way into the games, headless, to a PNG:
//   hub_screenshot OUT.png [WIDTHxHEIGHT] [daily|vote|bonus|toast|off]
// The optional last word opens a dialog (or starts a coin payout, or shows a toast) first, so
// every look of the hub can be checked by eye ("off" switches sound and vibration off).
#include <cstdio>
#include <string>

#include "app/AppScenes.h"
#include "ballsort/DataBallUtils.h"
#include "block1010/Data1010Utils.h"
#include "dialogs/DialogCoinBonus.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Settings.h"
#include "hub/GameIndex.h"
#include "hub/GameIndexScene.h"
#include "platform/headless/HeadlessHost.h"
#include "profile/DailyTaskUtils.h"
#include "profile/UserData.h"
#include "shell/AppScenes.h"
#include "shell/SceneController.h"
#include "shoot2048/ShootBestScore.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kCoins = 1250;
constexpr int kMaxCompleteLevel = 36;
constexpr int kBest1010 = 4820;
constexpr int kBestShoot = 18432;
constexpr int kLevelsToday = 10;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: hub_screenshot OUT.png [WIDTHxHEIGHT] [daily|vote|bonus|toast|off]\n");
    return 2;
  }
  platform::HeadlessOptions options;
  if (argc >= 3 && !platform::ParseSize(argv[2], options.width, options.height)) {
    std::fprintf(stderr, "hub_screenshot: bad size %s\n", argv[2]);
    return 2;
  }
  const std::string extra = argc >= 4 ? argv[3] : "";

  engine::LoadAppSettings("");
  engine::MemoryStore store;
  engine::SetPrefs(&store);
  auto host = platform::HeadlessHost::Create(options);
  if (!host) return 1;

  // A player some way into every game, on a day already begun.
  store.SetInt(UserData::KEY_COIN, kCoins);
  store.SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, kMaxCompleteLevel);
  store.SetInt(Data1010Utils::KEY_1010_BEST, kBest1010);
  store.SetInt(ShootBestScore::Key(), kBestShoot);
  store.SetString(UserData::KEY_LOGIN_DAYS, std::to_string(UserData::TodayDayNumber()));
  store.SetInt(DailyTaskUtils::KEY_DAILY_SORT_COMPLETE, kLevelsToday);

  RegisterAppScenes();
  engine::E().scenes().Register(SceneController::INDEX_SCENE, &BuildGameIndexScene);
  engine::E().scenes().LoadScene(SceneController::INDEX_SCENE);
  host->Step(kFramesPerSecond);

  GameIndex* hub = engine::E().scenes().ActiveScene()->controllerAs<GameIndex>();
  if (extra == "daily") {
    hub->OnClickDailyTask();
    host->Step(kFramesPerSecond / 2);
  } else if (extra == "vote") {
    hub->OnClickRate();
    host->Step(kFramesPerSecond / 2);
  } else if (extra == "bonus") {
    DialogCoinBonus::Create(hub->views().dialogLayer)->ShowBonus(hub, 100, false);
    host->Step(kFramesPerSecond);
  } else if (extra == "off") {
    hub->OnClickSound();
    hub->OnClickVibrate();
    host->Step(1);
  } else if (extra == "toast") {
    hub->ShowMessage(GameIndex::ADS_NOT_READY);
    host->Step(kFramesPerSecond / 2);
  }
  if (!host->Screenshot(argv[1])) return 1;
  engine::SetPrefs(nullptr);
  return 0;
}
