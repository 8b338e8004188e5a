#include "engine/Settings.h"
#include "platform/Host.h"

namespace platform {

std::string FontPathSetting() {
  constexpr const char* kFontPathKey = "font.path";
  try {
    const engine::Settings& settings = engine::AppSettings();
    return settings.Has(kFontPathKey) ? settings.GetString(kFontPathKey) : std::string();
  } catch (const engine::SettingsError&) {
    return {};  // already reported by the settings; the system fonts will do
  }
}

}  // namespace platform
