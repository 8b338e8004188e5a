#pragma once
// Local notifications as the game sees them: channels, and notifications timed for a wall-clock
// moment, which the system shows even when the app is closed. A phone build installs the
// system's service; the desktop and headless builds use LocalNotificationCenter, which keeps
// the schedule in the key-value store and shows a notification that falls due while the app
// runs through a NotificationDisplay (the desktop's notifications, or the log).
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Trackable.h"

namespace sdk {

enum class NotificationImportance { Default, High };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
};

struct LocalNotification {
  int id = 0;  // given by Schedule
  std::string channelId;
  std::string title;
  std::string text;
  // Resource paths of the icons, without extension ("icon_small").
  std::string smallIcon;
  std::string largeIcon;
  double fireAtUnixSeconds = 0.0;
};

class NotificationCenter {
 public:
  virtual ~NotificationCenter() = default;
  // Registers (or updates) a channel; notifications name the channel they go to.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Schedules a notification; returns its id.
  virtual int Schedule(LocalNotification notification) = 0;
  // Cancels every notification scheduled and not yet shown.
  virtual void CancelAll() = 0;
  // The notifications waiting to be shown, soonest first.
  virtual std::vector<LocalNotification> Pending() const = 0;
};

// How a due notification reaches the player of the desktop build.
class NotificationDisplay {
 public:
  virtual ~NotificationDisplay() = default;
  virtual void Show(const LocalNotification& notification, const NotificationChannel& channel) = 0;
};

// Writes the notification to the log (headless runs; desktops without a notification tool).
class LogNotificationDisplay final : public NotificationDisplay {
 public:
  void Show(const LocalNotification& notification, const NotificationChannel& channel) override;
};

// The desktop's notifications through notify-send (started without a shell, the texts as
// plain arguments), or the log when the tool is not installed.
class DesktopNotificationDisplay final : public NotificationDisplay {
 public:
  static constexpr const char* kTool = "notify-send";
  static constexpr const char* kAppName = "Zandrel";
  // Notification icons are sprites of this folder, named as the notification names them.
  static constexpr const char* kIconFolder = "Images/";
  void Show(const LocalNotification& notification, const NotificationChannel& channel) override;

 private:
  LogNotificationDisplay fallback_;
  bool reportedNoTool_ = false;
};

// Trackable: the delivery checks it puts on the engine scheduler end with it.
class LocalNotificationCenter final : public NotificationCenter, public engine::Trackable {
 public:
  // The stored schedule: a JSON array of the pending notifications.
  static constexpr const char* KEY_SCHEDULE = "KEY_LOCAL_NOTIFICATIONS";
  // How often, in real seconds, the running app looks for due notifications.
  static constexpr float kCheckIntervalSeconds = 1.f;
  static constexpr const char* kCheckName = "LocalNotificationCenter.DeliverDue";

  // `display` is not owned; null shows through the log.
  explicit LocalNotificationCenter(NotificationDisplay* display = nullptr);
  LocalNotificationCenter(const LocalNotificationCenter&) = delete;
  LocalNotificationCenter& operator=(const LocalNotificationCenter&) = delete;

  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(LocalNotification notification) override;
  void CancelAll() override;
  std::vector<LocalNotification> Pending() const override;

  // Shows and removes every notification due at `nowUnixSeconds`. Returns how many.
  int DeliverDue(double nowUnixSeconds);
  // Checks for due notifications every kCheckIntervalSeconds of real time on the engine's
  // scheduler until the center is destroyed (or the engine is reset).
  void StartDeliveryChecks();

 private:
  std::vector<LocalNotification> Load() const;
  void Save(const std::vector<LocalNotification>& list) const;
  const NotificationChannel& ChannelOf(const std::string& id) const;

  NotificationDisplay* display_;
  LogNotificationDisplay logDisplay_;
  std::vector<NotificationChannel> channels_;
};

// JSON form of a notification (the stored schedule and the event log use it).
nlohmann::json NotificationToJson(const LocalNotification& notification);

// The center of this process: the installed one, or a process-wide LocalNotificationCenter that
// shows through the log.
NotificationCenter& CurrentNotificationCenter();
// Installs `center` (not owned; it must outlive its use). nullptr goes back to the default.
void SetNotificationCenter(NotificationCenter* center);

}  // namespace sdk
