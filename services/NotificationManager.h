#pragma once
// The two local reminders. At every process start the previous schedule is cancelled and both
// reminders are scheduled afresh, so a player who opens the app daily keeps pushing them
// forward and never has more than one of each pending:
//   - in 4 hours: "<n> players surpassed your level." (n random, 1..9), "👆 Let's Play!";
//   - at 09:00 local time tomorrow: "👍 Time to challenge new levels!",
//     "Check out your free COINS today!".
// The notifications go through the installed sdk::NotificationCenter; each scheduled one is
// recorded on the event log's "notifications" channel.
#include <string>

class NotificationManager {
 public:
  static constexpr const char* CHANNEL_ID = "channel_id";
  static constexpr const char* CHANNEL_NAME = "Default Channel";
  static constexpr const char* CHANNEL_DESCRIPTION = "Generic notifications";
  static constexpr const char* SMALL_ICON = "icon_small";
  static constexpr const char* LARGE_ICON = "icon_large";
  static constexpr const char* EVENT_LOG_CHANNEL = "notifications";

  // The "players surpassed" reminder: n from Random.Range(SURPASSED_MIN, SURPASSED_MAX_EXCLUSIVE).
  static constexpr int SURPASSED_MIN = 1;
  static constexpr int SURPASSED_MAX_EXCLUSIVE = 10;
  static constexpr double SURPASSED_DELAY_SECONDS = 4.0 * 60.0 * 60.0;
  static constexpr const char* SURPASSED_TITLE_SUFFIX = " players surpassed your level.";
  static constexpr const char* SURPASSED_TEXT = "👆 Let's Play!";

  // The morning reminder, at this local hour of the next day.
  static constexpr int DAILY_HOUR = 9;
  static constexpr const char* DAILY_TITLE = "👍 Time to challenge new levels!";
  static constexpr const char* DAILY_TEXT = "Check out your free COINS today!";

  static NotificationManager& Instance();

  // Cancels what was scheduled before, registers the channel and schedules both reminders.
  // Once per process: later calls do nothing.
  void Start();
  bool started() const { return started_; }

  // DAILY_HOUR:00 local time on the day after the local day of `nowUnixSeconds`.
  static double LocalHourTomorrow(double nowUnixSeconds, int hour);

  // As in a process that has not started the reminders (the schedule itself stays).
  static void ResetForTests();

 private:
  NotificationManager() = default;
  bool started_ = false;
};
