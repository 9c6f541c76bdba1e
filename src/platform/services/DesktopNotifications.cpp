/*
 * Keeps a list of reminders as JSON in the key-value store and shows the due ones through
 * notify-send. The game side schedules, cancels and clears by loading the whole list, changing it
 * and storing it again. RunNotifyCommand loads the same list, hands each due reminder to a
 * detached process and records it as shown. If the user picks the action, that process becomes the
 * game, which reads the callback text through TakeLaunchCallback.
 */
#include "platform/services/DesktopNotifications.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/store/KeyValueStore.h"

extern char** environ;

namespace eng {

namespace {

// Parse stops at this many entries, and Schedule makes room before adding one more.
constexpr size_t kMaxReminders = 64;
constexpr size_t kMaxText = 512;

// Tries each PATH folder in turn. For "/usr/bin:/bin" the starts are 0 and 9, then 14, which is
// past the length of 13 and ends the loop.
bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string file = dirs.substr(start, end - start) + "/" + program;
    // An empty PATH entry is skipped; it would otherwise test a file in the root folder.
    if (end > start && access(file.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Shows one reminder and, in a process of its own that outlives this command, waits for its
// action: "Play" starts the game with the reminder's callback text.
void Show(const DesktopNotifications::Reminder& r, const std::string& game) {
  pid_t child = fork();
  if (child != 0) {
    // The first child exits straight after its own fork, so this wait is short and does not last
    // until the user answers.
    if (child > 0) waitpid(child, nullptr, 0);
    return;
  }
  // The first child leaves at once, so the waiter is nobody's zombie.
  if (fork() != 0) _exit(0);
  // A session of its own detaches the waiter from the command's terminal.
  setsid();
  int pipeFds[2];
  if (pipe(pipeFds) != 0) _exit(1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // notify-send prints the chosen action's name on its standard output, which is sent into the
  // pipe here.
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::string title = r.title.substr(0, kMaxText), text = r.text.substr(0, kMaxText);
  // The "--" ends the options, so a title starting with a dash is still taken as text.
  const char* argv[] = {"notify-send", "--app-name=Skirmora", "--action=play=Play", "--wait",
                        "--",          title.c_str(),         text.c_str(),         nullptr};
  pid_t notify = 0;
  if (posix_spawnp(&notify, "notify-send", &actions, nullptr, const_cast<char* const*>(argv), environ) != 0) _exit(1);
  // Without closing this copy of the write end, the read loop would never see the end of the
  // output.
  close(pipeFds[1]);
  std::string answer;
  char buffer[256];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<size_t>(n));
  waitpid(notify, nullptr, 0);
  if (answer.find("play") == std::string::npos) _exit(0);
  std::string setting = "notification_callback=" + r.callback;
  const char* gameArgv[] = {game.c_str(), "--set", setting.c_str(), nullptr};
  // Replaces this process with the game; the next line runs only if that fails.
  execv(game.c_str(), const_cast<char* const*>(gameArgv));
  _exit(1);
}

}  // namespace

DesktopNotifications* DesktopNotifications::Find() {
  return Engine::Exists() ? Engine::Get().GetSystem<DesktopNotifications>() : nullptr;
}

std::optional<std::vector<DesktopNotifications::Reminder>> DesktopNotifications::Parse(std::string_view json,
                                                                                       std::string& error) {
  // With exceptions turned off, malformed text gives a discarded value, which fails the list test
  // below.
  nlohmann::json data = nlohmann::json::parse(json, nullptr, false);
  if (!data.is_array()) {
    error = "the reminders are not a JSON list";
    return std::nullopt;
  }
  std::vector<Reminder> out;
  for (const auto& item : data) {
    if (out.size() == kMaxReminders) break;
    // A bad entry is skipped on its own, so it does not cost the rest of the list.
    if (!item.is_object()) continue;
    Reminder r;
    auto text = [&](const char* key, std::string& to) {
      if (auto it = item.find(key); it != item.end() && it->is_string())
        to = it->get<std::string>().substr(0, kMaxText);
    };
    text("title", r.title);
    text("text", r.text);
    text("callback", r.callback);
    auto id = item.find("id");
    auto due = item.find("due");
    if (id == item.end() || !id->is_number_integer() || due == item.end() || !due->is_number_integer()) continue;
    int64_t idValue = id->get<int64_t>();
    // Checked while still 64 bits wide, so the cast to int below cannot change the value.
    if (idValue < 0 || idValue > 2147483647) continue;
    r.id = static_cast<int>(idValue);
    r.due = due->get<int64_t>();
    r.special = item.value("special", false);
    r.shown = item.value("shown", false);
    out.push_back(std::move(r));
  }
  return out;
}

std::string DesktopNotifications::ToJson(const std::vector<Reminder>& reminders) {
  nlohmann::json list = nlohmann::json::array();
  for (const Reminder& r : reminders)
    list.push_back({{"id", r.id},
                    {"title", r.title},
                    {"text", r.text},
                    {"callback", r.callback},
                    {"due", r.due},
                    {"special", r.special},
                    {"shown", r.shown}});
  return list.dump();
}

std::vector<DesktopNotifications::Reminder> DesktopNotifications::Load(KeyValueStore& store) {
  if (!store.HasKey(kStoreKey)) return {};
  std::string error;
  auto list = Parse(store.GetString(kStoreKey, ""), error);
  if (!list) {
    // A damaged schedule is replaced by the next start's; reminders are worth no more than that.
    Log::Warn("Reminders: {}; the schedule starts again", error);
    return {};
  }
  return *list;
}

void DesktopNotifications::Store(KeyValueStore& store, const std::vector<Reminder>& reminders) {
  store.SetString(kStoreKey, ToJson(reminders));
  store.Save();
}

void DesktopNotifications::Schedule(int id, const std::string& title, const std::string& text, int64_t delaySeconds,
                                    const std::string& callback, bool special) {
  KeyValueStore& store = KeyValueStore::Main();
  std::vector<Reminder> list = Load(store);
  // Scheduling an id again replaces its earlier reminder, shown or not.
  std::erase_if(list, [id](const Reminder& r) { return r.id == id; });
  // New entries go to the end, so the first is the one scheduled longest ago, not necessarily the
  // next due.
  if (list.size() >= kMaxReminders) list.erase(list.begin());
  // With the clock at 1000 and a delay of 60, the reminder is due at 1060.
  list.push_back({id, title, text, callback, static_cast<int64_t>(Now()) + delaySeconds, special, false});
  Store(store, list);
}

void DesktopNotifications::Cancel(int id) {
  KeyValueStore& store = KeyValueStore::Main();
  std::vector<Reminder> list = Load(store);
  // Reminders already shown stay until ClearDisplayed, and nothing is written when no entry
  // matched.
  if (std::erase_if(list, [id](const Reminder& r) { return r.id == id && !r.shown; })) Store(store, list);
}

void DesktopNotifications::ClearDisplayed() {
  KeyValueStore& store = KeyValueStore::Main();
  std::vector<Reminder> list = Load(store);
  if (std::erase_if(list, [](const Reminder& r) { return r.shown; })) Store(store, list);
}

std::vector<DesktopNotifications::Reminder> DesktopNotifications::Scheduled() const {
  return Load(KeyValueStore::Main());
}

std::string DesktopNotifications::TakeLaunchCallback() {
  if (launchTaken_) return "";
  // Set even when the setting is empty, so the first call uses up the only chance.
  launchTaken_ = true;
  return Settings::Main().GetString("notification_callback").substr(0, kMaxText);
}

int DesktopNotifications::RunNotifyCommand(KeyValueStore& store, const std::string& game, std::ostream& out) {
  std::vector<Reminder> list = Load(store);
  int64_t now = Now();
  std::vector<Reminder*> due;
  size_t stale = 0;
  for (Reminder& r : list) {
    if (r.shown || r.due > now) continue;
    // Exactly 86400 seconds late is still shown; 86401 is stale.
    if (now - r.due > kStaleSeconds) {
      r.shown = true;  // too late to remind of anything
      ++stale;
      continue;
    }
    // These pointers lead into list, which must not grow or shrink until the loop below has marked
    // them.
    due.push_back(&r);
  }
  if (!due.empty() && !OnPath("notify-send")) {
    out << "skirmora notify: " << due.size()
        << " reminder(s) due, but notify-send (package libnotify-bin) is not installed; they stay due\n";
    // The stale marks are kept even though the due reminders wait for a later run.
    if (stale) Store(store, list);
    return 0;
  }
  for (Reminder* r : due) {
    Show(*r, game);
    r->shown = true;
    out << "skirmora notify: " << r->title << ": " << r->text << "\n";
  }
  if (due.empty()) out << "skirmora notify: no reminder is due\n";
  // A run that changed nothing leaves the store unwritten.
  if (!due.empty() || stale) Store(store, list);
  return 0;
}

}  // namespace eng
