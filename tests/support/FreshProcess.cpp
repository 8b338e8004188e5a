/*
 * Puts in-process tests into a known starting state and gives them the means to act on it. A reset
 * installs a new virtual clock and the caller's emptied store, then unloads the static holders and
 * registers the games and routes again. Taps turn a node into a screen point and go through the
 * input router, and time passes only in the ticks run here. The event log is drained whole and
 * sorted by channel, so reading one channel loses nothing from the others.
 */
#include <gtest/gtest.h>

#include "FreshProcess.h"
#include "app/AppScenes.h"
#include "ballsort/DataBallUtils.h"
#include "ballsort/GameBallSortController.h"
#include "ballsort/UtilsBall.h"
#include "block1010/Data1010Utils.h"
#include "drop2048/DataDrop2048Utils.h"
#include "shoot2048/DataShootUtils.h"
#include "engine/EventLog.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "profile/DailyTaskUtils.h"
#include "profile/UserData.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "services/NotificationManager.h"
#include "services/PlayServiceRank.h"
#include "shell/AppScenes.h"
#include "shell/GameRegistry.h"
#include "shell/GlobalManager.h"
#include "shell/SceneController.h"
#include "ui/LayoutUtils.h"

namespace test {

void ReloadHolders() {
  UserData::ResetForTests();
  DataBallUtils::ResetForTests();
  DailyTaskUtils::ResetForTests();
  Data1010Utils::ResetForTests();
  DataDrop2048Utils::ResetForTests();
  DataShootUtils::ResetForTests();
}

engine::VirtualClock* ResetGameProcess(engine::MemoryStore& store, double startUnix) {
  engine::E().Reset();
  auto clock = std::make_unique<engine::VirtualClock>(startUnix);
  // Borrowed: the engine takes ownership on the next line, and the test moves time through this
  // pointer.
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
  GameBallSortController::sortMark = false;
  SceneController::ResetForTests();
  // The games register as the program registers them, their leaderboards with them.
  GameRegistry::ClearForTests();
  RegisterGames();
  InstallShellRoutes();
  GlobalManager::ResetForTests();
  LayoutUtils::ResetCacheForTests();
  sdk::LocalAdNetwork::Instance().ResetForTests();
  // Cleared last, so that nothing logged by the steps above counts as an event of the test.
  engine::EventLog::Clear();
  return raw;
}

void EndGameProcess() {
  engine::E().Reset();
  // The fixture's store is destroyed after TearDown, so the global pointer has to be dropped here
  // or it would dangle.
  engine::SetPrefs(nullptr);
  engine::SetLogToStderr(true);
}

void PressAt(engine::Vec2 world) {
  const engine::Vec2 screen = engine::E().canvas().DesignToScreen(world);
  engine::E().input().PointerDown(screen);
  Frames(1);
  engine::E().input().PointerUp(screen);
  Frames(1);
}

void Tap(engine::Node* node) {
  // A failed ASSERT leaves only this function: nothing is pressed, but the calling test runs on.
  ASSERT_NE(node, nullptr);
  ASSERT_TRUE(node->ActiveInHierarchy()) << node->name() << " is not active";
  PressAt(node->WorldRect().center);
}

void TapNode(const std::string& name) {
  engine::Node* node = engine::E().FindTopmost(name);
  ASSERT_NE(node, nullptr) << "no node named " << name;
  Tap(node);
}

std::vector<nlohmann::json> GameProcessTest::Events(const std::string& channel) {
  const nlohmann::json log = engine::EventLog::Drain();
  for (auto it = log.begin(); it != log.end(); ++it)
    for (const auto& e : it.value()) pending_[it.key()].push_back(e);
  // A channel without entries yields an empty list, since the lookup creates it.
  std::vector<nlohmann::json> out = std::move(pending_[channel]);
  pending_.erase(channel);
  return out;
}

bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
  // 10 seconds make 600 frames. The condition is checked before each tick and once after the last,
  // so one that already holds costs no frame.
  const int limit = static_cast<int>(std::lround(maxSeconds / kFrame));
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    engine::E().Tick(kFrame);
  }
  return done();
}

}  // namespace test
