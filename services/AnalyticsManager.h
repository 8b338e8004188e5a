#pragma once
// Analytics of level starts and ends, and of the app being paused, resumed and closed.
//
// The desktop build's analytics back-end is a local file: one JSON object per line, appended
// to <data dir>/analytics.jsonl, each with its time stamp. Nothing leaves the machine. The
// setting "analytics.enabled" turns the file off. Every event is also recorded on the event
// log's "analytics" channel, so the automation sees what was reported.
//
// Line format:
//   {"time":"2024-01-01T00:00:00.000Z","unix":1704067200.0,"event":"level_start","level":"12"}
// Events: "start" (with "appKey" and "channel", once per process), "level_start",
// "level_done", "level_failed" (with "level"), "pause", "resume", "quit".
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

class AnalyticsManager {
 public:
  static constexpr const char* FILE_NAME = "analytics.jsonl";
  static constexpr const char* SETTING_ENABLED = "analytics.enabled";
  static constexpr const char* EVENT_LOG_CHANNEL = "analytics";

  static constexpr const char* EVENT_START = "start";
  static constexpr const char* EVENT_LEVEL_START = "level_start";
  static constexpr const char* EVENT_LEVEL_DONE = "level_done";
  static constexpr const char* EVENT_LEVEL_FAILED = "level_failed";
  static constexpr const char* EVENT_PAUSE = "pause";
  static constexpr const char* EVENT_RESUME = "resume";
  static constexpr const char* EVENT_QUIT = "quit";

  // The names the endless games report their rounds under (Ball Sort reports level numbers).
  static constexpr const char* LEVEL_DROP_2048 = "GameDrop";
  static constexpr const char* LEVEL_SHOOT_2048 = "GameShoot";
  static constexpr const char* LEVEL_1010 = "Game1010";

  // Where the events go. Until the app sets it: FILE_NAME in the default data folder.
  static void SetOutputFile(std::string path);
  static std::string OutputFile();

  // Starts the back-end with the app key and channel of the settings and listens to the
  // engine's pause and resume events; once per process (an event reported earlier starts it
  // first).
  static void Start();
  static bool started();

  static void LevelStart(std::string_view name);
  static void LevelDone(std::string_view name);
  static void LevelFailed(std::string_view name);
  // The level number, reported as its decimal text.
  static void LevelStart(int level);
  static void LevelDone(int level);
  static void LevelFailed(int level);

  // The app was paused (true) or resumed (false). Started, the service hears these from the
  // engine's app events by itself.
  static void OnApplicationPause(bool paused);
  // The process is about to end (the app calls this on its way out). Reported once.
  static void OnApplicationQuit();

  // Not started again, output back to the default.
  static void ResetForTests();

 private:
  static void Report(const char* event, const nlohmann::json& fields);
};
