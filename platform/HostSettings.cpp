#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/backend/SdlResources.h"
#include "platform/Host.h"

namespace platform {
namespace {

constexpr size_t kBytesPerMiB = size_t{1} << 20;

// A budget in MiB from the settings, or `fallback` bytes when it is not set or not usable.
size_t BudgetSetting(const char* key, size_t fallback) {
  try {
    const engine::Settings& settings = engine::AppSettings();
    if (!settings.Has(key)) return fallback;
    const int mib = settings.GetInt(key);
    if (mib >= 0) return static_cast<size_t>(mib) * kBytesPerMiB;
    engine::Log(engine::LogLevel::Warning, "Settings: %s must not be negative (%d); using %zu MiB", key, mib,
                fallback / kBytesPerMiB);
  } catch (const engine::SettingsError& e) {
    engine::Log(engine::LogLevel::Warning, "Settings: %s", e.what());
  }
  return fallback;
}

}  // namespace

std::string FontPathSetting() {
  constexpr const char* kFontPathKey = "font.path";
  try {
    const engine::Settings& settings = engine::AppSettings();
    return settings.Has(kFontPathKey) ? settings.GetString(kFontPathKey) : std::string();
  } catch (const engine::SettingsError&) {
    return {};  // already reported by the settings; the system fonts will do
  }
}

RenderCacheBudgets RenderCacheSettings() {
  using Config = engine::backend::SdlResourcesConfig;
  RenderCacheBudgets b;
  b.spriteBytes = BudgetSetting("render.spriteCacheMiB", Config::kDefaultSpriteBudgetBytes);
  b.bakeBytes = BudgetSetting("render.bakeCacheMiB", Config::kDefaultBakeBudgetBytes);
  b.textBytes = BudgetSetting("render.textCacheMiB", Config::kDefaultTextBudgetBytes);
  return b;
}

}  // namespace platform
