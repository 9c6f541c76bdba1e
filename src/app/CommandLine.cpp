#include "app/CommandLine.h"

#include <charconv>

#include "app/HelpTable.h"
#include "platform/core/Content.h"

namespace skirmora {

namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

std::string CommandLine::HelpText() {
  const eng::ContentSearch& content = eng::Content::Search();
  return HelpTable::Text("Content: " +
                         (content.root.empty() ? content.Missing() : content.root.string() + " (" + content.how + ")"));
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine cl;
  auto fail = [&](std::string message) {
    cl.error = std::move(message);
    return cl;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    if (cl.command == Command::Store && (a.empty() || a[0] != '-')) {
      cl.rest.push_back(a);
      continue;
    }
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
      if (!value(v) || !ParseNumber(v, seed)) return fail("--seed needs a whole number from 0 to 18446744073709551615");
      cl.seed = seed;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
      cl.dataDir = v;
    } else if (a == "--set") {
      if (!value(v) || v.find('=') == std::string::npos || v[0] == '=')
        return fail("--set needs KEY=VALUE, e.g. --set language=en");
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
    } else if (a == "--frames") {
      int frames = 0;
      if (!value(v) || !ParseNumber(v, frames) || frames < 1)
        return fail("--frames needs a whole number of at least 1");
      cl.frames = frames;
    } else {
      return fail("unknown option '" + a + "' (see skirmora --help)");
    }
  }
  if (cl.command == Command::Store && cl.rest.empty()) return fail("store needs a command: list, get, set or delete");
  return cl;
}

}  // namespace skirmora
