/*
 * Keeps the pending notifications as one JSON string in the key-value store and shows those that
 * fall due while the app runs. The list is not cached: scheduling, listing and delivery each start
 * from Load, and a change rewrites the whole list through Save. Channels live only in the center's
 * memory, so they have to be registered again in each process. A timer on the engine scheduler
 * calls DeliverDue, which hands the due entries to the display, or to the log when none was given.
 */
#include "platform/sdk/NotificationCenter.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/sdk/Process.h"

namespace sdk {
namespace {

NotificationCenter* installed = nullptr;

// Stands in for an id that was not registered, so the notification is still shown, with an empty
// channel name.
const NotificationChannel& UnknownChannel() {
  static const NotificationChannel channel{"", "", "", NotificationImportance::Default};
  return channel;
}

// A missing key read with at() throws, and one such entry costs the whole schedule in Load; only
// the icons may be absent, and then read as empty.
LocalNotification FromJson(const nlohmann::json& j) {
  LocalNotification n;
  n.id = j.at("id").get<int>();
  n.channelId = j.at("channel").get<std::string>();
  n.title = j.at("title").get<std::string>();
  n.text = j.at("text").get<std::string>();
  n.smallIcon = j.value("smallIcon", std::string());
  n.largeIcon = j.value("largeIcon", std::string());
  n.fireAtUnixSeconds = j.at("due").get<double>();
  return n;
}

}  // namespace

nlohmann::json NotificationToJson(const LocalNotification& n) {
  return {{"id", n.id},          {"channel", n.channelId}, {"title", n.title},
          {"text", n.text},      {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon},
          {"due", n.fireAtUnixSeconds}};
}

void LogNotificationDisplay::Show(const LocalNotification& n, const NotificationChannel& channel) {
  engine::Log(engine::LogLevel::Info, "notification [%s]: %s | %s", channel.name.c_str(), n.title.c_str(),
              n.text.c_str());
}

void DesktopNotificationDisplay::Show(const LocalNotification& n, const NotificationChannel& channel) {
  // Looked up for each notification, so a tool installed while the app runs is picked up.
  const std::string tool = FindProgram(kTool);
  if (tool.empty()) {
    if (!reportedNoTool_)
      engine::Log(engine::LogLevel::Info, "no %s on this system: notifications go to the log", kTool);
    reportedNoTool_ = true;
    fallback_.Show(n, channel);
    return;
  }
  std::vector<std::string> argv = {tool, std::string("--app-name=") + kAppName};
  // The small icon serves only when no large one is named; an icon that resolves to no file is
  // left out and the text still goes out.
  const std::string& iconName = n.largeIcon.empty() ? n.smallIcon : n.largeIcon;
  const std::string icon = iconName.empty() ? std::string() : engine::ResolveSpriteFile(kIconFolder + iconName);
  if (!icon.empty()) argv.push_back("--icon=" + icon);
  // Everything after "--" is text, even if it starts with a dash.
  argv.emplace_back("--");
  argv.push_back(n.title);
  argv.push_back(n.text);
  if (!SpawnDetached(argv)) fallback_.Show(n, channel);
}

LocalNotificationCenter::LocalNotificationCenter(NotificationDisplay* display) : display_(display) {}

void LocalNotificationCenter::RegisterChannel(const NotificationChannel& channel) {
  // Replacing in place keeps the ids unique, so ChannelOf can stop at its first match.
  for (NotificationChannel& c : channels_) {
    if (c.id == channel.id) {
      c = channel;
      return;
    }
  }
  channels_.push_back(channel);
}

const NotificationChannel& LocalNotificationCenter::ChannelOf(const std::string& id) const {
  for (const NotificationChannel& c : channels_)
    if (c.id == id) return c;
  return UnknownChannel();
}

std::vector<LocalNotification> LocalNotificationCenter::Load() const {
  const std::optional<std::string> text = engine::Prefs().TryGetString(KEY_SCHEDULE);
  if (!text || text->empty()) return {};
  std::vector<LocalNotification> list;
  try {
    const nlohmann::json j = nlohmann::json::parse(*text);
    for (const nlohmann::json& item : j.at("pending")) list.push_back(FromJson(item));
  } catch (const nlohmann::json::exception& e) {
    // A damaged schedule is dropped: the next start schedules the reminders afresh.
    engine::Log(engine::LogLevel::Warning, "%s: unreadable schedule dropped (%s)", KEY_SCHEDULE, e.what());
    return {};
  }
  // Equal times keep their stored order, which is the order they were scheduled in.
  std::stable_sort(list.begin(), list.end(), [](const LocalNotification& a, const LocalNotification& b) {
    return a.fireAtUnixSeconds < b.fireAtUnixSeconds;
  });
  return list;
}

void LocalNotificationCenter::Save(const std::vector<LocalNotification>& list) const {
  nlohmann::json pending = nlohmann::json::array();
  for (const LocalNotification& n : list) pending.push_back(NotificationToJson(n));
  engine::Prefs().SetString(KEY_SCHEDULE, nlohmann::json{{"pending", pending}}.dump());
}

int LocalNotificationCenter::Schedule(LocalNotification notification) {
  std::vector<LocalNotification> list = Load();
  int id = 0;
  // The new id is one above the highest still pending, whatever the caller filled in: with 3 and 7
  // waiting it is 8. An empty list starts again at 1, so ids are unique only among pending
  // notifications.
  for (const LocalNotification& n : list) id = std::max(id, n.id);
  notification.id = id + 1;
  list.push_back(std::move(notification));
  Save(list);
  return id + 1;
}

void LocalNotificationCenter::CancelAll() { Save({}); }

std::vector<LocalNotification> LocalNotificationCenter::Pending() const { return Load(); }

int LocalNotificationCenter::DeliverDue(double nowUnixSeconds) {
  std::vector<LocalNotification> list = Load();
  // Future entries move to the front and due ones to the back, both still in time order. An entry
  // for exactly now is due: at 100, entries for 90, 100 and 130 leave 130 stored and show 90, then
  // 100.
  const auto due = std::stable_partition(list.begin(), list.end(), [nowUnixSeconds](const LocalNotification& n) {
    return n.fireAtUnixSeconds > nowUnixSeconds;
  });
  // Leaves without writing, so a check that finds nothing costs only a read.
  if (due == list.end()) return 0;
  std::vector<LocalNotification> shown(due, list.end());
  list.erase(due, list.end());
  // Removed before shown: a display that fails must not make the notification come back.
  Save(list);
  NotificationDisplay& display = display_ ? *display_ : logDisplay_;
  for (const LocalNotification& n : shown) display.Show(n, ChannelOf(n.channelId));
  return static_cast<int>(shown.size());
}

void LocalNotificationCenter::StartDeliveryChecks() {
  engine::Scheduler& scheduler = engine::E().scheduler();
  if (scheduler.IsScheduled(this, kCheckName)) return;
  scheduler.Schedule(
      this, kCheckName, kCheckIntervalSeconds, [this] { DeliverDue(engine::E().clock().NowUnixSeconds()); },
      kCheckIntervalSeconds, /*unscaled=*/true);
}

NotificationCenter& CurrentNotificationCenter() {
  // The fallback gets no delivery timer here: what is scheduled on it is stored, but shown only
  // once delivery is started or called on it.
  static LocalNotificationCenter fallback;
  return installed ? *installed : fallback;
}

void SetNotificationCenter(NotificationCenter* center) { installed = center; }

}  // namespace sdk
