/*
 * Turns script text into a list of commands, or into one error that names the file and line. Load
 * reads a file and hands its text to Parse, which cuts it into lines and gives each one with
 * content to ParseLine; that takes the command word and then the arguments off the front of a
 * shrinking string_view. The helpers report a bad line by throwing LineError, which Parse catches
 * and turns into the result's error. Key names and screenshot paths are checked here too, so a bad
 * one fails before the caller gets any command to run.
 */
#include "platform/driver/DriverScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/input/SdlEventPump.h"

namespace eng {

namespace {

// '\n' is missing because Parse already splits on it; '\r' is listed so that files with CRLF line
// ends read the same.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

struct LineError {
  std::string message;
};

// Reads one argument off the front of s: a double-quoted string, or a run of non-space characters.
std::string Token(std::string_view& s) {
  // An empty result means either that nothing was left or that the argument was "", and callers
  // cannot tell the two apart.
  s = Trim(s);
  std::string out;
  if (!s.empty() && s.front() == '"') {
    size_t i = 1;
    for (; i < s.size() && s[i] != '"'; ++i) {
      // A backslash escapes only a quote or another backslash. Before any other character it stays
      // in the text, so "a\n" keeps both the backslash and the n.
      if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) ++i;
      out += s[i];
    }
    if (i >= s.size()) throw LineError{"a quote is not closed"};
    s.remove_prefix(i + 1);
    // Without this, "a"b would be read as two arguments.
    if (!s.empty() && !IsSpace(s.front())) throw LineError{"a closing quote must end the argument"};
    return out;
  }
  size_t end = 0;
  while (end < s.size() && !IsSpace(s[end])) ++end;
  out = std::string(s.substr(0, end));
  s.remove_prefix(end);
  return out;
}

// The last argument: quoted, or everything to the end of the line.
std::string Rest(std::string_view s, const char* what) {
  s = Trim(s);
  if (s.empty()) throw LineError{std::string("expected ") + what};
  // Unquoted text keeps its inner spaces, so press Start Game yields the name Start Game, and
  // backslashes in it are plain characters.
  if (s.front() != '"') return std::string(s);
  std::string value = Token(s);
  if (!Trim(s).empty()) throw LineError{std::string("nothing may follow the quoted ") + what};
  return value;
}

float Number(std::string_view& s, const char* what) {
  std::string token = Token(s);
  float value = 0;
  // from_chars stops at the first character it cannot use, so end must reach the token's end:
  // "1.5s" is refused. It also accepts "inf" and "nan", which the isfinite test turns away.
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (token.empty() || ec != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
    throw LineError{std::string("expected a number for ") + what + (token.empty() ? "" : ", not '" + token + "'")};
  return value;
}

void End(std::string_view s, const std::string& command) {
  if (!Trim(s).empty()) throw LineError{"too many arguments for " + command};
}

DriverCommand ParseLine(std::string_view line) {
  DriverCommand c;
  std::string word = Token(line);
  using K = DriverCommand::Kind;
  if (word == "wait") {
    c.kind = K::Wait;
    c.seconds = Number(line, "the seconds");
    if (c.seconds < 0) throw LineError{"cannot wait a negative time"};
    End(line, word);
  } else if (word == "wait-for") {
    c.kind = K::WaitFor;
    c.seconds = Number(line, "the seconds");
    if (c.seconds < 0) throw LineError{"cannot wait a negative time"};
    c.name = Rest(line, "an object name");
  } else if (word == "press") {
    c.kind = K::Press;
    c.name = Rest(line, "an object name");
  } else if (word == "tap") {
    c.kind = K::Tap;
    // Looks ahead on a copy, so for tap 100 50 the probe eats the 100 while line still holds both
    // numbers.
    std::string_view probe = line;
    if (Token(probe) == "world") {
      c.kind = K::TapWorld;
      line = probe;
    }
    c.point.x = Number(line, "X");
    c.point.y = Number(line, "Y");
    End(line, word);
  } else if (word == "stick") {
    c.kind = K::Stick;
    std::string side = Token(line);
    if (side != "left" && side != "right") throw LineError{"expected left or right after stick"};
    c.rightStick = side == "right";
    c.point.x = Number(line, "X");
    c.point.y = Number(line, "Y");
    c.seconds = Number(line, "the seconds");
    if (c.seconds < 0) throw LineError{"cannot hold a stick for a negative time"};
    End(line, word);
  } else if (word == "key") {
    c.kind = K::Key;
    // One token only, so a key name with a space has to be quoted.
    c.name = Token(line);
    if (c.name.empty()) throw LineError{"expected a key name"};
    if (!SdlEventPump::IsKeyName(c.name))
      throw LineError{"no key named '" + c.name +
                      "' (key names as \"space\", \"escape\", \"a\", \"left\" or \"back\")"};
    End(line, word);
  } else if (word == "screenshot") {
    c.kind = K::Screenshot;
    c.name = Rest(line, "a file name");
    if (!DriverScript::SafeScreenshotPath(c.name))
      throw LineError{std::string(DriverScript::kScreenshotRule) + ", not '" + c.name + "'"};
  } else if (word == "expect-scene" || word == "expect-active") {
    c.kind = word == "expect-scene" ? K::ExpectScene : K::ExpectActive;
    c.name = Rest(line, word == "expect-scene" ? "a scene name" : "an object name");
  } else if (word == "expect-text") {
    c.kind = K::ExpectText;
    c.name = Token(line);
    if (c.name.empty()) throw LineError{"expected an object name"};
    c.text = Rest(line, "the text");
  } else if (word == "quit") {
    c.kind = K::Quit;
    End(line, word);
  } else {
    throw LineError{"unknown command '" + word + "'"};
  }
  return c;
}

}  // namespace

DriverScript::Result DriverScript::Parse(std::string_view text, const std::string& file) {
  Result result;
  size_t at = 0;
  for (int number = 1;; ++number) {
    size_t newline = text.find('\n', at);
    // The last line may have no newline, and then npos takes the rest. After a final newline, at
    // equals the text's size, which substr allows and answers with an empty line.
    std::string_view line = Trim(text.substr(at, newline == std::string_view::npos ? newline : newline - at));
    // The line is trimmed by now, so an indented '#' also starts a comment; a '#' further along
    // belongs to the arguments.
    if (!line.empty() && line.front() != '#') {
      try {
        DriverCommand c = ParseLine(line);
        c.line = number;
        result.commands.push_back(std::move(c));
      } catch (const LineError& e) {
        // Drops the commands read so far, so a failed result never carries half a script.
        result.commands.clear();
        result.error = file + ":" + std::to_string(number) + ": " + e.message;
        return result;
      }
    }
    if (newline == std::string_view::npos) return result;
    at = newline + 1;
  }
}

DriverScript::Result DriverScript::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {{}, file.string() + ": cannot read the script"};
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

bool DriverScript::SafeScreenshotPath(const std::string& path) {
  // A NUL would cut the name short where the file is opened; a backslash is a separator elsewhere,
  // so "..\x.png" would climb out on another system.
  if (path.empty() || path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
  // These tests look only at the spelling of the path, not at the disk. "a/../b.png" is refused
  // although it would stay inside the folder.
  std::filesystem::path p(path);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  // The comparison is case-sensitive: "shots/a.png" passes and "a.PNG" does not.
  return p.extension() == ".png" && p.filename() != ".png";
}

}  // namespace eng
