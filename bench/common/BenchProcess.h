#pragma once
// The start of an in-process scene benchmark: the engine reset, `store` as the player data,
// the shipped settings with analytics off (nothing written per frame), the shared player data
// and layout caches unloaded, warnings and errors only in the log. The benchmark then resets
// its own game's holder, seeds the store and makes its host.
#include "engine/Engine.h"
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

}  // namespace bench
