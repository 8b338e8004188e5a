/*
 * Collects entries by channel in one process-wide JSON object, which Record appends to and Drain
 * hands over and empties.
 */
#include "engine/EventLog.h"

namespace engine {
namespace {
nlohmann::json& Pending() {
  static nlohmann::json pending = nlohmann::json::object();
  return pending;
}
}  // namespace

void EventLog::Record(const std::string& channel, nlohmann::json entry) {
  auto& pending = Pending();
  auto& list = pending[channel];
  if (!list.is_array()) list = nlohmann::json::array();
  list.push_back(std::move(entry));
}

nlohmann::json EventLog::Drain() {
  nlohmann::json out = nlohmann::json::object();
  // Seeded first so that quiet channels still appear; recorded lists then replace these empty
  // arrays.
  for (const char* channel : kChannels) out[channel] = nlohmann::json::array();
  for (auto& [channel, list] : Pending().items()) out[channel] = std::move(list);
  Pending() = nlohmann::json::object();
  return out;
}

void EventLog::Clear() { Pending() = nlohmann::json::object(); }

}  // namespace engine
