#include "services/AnalyticsManager.h"

#include <time.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/EventLog.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/store/DataDir.h"
#include "profile/GameConfig.h"

namespace {

struct State {
  std::string outputFile;  // empty: the default
  bool started = false;
  bool quitReported = false;
  // The file that could not be written, so that the failure is logged once, not per event.
  std::string failedFile;
};

State& S() {
  static State state;
  return state;
}

bool FileEnabled() {
  const engine::Settings& settings = engine::AppSettings();
  return !settings.Has(AnalyticsManager::SETTING_ENABLED) || settings.GetBool(AnalyticsManager::SETTING_ENABLED);
}

// ISO 8601 in UTC with milliseconds: 2024-01-01T00:00:00.000Z.
std::string IsoTime(double unixSeconds) {
  const double whole = std::floor(unixSeconds);
  const time_t seconds = static_cast<time_t>(whole);
  const int millis = std::min(999, static_cast<int>(std::lround((unixSeconds - whole) * 1000.0)));
  struct tm utc {};
  gmtime_r(&seconds, &utc);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  return buf;
}

void Append(const std::string& file, const std::string& line) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path parent = fs::path(file).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  std::ofstream out(file, std::ios::app | std::ios::binary);
  out << line << '\n';
  out.close();
  State& s = S();
  if (!out) {
    if (s.failedFile != file) {
      engine::Log(engine::LogLevel::Warning, "AnalyticsManager: cannot append to %s; events are not kept",
                  file.c_str());
      s.failedFile = file;
    }
  } else if (s.failedFile == file) {
    s.failedFile.clear();
  }
}

}  // namespace

void AnalyticsManager::SetOutputFile(std::string path) { S().outputFile = std::move(path); }

std::string AnalyticsManager::OutputFile() {
  const State& s = S();
  if (!s.outputFile.empty()) return s.outputFile;
  return (std::filesystem::path(platform::DefaultDataDir()) / FILE_NAME).string();
}

void AnalyticsManager::Start() {
  State& s = S();
  if (s.started) return;
  s.started = true;
  // The app's pause and resume reach the back-end from the engine's app events.
  engine::EventHub& events = engine::E().events();
  events.Subscribe(nullptr, engine::AppEvent::Pause, [] { OnApplicationPause(true); });
  events.Subscribe(nullptr, engine::AppEvent::Resume, [] { OnApplicationPause(false); });
  // The app key is a credential of the analytics account: the start notes that one is set, never
  // the key itself, since the event file and the automation log are readable by anyone.
  Report(EVENT_START, {{"appKeySet", !GameConfig::AnalyticsAppKeyAndroid().empty()},
                       {"channel", GameConfig::AnalyticsChannel()}});
}

bool AnalyticsManager::started() { return S().started; }

void AnalyticsManager::Report(const char* event, const nlohmann::json& fields) {
  if (!S().started && std::string_view(event) != EVENT_START) Start();
  const double now = engine::E().clock().NowUnixSeconds();
  nlohmann::json entry = {{"time", IsoTime(now)}, {"unix", now}, {"event", event}};
  for (const auto& [key, value] : fields.items()) entry[key] = value;
  if (FileEnabled()) Append(OutputFile(), entry.dump());
  engine::EventLog::Record(EVENT_LOG_CHANNEL, std::move(entry));
}

void AnalyticsManager::LevelStart(std::string_view name) { Report(EVENT_LEVEL_START, {{"level", name}}); }
void AnalyticsManager::LevelDone(std::string_view name) { Report(EVENT_LEVEL_DONE, {{"level", name}}); }
void AnalyticsManager::LevelFailed(std::string_view name) { Report(EVENT_LEVEL_FAILED, {{"level", name}}); }
void AnalyticsManager::LevelStart(int level) { LevelStart(std::to_string(level)); }
void AnalyticsManager::LevelDone(int level) { LevelDone(std::to_string(level)); }
void AnalyticsManager::LevelFailed(int level) { LevelFailed(std::to_string(level)); }

void AnalyticsManager::OnApplicationPause(bool paused) {
  Report(paused ? EVENT_PAUSE : EVENT_RESUME, nlohmann::json::object());
}

void AnalyticsManager::OnApplicationQuit() {
  // A process ends once, whichever way of leaving told us first.
  if (std::exchange(S().quitReported, true)) return;
  Report(EVENT_QUIT, nlohmann::json::object());
}

void AnalyticsManager::ResetForTests() { S() = State{}; }
