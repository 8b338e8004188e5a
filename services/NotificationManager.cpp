/*
 * Replaces the stored reminders with two fresh ones the first time it is started in a process.
 * Both firing times derive from a single clock reading and are Unix seconds; only the morning
 * reminder goes through the local calendar.
 */
#include "services/NotificationManager.h"

#include <time.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/EventLog.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "platform/sdk/NotificationCenter.h"

namespace {
constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;
}  // namespace

NotificationManager& NotificationManager::Instance() {
  static NotificationManager instance;
  return instance;
}

// Works on calendar fields instead of adding 24 hours, since a local day lasts 23 or 25 hours when
// the clocks change. With hour 9, a call at 23:30 on 31 January produces day 32, which mktime
// turns into 1 February 09:00. If either conversion fails, the result is exactly 24 hours from
// now.
double NotificationManager::LocalHourTomorrow(double nowUnixSeconds, int hour) {
  const time_t now = static_cast<time_t>(std::floor(nowUnixSeconds));
  struct tm local {};
  if (!localtime_r(&now, &local)) return nowUnixSeconds + kSecondsPerDay;
  local.tm_mday += 1;  // mktime carries into the next month and year
  local.tm_hour = hour;
  local.tm_min = 0;
  local.tm_sec = 0;
  local.tm_isdst = -1;  // whatever daylight saving time says on that day
  const time_t at = mktime(&local);
  if (at == static_cast<time_t>(-1)) return nowUnixSeconds + kSecondsPerDay;
  return static_cast<double>(at);
}

void NotificationManager::Start() {
  if (started_) return;
  started_ = true;
  // Cancelling and scheduling each rewrite the stored schedule: one write to the disk for all.
  engine::StoreBatch batch(engine::Prefs());
  sdk::NotificationCenter& center = sdk::CurrentNotificationCenter();
  center.CancelAll();
  // Registered before anything is scheduled, because both reminders name this channel.
  center.RegisterChannel({CHANNEL_ID, CHANNEL_NAME, CHANNEL_DESCRIPTION, sdk::NotificationImportance::High});

  const double now = engine::E().clock().NowUnixSeconds();
  const int surpassed = engine::E().random().Range(SURPASSED_MIN, SURPASSED_MAX_EXCLUSIVE);
  sdk::LocalNotification reminders[2];
  reminders[0].title = std::to_string(surpassed) + SURPASSED_TITLE_SUFFIX;
  reminders[0].text = SURPASSED_TEXT;
  reminders[0].fireAtUnixSeconds = now + SURPASSED_DELAY_SECONDS;
  reminders[1].title = DAILY_TITLE;
  reminders[1].text = DAILY_TEXT;
  reminders[1].fireAtUnixSeconds = LocalHourTomorrow(now, DAILY_HOUR);
  for (sdk::LocalNotification& n : reminders) {
    n.channelId = CHANNEL_ID;
    n.smallIcon = SMALL_ICON;
    n.largeIcon = LARGE_ICON;
    // The id is filled in before the entry is recorded, so the log describes the notification as
    // it was scheduled.
    n.id = center.Schedule(n);
    engine::EventLog::Record(EVENT_LOG_CHANNEL, sdk::NotificationToJson(n));
    engine::Log(engine::LogLevel::Debug, "reminder \"%s\" at %.0f", n.title.c_str(), n.fireAtUnixSeconds);
  }
}

void NotificationManager::ResetForTests() { Instance().started_ = false; }
