/*
 * Checks the two reminders that an app opening schedules, one four hours later and one at nine the
 * next morning, and how the notification center keeps and delivers them. The fixture joins a real
 * center to a recording display, and OpenApp imitates a new process by resetting the manager while
 * the center and the store live on. Time comes from the settable clock, and the time zone is fixed
 * where the result depends on local time.
 */
#include <time.h>

#include <set>

#include "ServicesTestSupport.h"

namespace services_test {
namespace {

class RecordingDisplay final : public sdk::NotificationDisplay {
 public:
  void Show(const sdk::LocalNotification& n, const sdk::NotificationChannel& channel) override {
    shown.push_back(n.title);
    channels.push_back(channel.id);
  }
  std::vector<std::string> shown;
  std::vector<std::string> channels;
};

// Sets the process time zone for one test.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    // The old value is copied because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    if (const char* old = getenv("TZ")) old_ = old, hadOld_ = true;
    setenv("TZ", tz, 1);
    // Makes the C library read TZ again, so that local time conversions use the new zone.
    tzset();
  }
  ~ScopedTimeZone() {
    // A variable that was not set before is removed, because an empty TZ is not the same as none.
    if (hadOld_)
      setenv("TZ", old_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string old_;
  bool hadOld_ = false;
};

class NotificationManagerTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The center keeps the address of display_. That member is declared first and so destroyed
    // last, which keeps the pointer valid for the center's whole life.
    center_ = std::make_unique<sdk::LocalNotificationCenter>(&display_);
    sdk::SetNotificationCenter(center_.get());
  }
  // A new process of the app opens: the reminders are set up afresh.
  void OpenApp() {
    NotificationManager::ResetForTests();
    NotificationManager::Instance().Start();
  }
  // Matches on the end of the title, as the title starts with a random number.
  std::vector<sdk::LocalNotification> Surpassed() const {
    std::vector<sdk::LocalNotification> out;
    for (const auto& n : center_->Pending())
      if (n.title.find(NotificationManager::SURPASSED_TITLE_SUFFIX) != std::string::npos) out.push_back(n);
    return out;
  }

  RecordingDisplay display_;
  std::unique_ptr<sdk::LocalNotificationCenter> center_;
};

TEST_F(NotificationManagerTest, AnOpeningSchedulesBothRemindersOnTheChannel) {
  // Without a fixed zone the nine o'clock reminder would fall at a different Unix time on each
  // machine.
  ScopedTimeZone utc("UTC0");
  OpenApp();
  const auto pending = center_->Pending();
  ASSERT_EQ(pending.size(), 2u);
  const sdk::LocalNotification& surpassed = pending[0];  // soonest first
  // stoi reads the leading digits and stops at the blank; a title without a number would throw and
  // fail the test.
  const int n = std::stoi(surpassed.title);
  EXPECT_GE(n, 1);
  EXPECT_LE(n, 9);
  EXPECT_EQ(surpassed.title, std::to_string(n) + " players surpassed your level.");
  EXPECT_EQ(surpassed.text, "👆 Let's Play!");
  // The clock starts at 10:00 UTC, so this one is due at 14:00 and sorts before the next morning's
  // reminder.
  EXPECT_DOUBLE_EQ(surpassed.fireAtUnixSeconds, kStartUnixSeconds + 4 * 3600);

  const sdk::LocalNotification& daily = pending[1];
  EXPECT_EQ(daily.title, "👍 Time to challenge new levels!");
  EXPECT_EQ(daily.text, "Check out your free COINS today!");
  EXPECT_DOUBLE_EQ(daily.fireAtUnixSeconds, 1709715600.0);  // 2024-03-06 09:00 UTC
  for (const auto& r : pending) {
    EXPECT_EQ(r.channelId, "channel_id");
    EXPECT_EQ(r.smallIcon, "icon_small");
    EXPECT_EQ(r.largeIcon, "icon_large");
  }

  const nlohmann::json logged = Drain("notifications");
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0]["title"], surpassed.title);
  EXPECT_EQ(logged[0]["text"], surpassed.text);
  EXPECT_DOUBLE_EQ(logged[0]["due"].get<double>(), surpassed.fireAtUnixSeconds);
}

TEST_F(NotificationManagerTest, TwoOpeningsWithinFourHoursLeaveOneReminderTimedFromTheSecond) {
  OpenApp();
  clock_->Advance(3 * 3600);
  OpenApp();
  const auto surpassed = Surpassed();
  ASSERT_EQ(surpassed.size(), 1u);
  // The second opening is at 13:00, so the reminder moves from 14:00 to 17:00. A total of two
  // pending shows that the daily one was replaced as well, not added again.
  EXPECT_DOUBLE_EQ(surpassed[0].fireAtUnixSeconds, kStartUnixSeconds + 3 * 3600 + 4 * 3600);
  EXPECT_EQ(center_->Pending().size(), 2u);
  // The schedule is kept in the store, as the system would keep it across processes.
  EXPECT_TRUE(store_.Has(sdk::LocalNotificationCenter::KEY_SCHEDULE));
}

