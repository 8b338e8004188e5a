#pragma once
// The start of an in-process scene benchmark: the engine reset, `store` as the player data,
// the shipped settings with analytics off (nothing written per frame), the shared player data
// and layout caches unloaded, warnings and errors only in the log. The benchmark then resets
// its own game's holder, seeds the store and makes its host.
#include <memory>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Settings.h"
#include "profile/UserData.h"
#include "services/AnalyticsManager.h"
#include "ui/LayoutUtils.h"

namespace bench {

inline void ResetBenchProcess(engine::MemoryStore& store) {
  engine::SetLogMinLevel(engine::LogLevel::Warning);
  engine::E().Reset();
  engine::SetPrefs(&store);
  engine::LoadAppSettings("");
  engine::AppSettings().Override(AnalyticsManager::SETTING_ENABLED, false, "bench");
  UserData::ResetForTests();
  LayoutUtils::ResetCacheForTests();
}

// The end of such a benchmark: its host gone first, then the engine reset and the store let go.
template <class Host>
inline void CloseBenchProcess(std::unique_ptr<Host>& host) {
  host.reset();
  engine::E().Reset();
  engine::SetPrefs(nullptr);
}

// The active scene's controller as a T; null while no scene (or another) is active.
template <class T>
T* ActiveController() {
  engine::Scene* s = engine::E().scenes().ActiveScene();
  return s ? s->controllerAs<T>() : nullptr;
}

}  // namespace bench
