/*
 * Turns the argument list into a CommandLine in one pass from left to right, checking each value
 * as it is met. The first bad argument stops the pass and leaves its message in error, so callers
 * must test that before using the other fields. Nothing is applied here: settings and warnings are
 * only collected, in the order given, for the caller to apply and log. The word store switches the
 * pass to another mode, in which plain words are gathered in rest for the store command while
 * options are still read as usual.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "app/HelpTable.h"
#include "platform/core/Content.h"

namespace skirmora {

namespace {

// Succeeds only when the whole text is one number that fits T: "12x", an empty text, a leading
// space or a plus sign all fail. After a failure out may still have changed, as "12x" leaves 12 in
// it.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

// Shared by --seed and --set seed so both word it alike. The limit is the largest uint64_t.
std::string SeedProblem(const std::string& flag) {
  return flag + " needs a whole number from 0 to 18446744073709551615";
}

std::string FolderProblem(const std::string& flag) {
  return flag + " needs a folder";
}

// The form a value must have, which picks the check in CheckSetting. Text accepts anything, even
// an empty value.
enum class SettingType { Text, Folder, Seed, Switch, Seconds };

struct KnownSetting {
  std::string_view key;
  SettingType type;
};

// The settings the game reads, with the form each value must have.
constexpr KnownSetting kKnownSettings[] = {
    {"data_dir", SettingType::Folder},
    {"seed", SettingType::Seed},
    {"remote_config_url", SettingType::Text},
    {"tls_ca_file", SettingType::Text},
    {"offline", SettingType::Switch},
    {"ads_app_key", SettingType::Text},
    {"ads_interstitial_available", SettingType::Switch},
    {"ads_rewarded_available", SettingType::Switch},
    {"ads_banner_available", SettingType::Switch},
    {"ads_show_fail", SettingType::Switch},
    {"ads_rewarded_skip", SettingType::Switch},
    {"ads_video_seconds", SettingType::Seconds},
    {"ads_auto_close_seconds", SettingType::Seconds},
    {"services_unavailable", SettingType::Switch},
    {"app_package_id", SettingType::Text},
    {"font_path", SettingType::Text},
    {"safe_area_insets", SettingType::Text},
    // Online: the leaderboard server, the reachability page and the identity provider.
    {"leaderboard_url", SettingType::Text},
    {"reachability_url", SettingType::Text},
    {"login_authorize_url", SettingType::Text},
    {"login_token_url", SettingType::Text},
    {"login_profile_url", SettingType::Text},
    {"login_client_id", SettingType::Text},
    {"login_user", SettingType::Text},
    {"login_timeout_seconds", SettingType::Seconds},
    {"notification_callback", SettingType::Text},
    {"ios_build", SettingType::Switch},
};

// The same words the settings reader accepts for a switch.
bool IsSwitch(const std::string& v) {
  // Compared letter for letter, so "True" or "ON" is refused.
  for (const char* word : {"true", "false", "1", "0", "yes", "no", "on", "off"})
    if (v == word) return true;
  return false;
}

// Empty when VALUE suits KEY; a warning for a key the game does not read goes to `warning`.
std::string CheckSetting(const std::string& key, const std::string& value, std::string& warning) {
  const std::string flag = "--set " + key;
  for (const KnownSetting& known : kKnownSettings) {
    if (known.key != key) continue;
    // Every case returns, so the first row with the key decides. A new SettingType needs its own
    // case, or its keys would run on to the warning below as if unknown.
    switch (known.type) {
      case SettingType::Text:
        return "";
      case SettingType::Folder:
        // Only an empty name is refused; whether the folder exists is not looked at.
        return value.empty() ? FolderProblem(flag) : "";
      case SettingType::Seed: {
        uint64_t seed = 0;
        return ParseNumber(value, seed) ? "" : SeedProblem(flag);
      }
      case SettingType::Switch:
        return IsSwitch(value) ? "" : flag + " needs true or false, not '" + value + "'";
      case SettingType::Seconds: {
        float seconds = 0;
        // from_chars also reads "inf" and "nan" as numbers, hence the isfinite test. "0" and "1.5"
        // pass, "-1" and "2s" do not.
        bool ok = ParseNumber(value, seconds) && std::isfinite(seconds) && seconds >= 0;
        return ok ? "" : flag + " needs a number of seconds of at least 0, not '" + value + "'";
      }
    }
  }
  // An unknown key is no error: the empty return lets the run go on, with the warning to be logged
  // later.
  warning = "--set " + key + ": no setting of that name; it is ignored (see the README's settings)";
  return "";
}

}  // namespace

// Ends the help with where the game content was found and how, or with what is missing, so it also
// works without content.
std::string CommandLine::HelpText() {
  const eng::ContentSearch& content = eng::Content::Search();
  return HelpTable::Text("Content: " +
                         (content.root.empty() ? content.Missing() : content.root.string() + " (" + content.how + ")"));
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine cl;
  // Returns a copy of what was read so far with the error set.
  auto fail = [&](std::string message) {
    cl.error = std::move(message);
    return cl;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves i onto it, so the loop doesn't read it again
    // as an option. False when the list ends first.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    // The VALUE of `store set KEY TYPE VALUE` may start with a minus.
    bool setValue = cl.command == Command::Store && cl.rest.size() == 3 && cl.rest[0] == "set";
    // In store mode, words without a dash go to rest. For "store set k t -5", rest holds set, k
    // and t when -5 arrives, so -5 is kept as the value; a dash argument after that is an option
    // again.
    if (cl.command == Command::Store && (a.empty() || a[0] != '-' || setValue)) {
      cl.rest.push_back(a);
      continue;
    }
    // Only the first store switches the mode; a later one is a plain word, already put in rest
    // above.
    if (a == "store" && cl.command == Command::Play) {
      cl.command = Command::Store;
      continue;
    }
    std::string v;
    if (a == "--help" || a == "-h") {
      cl.command = Command::Help;
    } else if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--seed") {
      uint64_t seed = 0;
      if (!value(v) || !ParseNumber(v, seed)) return fail(SeedProblem("--seed"));
      cl.seed = seed;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return fail(FolderProblem("--data-dir"));
      cl.dataDir = v;
    } else if (a == "--set") {
      // The key may not be empty but the value may, as in "font_path=".
      if (!value(v) || v.find('=') == std::string::npos || v[0] == '=')
        return fail("--set needs KEY=VALUE, e.g. --set offline=true");
      std::string warning;
      // Split at the first equals sign, so the value may hold more of them: "font_path=a=b" gives
      // the value "a=b".
      std::string problem = CheckSetting(v.substr(0, v.find('=')), v.substr(v.find('=') + 1), warning);
      if (!problem.empty()) return fail(problem);
      if (!warning.empty()) cl.warnings.push_back(warning);
      cl.settings.push_back(v);
    } else if (a == "--scene") {
      if (!value(v) || v.empty()) return fail("--scene needs a scene name");
      cl.scene = v;
    } else if (a == "--script") {
      if (!value(v) || v.empty()) return fail("--script needs a file");
      cl.script = v;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a PNG file name");
      cl.screenshot = v;
    } else if (a == "--replay") {
      if (!value(v) || v.empty()) return fail("--replay needs a replay file");
      cl.replay = v;
    } else if (a == "--frames") {
      int frames = 0;
      // A number too large for an int is refused too, not cut down.
      if (!value(v) || !ParseNumber(v, frames) || frames < 1)
        return fail("--frames needs a whole number of at least 1");
      cl.frames = frames;
    } else {
      return fail("unknown option '" + a + "' (see skirmora --help)");
    }
  }
  // Checked only after the pass, since options may stand between store and its command. "store
  // --help" gets by because help has replaced the command.
  if (cl.command == Command::Store && cl.rest.empty()) return fail("store needs a command: list, get, set or delete");
  return cl;
}

}  // namespace skirmora
