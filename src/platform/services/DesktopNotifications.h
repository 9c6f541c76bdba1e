#pragma once
#include <cstdint>
#include <ctime>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace eng {

class KeyValueStore;

// Local reminders on the desktop: the schedule is kept in the key-value store of the data folder,
// and `skirmora notify` (run by a user timer) shows the ones that are due through the desktop's
// notification service. A reminder's action starts the game with its callback text in the
// `notification_callback` setting, which the game takes once.
class DesktopNotifications : public EngineSystem {
 public:
  struct Reminder {
    int id = 0;
    std::string title, text, callback;
    int64_t due = 0;  // seconds since the epoch
    bool special = false;
    bool shown = false;
  };
  static constexpr const char* kStoreKey = "desktop_reminders";
  // Reminders found more than this late (the machine was off) are dropped unseen, not shown in a heap.
  static constexpr int64_t kStaleSeconds = 24 * 3600;

  // The wall clock, replaceable by tests.
  static inline std::time_t (*Now)() = [] { return std::time(nullptr); };

  static DesktopNotifications* Find();

  void Schedule(int id, const std::string& title, const std::string& text, int64_t delaySeconds,
                const std::string& callback, bool special);
  void Cancel(int id);
  // Forgets the reminders already shown.
  void ClearDisplayed();
  std::vector<Reminder> Scheduled() const;
  // The callback text this run was started with from a reminder, the first time; empty after.
  std::string TakeLaunchCallback();

  // The stored list; nullopt with `error` set when the text is not a list of reminders.
  static std::optional<std::vector<Reminder>> Parse(std::string_view json, std::string& error);
  static std::string ToJson(const std::vector<Reminder>& reminders);

  // `skirmora notify`: shows what is due in `store`, marks it shown, prints one line per reminder.
  // Without notify-send it says so and leaves the reminders due. `game` is the executable a
  // reminder's action starts.
  static int RunNotifyCommand(KeyValueStore& store, const std::string& game, std::ostream& out);

 private:
  static std::vector<Reminder> Load(KeyValueStore& store);
  static void Store(KeyValueStore& store, const std::vector<Reminder>& reminders);

  bool launchTaken_ = false;
};

}  // namespace eng
