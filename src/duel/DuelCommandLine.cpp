#include "duel/DuelCommandLine.h"

#include <charconv>

namespace {

bool ParseInt(const std::string& text, int& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

bool ParseLevel(const std::string& text, int& out) {
  return ParseInt(text, out) && out >= 1 && out <= 9;
}

// A map index 0-39; 21 is the random map.
bool ParseMap(const std::string& text, int& out) {
  if (text == "random") {
    out = 21;
    return true;
  }
  return ParseInt(text, out) && out >= 0 && out <= 39;
}

bool ParseWeapons(const std::string& text, int& b, int& r) {
  auto comma = text.find(',');
  if (comma == std::string::npos) return false;
  return ParseInt(text.substr(0, comma), b) && ParseInt(text.substr(comma + 1), r) && b >= 0 && b <= 45 && r >= 0 &&
         r <= 45;
}

const char* kMapError = " needs a map number from 0 to 39 or 'random' (21 also means random)";
const char* kWeaponsError = " needs two weapon numbers from 0 to 45 separated by a comma, e.g. 1,14 (0 = random)";

}  // namespace

bool IsMatchCommandLine(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "--mode") return true;
  return false;
}

MatchParse ParseMatchOptions(const std::vector<std::string>& args) {
  MatchParse result;
  MatchOptions o;
  bool haveMode = false;
  auto fail = [&](std::string message) {
    result.options.reset();
    result.error = std::move(message);
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool ours = a == "--mode" || a == "--ai-level" || a == "--map" || a == "--weapons" || a == "--character";
    if (!ours) {
      result.rest.push_back(a);
      continue;
    }
    if (i + 1 >= args.size()) return fail(a + " needs a value");
    const std::string& v = args[++i];
    if (a == "--mode") {
      if (v == "quickplay")
        o.mode = GameMode::QuickPlay;
      else if (v == "twoplayer")
        o.mode = GameMode::TwoPlayer;
      else
        return fail("--mode needs quickplay or twoplayer, not '" + v + "'");
      haveMode = true;
    } else if (a == "--ai-level") {
      if (!ParseLevel(v, o.aiLevel)) return fail("--ai-level needs a level from 1 to 9, not '" + v + "'");
    } else if (a == "--map") {
      if (!ParseMap(v, o.map)) return fail("--map" + std::string(kMapError) + ", not '" + v + "'");
    } else if (a == "--weapons") {
      if (!ParseWeapons(v, o.weaponB, o.weaponR)) return fail("--weapons" + std::string(kWeaponsError) + ", not '" + v + "'");
    } else if (a == "--character") {
      if (v.empty() || v[0] == '-') return fail("--character needs a character id, e.g. char_default");
      o.character = v;
    }
  }
  if (!haveMode) return fail("--ai-level, --map, --weapons and --character need --mode quickplay|twoplayer");
  result.options = o;
  return result;
}

SimParse ParseSimOptions(const std::vector<std::string>& args) {
  SimParse result;
  SimOptions o;
  bool haveMatches = false, haveP1 = false, haveP2 = false;
  auto fail = [&](std::string message) {
    result.error = "sim: " + std::move(message);
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a != "--matches" && a != "--p1" && a != "--p2" && a != "--map" && a != "--weapons" && a != "--seed")
      return fail("unknown option '" + a + "' (see skirmora --help)");
    if (i + 1 >= args.size()) return fail(a + " needs a value");
    const std::string& v = args[++i];
    if (a == "--matches") {
      if (!ParseInt(v, o.matches) || o.matches < 1 || o.matches > 100000)
        return fail("--matches needs a whole number from 1 to 100000, not '" + v + "'");
      haveMatches = true;
    } else if (a == "--p1" || a == "--p2") {
      int& level = a == "--p1" ? o.p1Level : o.p2Level;
      if (!ParseLevel(v, level)) return fail(a + " needs a computer level from 1 to 9, not '" + v + "'");
      (a == "--p1" ? haveP1 : haveP2) = true;
    } else if (a == "--map") {
      if (!ParseMap(v, o.map)) return fail("--map" + std::string(kMapError) + ", not '" + v + "'");
    } else if (a == "--weapons") {
      if (!ParseWeapons(v, o.weaponB, o.weaponR)) return fail("--weapons" + std::string(kWeaponsError) + ", not '" + v + "'");
    } else if (a == "--seed") {
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
      if (ec != std::errc() || p != v.data() + v.size() || v.empty())
        return fail("--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'");
    }
  }
  if (!haveMatches || !haveP1 || !haveP2) return fail("needs --matches N --p1 LEVEL --p2 LEVEL");
  result.options = o;
  return result;
}

std::string DuelHelpText() {
  return R"(Matches:
  --mode quickplay|twoplayer   start a match at once (against the computer, or two players on one keyboard)
  --ai-level N                 the computer's level, 1 to 9 (default 5)
  --map N                      arena 0 to 39, or 'random' (default; 21 also means random)
  --weapons P1,P2              weapon numbers 1 to 45 of both fighters, 0 = random (default 0,0)
  --character ID               player 1's character id from the catalogue

  sim --matches N --p1 LEVEL --p2 LEVEL [--map N|random] [--weapons P1,P2] [--seed S]
                               computer against computer, headless; one JSON line per match, then a summary
)";
}
