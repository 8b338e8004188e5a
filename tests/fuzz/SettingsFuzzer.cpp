// A user's settings.json over the shipped settings. Whatever the text, applying it must not
// throw, and afterwards every setting must still read with the getter of its shipped type and
// lie inside its bound: a bad value is skipped, never kept.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/TextResources.h"
#include "platform/ScreenSize.h"

namespace {

const engine::Settings& Shipped() {
  static const engine::Settings* shipped = [] {
    engine::SetLogToStderr(false);
    auto* s = new engine::Settings;
    s->LoadDefaults((std::filesystem::path(engine::AssetsRoot()) / engine::kSettingsFileName).string());
    for (const engine::SettingBound& b : platform::ScreenSizeSettingBounds()) s->Bound(b);
    return s;
  }();
  return *shipped;
}

// Reads `key` as its shipped value's type; any SettingsError here is a kept bad value.
void ReadAsShipped(const engine::Settings& shipped, const engine::Settings& s, const std::string& key) {
  const nlohmann::json& kind = shipped.GetJson(key);
  if (kind.is_number_integer()) {
    const int v = s.GetInt(key);
    for (const engine::SettingBound& b : platform::ScreenSizeSettingBounds())
      if (b.key == key && (v < b.min || v > b.max)) std::abort();
  } else if (kind.is_number()) {
    s.GetFloat(key);
  } else if (kind.is_string()) {
    s.GetString(key);
  } else if (kind.is_boolean()) {
    s.GetBool(key);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::Settings& shipped = Shipped();
  engine::Settings s = shipped;
  const std::vector<std::string> problems =
      s.ApplyUserText(std::string_view(reinterpret_cast<const char*>(data), size), "settings.json");
  try {
    for (const std::string& key : shipped.Keys()) ReadAsShipped(shipped, s, key);
  } catch (const engine::SettingsError&) {
    std::abort();
  }
  if (s.Keys() != shipped.Keys()) std::abort();  // the user file adds no settings
  return 0;
}
