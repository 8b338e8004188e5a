#include <gtest/gtest.h>

#include "FreshProcess.h"
#include "ballsort/DataBallUtils.h"
#include "ballsort/GameBallSortController.h"
#include "ballsort/UtilsBall.h"
#include "drop2048/Drop2048Utils.h"
#include "engine/EventLog.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "meta/DailyTaskUtils.h"
#include "meta/UserData.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "services/NotificationManager.h"
#include "services/PlayServiceRank.h"
#include "shell/GlobalManager.h"
#include "shell/LayoutUtils.h"
#include "shell/SceneController.h"
#include "shoot2048/Shoot2048Utils.h"

namespace test {

void ReloadHolders() {
  UserData::ResetForTests();
  DataBallUtils::ResetForTests();
  DailyTaskUtils::ResetForTests();
}

engine::VirtualClock* ResetGameProcess(engine::MemoryStore& store, double startUnix) {
  engine::E().Reset();
  auto clock = std::make_unique<engine::VirtualClock>(startUnix);
  engine::VirtualClock* raw = clock.get();
  engine::E().SetClock(std::move(clock));
  store.DeleteAll();
  engine::SetPrefs(&store);
  engine::LoadAppSettings("");
  // Tests write no analytics file of their own; the events still reach the event log.
  engine::AppSettings().Override(AnalyticsManager::SETTING_ENABLED, false, "test");
  engine::SetLogToStderr(false);

  ReloadHolders();
  AudioManager::ResetForTests();
  PlayServiceRank::ResetForTests();
  NotificationManager::ResetForTests();
  AnalyticsManager::ResetForTests();
  UtilsBall::playingLevel = 0;
  GameBallSortController::sortMark = false;
  Shoot2048Utils::restoreGame = false;
  Drop2048Utils::restoreGame = false;
  SceneController::ResetForTests();
  GlobalManager::ResetForTests();
  LayoutUtils::ResetCacheForTests();
  sdk::LocalAdNetwork::Instance().ResetForTests();
  engine::EventLog::Clear();
  return raw;
}

void EndGameProcess() {
  engine::E().Reset();
  engine::SetPrefs(nullptr);
  engine::SetLogToStderr(true);
}

bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
  const int limit = static_cast<int>(std::lround(maxSeconds / kFrame));
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    engine::E().Tick(kFrame);
  }
  return done();
}

}  // namespace test