TEST_F(NotificationManagerTest, StartingTwiceInOneProcessSchedulesOnce) {
  OpenApp();
  NotificationManager::Instance().Start();
  EXPECT_EQ(Drain("notifications").size(), 2u);
}

TEST_F(NotificationManagerTest, ThePlayerCountRunsFromOneToNine) {
  std::set<int> seen;
  // Fixed seeds make the outcome the same on every run, and 300 of them are plenty to meet all
  // nine values. Each opening replaces the previous reminder, so the first match belongs to the
  // current seed.
  for (uint64_t seed = 0; seed < 300; ++seed) {
    engine::E().random().Seed(seed);
    OpenApp();
    seen.insert(std::stoi(Surpassed().at(0).title));
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(NotificationManagerTest, TheMorningReminderIsAtNineLocalTimeOnTheNextDay) {
  struct Case {
    const char* tz;
    double now;
    double expected;
  };
  // In TZ strings a positive offset lies west of UTC, so EST5 is UTC-5 and CET-1 is UTC+1. In the
  // New York case 21 hours pass on the clock but just 20 in real time (72000 s). Adding a flat
  // 86400 s to today's nine o'clock would land at 10:00 EDT.
  const Case cases[] = {
      {"UTC0", 1709632800.0, 1709715600.0},        // 03-05 10:00 -> 03-06 09:00
      {"UTC0", 1709681400.0, 1709715600.0},        // 03-05 23:30 -> 03-06 09:00
      {"UTC0", 1709600400.0, 1709715600.0},        // 03-05 01:00 -> 03-06 09:00, not today
      {"UTC0", 1735632000.0, 1735722000.0},        // 12-31 08:00 -> 2025-01-01 09:00
      {"UTC0", 1709164800.0, 1709283600.0},        // 2024-02-29 00:00 -> 03-01 09:00
      // New York on the day before summer time starts: 09:00 EDT is 13:00 UTC.
      {"EST5EDT,M3.2.0,M11.1.0", 1710003600.0, 1710075600.0},  // 03-09 12:00 EST -> 03-10 09:00 EDT
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1709632800.0, 1709712000.0},  // 11:00 CET -> 09:00 CET
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tz) + " " + std::to_string(c.now));
    ScopedTimeZone tz(c.tz);
    EXPECT_DOUBLE_EQ(NotificationManager::LocalHourTomorrow(c.now, NotificationManager::DAILY_HOUR), c.expected);
  }
}

TEST_F(NotificationManagerTest, ADueReminderIsShownOnceWhileTheAppRunsAndLeavesTheSchedule) {
  center_->StartDeliveryChecks();
  sdk::LocalNotification n;
  n.channelId = "channel_id";
  n.title = "soon";
  n.fireAtUnixSeconds = kStartUnixSeconds + 10;
  // n is changed and scheduled again below, so the center must hold its own values from this call;
  // "soon" has to survive the new title.
  center_->Schedule(n);
  n.title = "later";
  n.fireAtUnixSeconds = kStartUnixSeconds + 3600;
  center_->Schedule(n);
  // The channel is registered after scheduling but before anything falls due, which is when the
  // display needs it.
  center_->RegisterChannel({"channel_id", "Default Channel", "Generic notifications",
                            sdk::NotificationImportance::High});

  // The first reminder is due at 10 s: nothing is shown at 8 s, it appears by 12 s, and the checks
  // up to 16 s must not show it again.
  Run(8.0);
  EXPECT_TRUE(display_.shown.empty());
  Run(4.0);
  EXPECT_EQ(display_.shown, std::vector<std::string>{"soon"});
  EXPECT_EQ(display_.channels, std::vector<std::string>{"channel_id"});
  Run(4.0);
  EXPECT_EQ(display_.shown.size(), 1u) << "shown once";
  ASSERT_EQ(center_->Pending().size(), 1u);
  EXPECT_EQ(center_->Pending()[0].title, "later");
}

TEST_F(NotificationManagerTest, ADamagedStoredScheduleIsDroppedAndReplaced) {
  store_.SetString(sdk::LocalNotificationCenter::KEY_SCHEDULE, "{not json");
  EXPECT_TRUE(center_->Pending().empty());
  // Damaged text reads as an empty schedule and gives one warning naming the key, not an
  // exception.
  EXPECT_EQ(CountWarningsContaining(sdk::LocalNotificationCenter::KEY_SCHEDULE), 1);
  OpenApp();
  // The opening can write both reminders over the damaged entry, so a bad store does not block
  // later schedules.
  EXPECT_EQ(center_->Pending().size(), 2u);
}

}  // namespace
}  // namespace services_test
