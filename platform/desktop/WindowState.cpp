/*
 * Reads the existing settings, changes only the window entries and writes the whole document back
 * by way of a temporary file, so unrelated keys keep their values.
 */
#include "platform/desktop/WindowState.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace platform {

bool SaveWindowState(const std::string& settingsFile, const RememberedWindow& state) {
  namespace fs = std::filesystem;
  using nlohmann::json;
  json root = json::object();
  std::error_code ec;
  if (fs::exists(settingsFile, ec)) {
    std::ifstream in(settingsFile);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed or empty text gives a discarded value, which then fails the
    // is_object test.
    root = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (!in || !root.is_object()) {
      engine::Log(engine::LogLevel::Warning, "Window: %s is not a JSON object; the window's size is not remembered",
                  settingsFile.c_str());
      return false;
    }
  }
  // The dotted spelling of the same keys would be read after these and win: drop it.
  for (const char* dotted : {"window.remembered", "window.fullscreen"}) root.erase(dotted);
  // operator[] adds a null entry when the key is missing. Null or any other non-object is replaced
  // below, while an existing object keeps its other keys.
  json& window = root["window"];
  if (!window.is_object()) window = json::object();
  window["remembered"] = {{"x", state.windowed.x}, {"y", state.windowed.y},
                          {"width", state.windowed.w}, {"height", state.windowed.h}};
  window["fullscreen"] = state.fullscreen;

  // The temporary file sits in the target's own folder, which keeps the rename within one
  // directory. The inner scope closes the stream before that rename.
  const std::string temp = settingsFile + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << root.dump(2) << '\n';
    if (!out) {
      engine::Log(engine::LogLevel::Warning, "Window: cannot write %s", temp.c_str());
      return false;
    }
  }
  fs::rename(temp, settingsFile, ec);
  if (ec) {
    engine::Log(engine::LogLevel::Warning, "Window: cannot replace %s: %s", settingsFile.c_str(), ec.message().c_str());
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace platform
