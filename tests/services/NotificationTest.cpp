// The reminder schedule of every start, the desktop's reminder store and `skirmora notify`.
#include <cstdlib>
#include <ctime>
#include <sstream>

#include "ServicesFixture.h"
#include "platform/core/GameObject.h"
#include "platform/services/DesktopNotifications.h"
#include "services/NotificationControl.h"
#include "services/NotificationData.h"
#include "services/TrackerController.h"

namespace {

// A local time of 2026-03-10 in UTC, so the test does not depend on the machine's zone.
std::time_t At(int hour, int minute) {
  // TZ belongs to the whole process and stays set after the call, so the code under test also sees
  // UTC as local time. tzset makes the C library take up the change.
  setenv("TZ", "UTC", 1);
  tzset();
  std::tm t{};
  // Years count from 1900 and months from zero, so 126 and 2 mean March 2026.
  t.tm_year = 126;
  t.tm_mon = 2;
  t.tm_mday = 10;
  t.tm_hour = hour;
  t.tm_min = minute;
  return timegm(&t);
}

class NotificationTest : public ServicesFixture {
 protected:
  NotificationTest() { reminders = engine.AddSystem<eng::DesktopNotifications>(); }
  // The clock hook and the instance are static and outlive the fixture. A test that froze the
  // clock would otherwise hand its fixed time to the next one.
  ~NotificationTest() override {
    eng::DesktopNotifications::Now = [] { return std::time(nullptr); };
    NotificationControl::instance = nullptr;
  }
  eng::DesktopNotifications* reminders = nullptr;
};

TEST_F(NotificationTest, ScheduleDependsOnTheHourOfTheStart) {
  struct Case {
    int hour, minute;
    // Seven reminders for the coming days are in each of these schedules; those still ahead today
    // add two at 07:30, one at 10:00 and none at 16:00.
    size_t count;
    // From 07:30 to 12:00:28.8 is 16228.8 seconds, cut to 16228. From 16:00 to 08:00 the next
    // morning is 16 hours, or 57600.
    int64_t firstDelay;
    const char* firstCallback;
  };
  // 07:30: 12:00:28.8 and 20:00 today; 10:00: 20:00 today; 16:00: nothing more today.
  for (const Case& c : {Case{7, 30, 9, 4 * 3600 + 30 * 60 + 28, "d1"}, Case{10, 0, 8, 10 * 3600, "d1-1"},
                        Case{16, 0, 7, 16 * 3600, "d1"}}) {
    SCOPED_TRACE(c.hour);
    std::time_t now = At(c.hour, c.minute);
    auto schedule = NotificationControl::Schedule(now);
    // An ASSERT, because front and back below must not be called on an empty schedule.
    ASSERT_EQ(schedule.size(), c.count);
    EXPECT_EQ(schedule.front().delaySeconds, c.firstDelay);
    EXPECT_EQ(schedule.front().callback, c.firstCallback);
    // The last one is a week after this morning's 08:00, and they come in table order.
    EXPECT_EQ(schedule.back().delaySeconds, 7 * 86400 + (8 - c.hour) * 3600 - c.minute * 60);
    // The delay checked just above is 604800 + 3600 - 1800 = 606600 for 07:30; for 16:00 the hour
    // term is negative and gives 576000.
    EXPECT_EQ(schedule.back().callback, "d7");
  }
  EXPECT_EQ(NotificationControl::Schedule(At(10, 0)).front().text, "Hey captain. We need your help!");
  // 1.1666667 days is the fraction as written (28 h and about 3 ms after 08:00), truncated to the second.
  auto at16 = NotificationControl::Schedule(At(16, 0));
  // 28 hours after 08:00 is noon the next day, which is 20 hours after a start at 16:00. Entry 0
  // is that day's 08:00 reminder.
  EXPECT_EQ(at16[1].delaySeconds, 20 * 3600);
}

TEST_F(NotificationTest, EveryStartReplacesTheScheduleAndTheOpeningIsReportedOnce) {
  StartManager(true);
  Start<TrackerController>("TrackerController");
  // Marks the start as one opened from reminder d3. It has to be set before GetInstance creates
  // the control.
  eng::Settings::Main().Set("notification_callback", "d3");
  NotificationControl* first = NotificationControl::GetInstance();
  size_t ids = NotificationData::Load().notificationID.size();
  // The clock is not fixed in this test, so the count depends on the hour it runs at and only the
  // minimum of seven can be demanded.
  EXPECT_GE(ids, 7u);
  EXPECT_EQ(reminders->Scheduled().size(), ids);

  // The next start cancels the stored ids and schedules a new set.
  engine.Destroy(&first->gameObject());
  engine.RunSeconds(0.05);
  NotificationControl::instance = nullptr;
  NotificationControl* second = NotificationControl::GetInstance();
  EXPECT_EQ(NotificationData::Load().notificationID.size(), ids);
  // Had the second start only added its set, there would be twice as many reminders as stored ids.
  EXPECT_EQ(reminders->Scheduled().size(), ids) << "the old reminders are gone";

  // Leaving and returning to the app must not report the opening again; the loop below counts the
  // lines of both starts together.
  second->OnApplicationPause(true);
  second->OnApplicationPause(false);
  int reported = 0;
  for (const std::string& line : analytics->lines)
    if (line.find("push_notification") != std::string::npos) {
      ++reported;
      EXPECT_NE(line.find("notification_enter"), std::string::npos) << line;
      EXPECT_NE(line.find("d3"), std::string::npos) << line;
    }
  EXPECT_EQ(reported, 1) << "one start from a reminder is reported once, resumes and later starts stay silent";
}

TEST_F(NotificationTest, NotifyShowsWhatIsDueOrSaysWhyNot) {
  // With the clock held at 1000000, the three reminders fall at 999990, 1003600 and 740800.
  // Negative delays place a reminder in the past.
  eng::DesktopNotifications::Now = [] { return std::time_t{1'000'000}; };
  reminders->Schedule(1, "Skirmora", "due now", -10, "d1", true);
  reminders->Schedule(2, "Skirmora", "later", 3600, "d2", true);
  reminders->Schedule(3, "Skirmora", "missed days ago", -3 * 86400, "d3", true);

  // Copied into a string because setenv may replace the storage that getenv points to.
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", dataRoot.c_str(), 1);  // a folder without notify-send
  std::ostringstream out;
  // The command returns 0 even though it has no means of showing the reminder that is due.
  EXPECT_EQ(eng::DesktopNotifications::RunNotifyCommand(eng::KeyValueStore::Main(), "/bin/false", out), 0);
  // Put back before the checks, since a failing ASSERT would leave the test early with the changed
  // PATH still in force.
  setenv("PATH", path.c_str(), 1);
  EXPECT_NE(out.str().find("1 reminder(s) due"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("notify-send"), std::string::npos);
  // The list is in the order of scheduling, so indexes 0 to 2 are ids 1 to 3.
  auto list = reminders->Scheduled();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_FALSE(list[0].shown) << "kept for a run that can show it";
  EXPECT_FALSE(list[1].shown);
  EXPECT_TRUE(list[2].shown) << "a reminder days late is dropped, not shown";

  // A damaged stored schedule reads as empty and is replaced, never a crash.
  eng::KeyValueStore::Main().SetString(eng::DesktopNotifications::kStoreKey, "{\"id\": oops");
  EXPECT_TRUE(reminders->Scheduled().empty());
  // Scheduling on top of the damaged text must leave exactly the new reminder.
  reminders->Schedule(4, "Skirmora", "fresh", 60, "d5", true);
  EXPECT_EQ(reminders->Scheduled().size(), 1u);
}

TEST(NotificationData, ReadsTheStoredIdsOrNothing) {
  EXPECT_EQ(NotificationData::Parse(R"({"notificationID":[5,7]})").notificationID, (std::vector<int>{5, 7}));
  // Covers empty text, a wrong outer type, a string in place of the array and text that is no JSON
  // at all; each gives an empty list.
  for (const char* bad : {"", "[]", R"({"notificationID":"5"})", "not json"})
    EXPECT_TRUE(NotificationData::Parse(bad).notificationID.empty()) << bad;
  // The second id is one below the largest 32-bit int, so the round trip would show a loss if ids
  // passed through a single-precision float.
  NotificationData data{{1, 2147483646}};
  EXPECT_EQ(NotificationData::Parse(data.ToJson()).notificationID, data.notificationID);
}

}  // namespace
