#pragma once
// What the app did that a player would see or hear but a test cannot: sounds played, toasts,
// vibrations, analytics events, scheduled notifications, ads shown, links opened. Services
// record here; the automation `log` command drains it. Recording is cheap and always on, so
// the desktop and headless builds behave the same.
#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class EventLog {
 public:
  // The channels the automation contract reports, in its order.
  static constexpr const char* kChannels[] = {"sounds", "toasts", "vibrations", "analytics",
                                              "notifications", "ads", "opened"};

  static void Record(const std::string& channel, nlohmann::json entry);
  // Everything since the last Drain, one array per channel (empty arrays included).
  static nlohmann::json Drain();
  static void Clear();
};

}  // namespace engine
