/*
 * Turns command-line arguments into options for a played match or a batch of simulated ones, and
 * runs them. The two option parsers return either options or an error text and start nothing.
 * StartMatch copies parsed options into the session and the duel controller, then calls the same
 * click handler as the chosen mode. RunSim plays its matches on a headless engine of its own and
 * writes JSON lines, with a text table added for a round robin.
 */
#include "duel/match/DuelCommandLine.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>

#include "duel/match/GameManager.h"
#include "duel/match/MatchSim.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ScratchDataFolder.h"
#include "session/Manager.h"
#include "weapons/WeaponCatalogue.h"

namespace {

// The whole text must be a number: "12x", " 12" and "+12" fail, and so does a value too large for
// an int. On failure out may already hold a partial result, as 12 for "12x", so callers must drop
// it.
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

// Splits at the first comma, so "1,14" gives 1 and 14, while "1,2,3" fails because "2,3" is not a
// number. Only the range is checked here; whether a weapon can be played is decided when the match
// or simulation starts.
bool ParseWeapons(const std::string& text, int& b, int& r) {
  auto comma = text.find(',');
  if (comma == std::string::npos) return false;
  return ParseInt(text.substr(0, comma), b) && ParseInt(text.substr(comma + 1), r) && b >= 0 && b <= 45 && r >= 0 &&
         r <= 45;
}

// A round robin's field: two or more different playable weapons, "1,14,38". Empty when it is fine,
// else what is wrong.
std::string ParseField(const std::string& text, std::vector<int>& field) {
  field.clear();
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    // A trailing or doubled comma leaves an empty part, which ParseInt refuses, so "1,14," is an
    // error.
    std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    int n = 0;
    if (!ParseInt(part, n) || n < 1 || n > WeaponCatalogue::kWeaponCount)
      return "needs weapon numbers from 1 to 45 separated by commas, not '" + text + "'";
    if (!WeaponCatalogue::Main().HasBehaviour(n)) return "names weapon " + part + ", which cannot be played yet";
    // Each weapon owns one row and one column of the result matrix, so a repeated number would
    // split its results and play it against itself.
    if (std::find(field.begin(), field.end(), n) != field.end()) return "names weapon " + part + " twice";
    field.push_back(n);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (field.size() < 2) return "needs at least two weapons";
  return "";
}

// Matches for each ordered pair of weapons when --matches is left out.
constexpr int kRoundRobinMatches = 10;
const char* kMapError = " needs a map number from 0 to 39 or 'random' (21 also means random)";
const char* kWeaponsError = " needs two weapon numbers from 0 to 45 separated by a comma, e.g. 1,14 (0 = random)";

}  // namespace

// This list of flags must match the one in ParseMatchOptions. A flag added only there would not
// mark a command line as a match when given alone.
bool IsMatchCommandLine(const std::vector<std::string>& args) {
  // Any of the match's flags counts, so one given without --mode gets the message that says so.
  for (const std::string& a : args)
    if (a == "--mode" || a == "--ai-level" || a == "--map" || a == "--weapons" || a == "--character") return true;
  return false;
}

MatchParse ParseMatchOptions(const std::vector<std::string>& args) {
  MatchParse result;
  MatchOptions o;
  bool haveMode = false;
  // Clears the options so that a result never carries both options and an error. Arguments already
  // put in rest stay there.
  auto fail = [&](std::string message) {
    result.options.reset();
    result.error = std::move(message);
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool ours = a == "--mode" || a == "--ai-level" || a == "--map" || a == "--weapons" || a == "--character";
    if (!ours) {
      // Arguments that are not the match's own are handed back in their order instead of being
      // refused.
      result.rest.push_back(a);
      continue;
    }
    if (i + 1 >= args.size()) return fail(a + " needs a value");
    // The next argument is taken as the value whatever it looks like, so "--map --mode" fails as a
    // bad map value instead of being read as two flags.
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
      if (!ParseWeapons(v, o.weaponB, o.weaponR))
        return fail("--weapons" + std::string(kWeaponsError) + ", not '" + v + "'");
    } else if (a == "--character") {
      // A leading dash is taken for a flag that followed too early. Whether the id exists is not
      // known here; StartMatch looks it up.
      if (v.empty() || v[0] == '-') return fail("--character needs a character id, e.g. char_default");
      o.character = v;
    }
  }
  // Checked after the loop so that --mode may stand anywhere among the arguments. A list without
  // any match flag also ends here, which is the case IsMatchCommandLine tells apart beforehand.
  if (!haveMode) return fail("--ai-level, --map, --weapons and --character need --mode quickplay|twoplayer");
  result.options = o;
  return result;
}

// Stricter than ParseMatchOptions: an unknown option is an error, since nothing is handed back.
// Options that depend on each other are compared only after the loop, so their order does not
// matter.
SimParse ParseSimOptions(const std::vector<std::string>& args) {
  SimParse result;
  SimOptions o;
  bool haveMatches = false, haveP1 = false, haveP2 = false;
  auto fail = [&](std::string message) {
    result.error = "sim: " + std::move(message);
    return result;
  };
  bool haveWeapons = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The one option without a value, so it is handled before the check that a value follows.
    if (a == "--round-robin") {
      o.roundRobin = true;
      continue;
    }
    if (a != "--matches" && a != "--p1" && a != "--p2" && a != "--map" && a != "--weapons" && a != "--field" &&
        a != "--seed")
      return fail("unknown option '" + a + "' (see skirmora --help)");
    if (i + 1 >= args.size()) return fail(a + " needs a value");
    const std::string& v = args[++i];
    if (a == "--matches") {
      if (!ParseInt(v, o.matches) || o.matches < 1 || o.matches > 100000)
        return fail("--matches needs a whole number from 1 to 100000, not '" + v + "'");
      haveMatches = true;
    } else if (a == "--p1" || a == "--p2") {
      // The reference lets one branch fill either player's level, and the matching flag records
      // that it was given, which the default level alone could not show.
      int& level = a == "--p1" ? o.p1Level : o.p2Level;
      if (!ParseLevel(v, level)) return fail(a + " needs a computer level from 1 to 9, not '" + v + "'");
      (a == "--p1" ? haveP1 : haveP2) = true;
    } else if (a == "--map") {
      if (!ParseMap(v, o.map)) return fail("--map" + std::string(kMapError) + ", not '" + v + "'");
    } else if (a == "--weapons") {
      if (!ParseWeapons(v, o.weaponB, o.weaponR))
        return fail("--weapons" + std::string(kWeaponsError) + ", not '" + v + "'");
      haveWeapons = true;
    } else if (a == "--field") {
      std::string problem = ParseField(v, o.field);
      if (!problem.empty()) return fail("--field " + problem);
    } else if (a == "--seed") {
      // Parsed straight into the seed because its range is wider than the int that ParseInt reads.
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
      if (ec != std::errc() || p != v.data() + v.size() || v.empty())
        return fail("--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'");
    }
  }
  // A round robin can fill in what is missing: 10 matches a pairing and the default levels. Plain
  // matches have no such fallback and need --matches, --p1 and --p2. A lone --p1 or --p2 is
  // refused in both cases.
  if (o.roundRobin) {
    if (haveWeapons) return fail("--round-robin plays every weapon of its field; leave out --weapons");
    if (haveP1 != haveP2) return fail("--round-robin needs both --p1 and --p2, or neither (level 5 each)");
    if (!haveMatches) o.matches = kRoundRobinMatches;
  } else if (!o.field.empty()) {
    return fail("--field goes with --round-robin");
  } else if (!haveMatches || !haveP1 || !haveP2) {
    return fail("needs --matches N --p1 LEVEL --p2 LEVEL (or --round-robin)");
  }
  result.options = o;
  return result;
}

// Running matches ------------------------------------------------------------------------------

namespace {

GameManager* EnsureDuelController() {
  // An existing controller is reused, so that a second one is not created beside it.
  if (GameManager* gm = GameManager::instance.get()) return gm;
  eng::GameObject* o = eng::Engine::Get().CreateObject("GameManager");
  return o->AddComponent<GameManager>();
}

// A weapon still without behaviour cannot be chosen directly.
std::string CheckWeapons(int b, int r) {
  // Zero asks for a random weapon and passes. The first unplayable weapon ends the check, so when
  // both are, only player 1's is reported.
  for (int n : {b, r})
    if (n != 0 && !WeaponCatalogue::Main().HasBehaviour(n))
      return "weapon " + std::to_string(n) + " is not playable yet (0 picks a random playable one)";
  return {};
}

// A direct choice of a weapon still without behaviour gives way to a random one; the other side's
// choice stands.
int PlayableOrRandom(int weaponNumber, const char* side) {
  // A started match goes on with 0, a random pick, where a simulation is refused by CheckWeapons.
  if (weaponNumber == 0 || WeaponCatalogue::Main().HasBehaviour(weaponNumber)) return weaponNumber;
  eng::Log::Error("--weapons: weapon {} is not playable yet; {} gets a random playable one", weaponNumber, side);
  return 0;
}

}  // namespace

// The session and the controller are filled in first and the click handler is called last, when
// every option is in place. A bad weapon or character is logged and replaced, so the match still
// starts.
void StartMatch(const MatchOptions& options) {
  Manager* session = Manager::Instance();
  GameManager* gm = EnsureDuelController();
  int weaponB = PlayableOrRandom(options.weaponB, "player 1");
  int weaponR = PlayableOrRandom(options.weaponR, "player 2");
  // A match started directly is a normal match, not the first-run tutorial; the next save records the
  // tutorial as done, since the player has now played.
  if (Manager::database) Manager::database->isFirstTut = true;
  session->gameMode = options.mode;
  session->ResetStory();
  // Only quick play draws an opponent; two-player mode has a second person on the other side.
  if (options.mode == GameMode::QuickPlay) session->RandomIdEnemy();
  if (!options.character.empty()) {
    const auto& ids = session->setting.listIdCharacter;
    if (std::find(ids.begin(), ids.end(), options.character) == ids.end()) {
      eng::Log::Error("--character: no character '{}' in the catalogue; the saved one is used", options.character);
    } else {
      // As a trial: it lasts this match and leaves the saved record alone.
      session->isTryCharacer = session->isTryCharacer1 = true;
      session->idTempCharacter = options.character;
    }
  }
  gm->AiLevel = options.aiLevel;
  gm->map = options.map;
  gm->weaponB = weaponB;
  gm->weaponR = weaponR;
  // Quick play draws the opponent's weapon itself; a chosen one is held as a trial for the match.
  if (options.mode == GameMode::QuickPlay && weaponR != 0) {
    session->isTryWeapon = true;
    session->isTryPlayer1 = false;
    session->idTempWeapon = weaponR;
  }
  if (options.mode == GameMode::TwoPlayer)
    gm->OnMultiplayClick();
  else
    gm->OnSinglePlayClick();
}

namespace {

nlohmann::json SideJson(const MatchSim::Side& side) {
  // Damage is rounded to three decimals, so 0.12345 is written as 0.123.
  return {{"weapon", side.weapon},
          {"powerMoves", side.powerMoves},
          {"hits", side.hits},
          {"damage", std::round(side.damage * 1000.0) / 1000.0}};
}

// Round counts over many matches, and the process's own CPU time for the speed figure, so other
// work on the machine does not count.
struct SimTotals {
  int matches = 0, p1Matches = 0, rounds = 0, p1Rounds = 0, byFall = 0, timeouts = 0, met = 0;
  long long roundSteps = 0, steps = 0;

  void Add(const MatchSim::Match& m) {
    matches += 1;
    // A bool adds 1 or 0, so these sums count the matches and rounds that player 1 won.
    p1Matches += m.p1Won;
    steps += m.steps;
    for (const MatchSim::Round& r : m.rounds) {
      rounds += 1;
      p1Rounds += r.p1Won;
      roundSteps += r.steps;
      // Rounds with any other cause get no counter here; RunSim reports them as the remainder,
      // roundsByHealth.
      byFall += std::string_view(r.cause) == "fall";
      timeouts += std::string_view(r.cause) == "timeout";
      // Counts the rounds in which the fighters came within the meeting distance at least once.
      met += r.closest <= MatchSim::kMeetDistance;
    }
  }
};

nlohmann::json MatchJson(int number, const MatchSim::Match& m) {
  // Starting from an explicit array keeps "rounds" a list even for a match without rounds.
  nlohmann::json rounds = nlohmann::json::array();
  for (const MatchSim::Round& r : m.rounds)
    rounds.push_back({{"winner", r.p1Won ? "p1" : "p2"},
                      {"cause", r.cause},
                      {"steps", r.steps},
                      {"map", r.map},
                      {"closest", std::round(r.closest * 100.0) / 100.0},
                      {"p1", SideJson(r.sides[0])},
                      {"p2", SideJson(r.sides[1])}});
  return {{"match", number}, {"winner", m.p1Won ? "p1" : "p2"}, {"steps", m.steps}, {"rounds", rounds}};
}

nlohmann::json SpeedJson(long long steps, std::clock_t cpuStarted, std::chrono::steady_clock::time_point started) {
  double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  double cpuSeconds = static_cast<double>(std::clock() - cpuStarted) / CLOCKS_PER_SEC;
  // A very short run can measure zero CPU time, and the speed is then reported as 0 instead of
  // dividing by it. The real-time factor below is simulated seconds per CPU second: were a step
  // 0.02 s long, 5000 steps a second would give 100.
  double stepsPerSecond = cpuSeconds > 0 ? steps / cpuSeconds : 0;
  return {{"physicsSteps", steps},
          {"cpuSeconds", cpuSeconds},
          {"wallSeconds", wallSeconds},
          {"physicsStepsPerSecond", stepsPerSecond},
          {"realTimeFactor", stepsPerSecond * eng::Time::kFixedStep}};
}

// Every playable weapon against every other, on both sides: the round win rate of each row weapon
// against each column weapon, and against the whole field.
void RoundRobin(const SimOptions& options, MatchSim& sim, std::ostream& out) {
  std::vector<int> weapons = options.field;
  // Without --field, every weapon that has behaviour takes part, in number order.
  if (weapons.empty())
    for (int n = 1; n <= WeaponCatalogue::kWeaponCount; ++n)
      if (WeaponCatalogue::Main().HasBehaviour(n)) weapons.push_back(n);
  size_t count = weapons.size();
  // A cell holds the row weapon's rounds against the column weapon, with both seatings added
  // together. The cells [a][b] and [b][a] have the same played count, and their wins add up to it.
  struct Cell {
    int won = 0, played = 0;
  };
  std::vector<std::vector<Cell>> cells(count, std::vector<Cell>(count));
  struct Use {
    int rounds = 0, powerMoves = 0, hits = 0;
    double damage = 0;
  };
  std::vector<Use> uses(count);
  SimTotals totals;
  auto started = std::chrono::steady_clock::now();
  std::clock_t cpuStarted = std::clock();
  // The loops visit ordered pairs, so each pairing is played with either weapon on player 1's
  // side. Three weapons at 10 matches make 3 * 2 * 10 = 60 matches.
  for (size_t a = 0; a < count; ++a)
    for (size_t b = 0; b < count; ++b) {
      if (a == b) continue;
      for (int m = 0; m < options.matches; ++m) {
        MatchSim::Match match = sim.Play(options.p1Level, options.p2Level, options.map, weapons[a], weapons[b]);
        totals.Add(match);
        for (const MatchSim::Round& r : match.rounds) {
          // Each round is entered from both weapons' points of view. If a wins two rounds of
          // three, [a][b] gains 2 of 3 and [b][a] gains 1 of 3.
          cells[a][b].played += 1;
          cells[b][a].played += 1;
          (r.p1Won ? cells[a][b] : cells[b][a]).won += 1;
          for (int side = 0; side < 2; ++side) {
            // Side 0 is player 1, who carries weapon a in this pairing.
            Use& use = uses[side == 0 ? a : b];
            use.rounds += 1;
            use.powerMoves += r.sides[side].powerMoves;
            use.hits += r.sides[side].hits;
            use.damage += r.sides[side].damage;
          }
        }
      }
    }

  const auto& names = Manager::Instance()->setting.listIdWeapon;
  // Weapon numbers start at 1 and the list at 0. A number past the end of the list is shown as
  // digits.
  auto name = [&](int n) { return n - 1 < static_cast<int>(names.size()) ? names[n - 1] : std::to_string(n); };
  nlohmann::json matrix = nlohmann::json::array(), field = nlohmann::json::array(), rows = nlohmann::json::array();
  std::vector<double> fieldRates(count);
  for (size_t a = 0; a < count; ++a) {
    nlohmann::json row = nlohmann::json::array();
    int won = 0, played = 0;
    for (size_t b = 0; b < count; ++b) {
      const Cell& c = cells[a][b];
      // The diagonal and pairings without a round become null, so they cannot be mistaken for a
      // win rate of 0.
      row.push_back(a == b || !c.played ? nlohmann::json(nullptr) : nlohmann::json(double(c.won) / c.played));
      won += c.won;
      played += c.played;
    }
    matrix.push_back(row);
    // The rate pools all rounds instead of averaging the row, so longer pairings weigh more: 1 of
    // 2 and 4 of 4 give 5/6, not 0.75.
    fieldRates[a] = played ? double(won) / played : 0;
    const Use& u = uses[a];
    // A weapon without rounds gets 0 for its averages instead of a division by zero.
    double perRound = u.rounds ? 1.0 / u.rounds : 0;
    rows.push_back({{"weapon", weapons[a]},
                    {"name", name(weapons[a])},
                    {"rounds", played},
                    {"fieldWinRate", fieldRates[a]},
                    {"powerMovesPerRound", u.powerMoves * perRound},
                    {"hitsPerRound", u.hits * perRound},
                    {"damagePerRound", u.damage * perRound}});
  }
  nlohmann::json report{{"p1Level", options.p1Level},
                        {"p2Level", options.p2Level},
                        {"matchesPerPair", options.matches},
                        {"weapons", rows},
                        {"winRate", matrix},
                        {"rounds", totals.rounds},
                        {"roundsByFall", totals.byFall},
                        {"roundsTimedOut", totals.timeouts}};
  // Merges the speed figures into the report at the top level, beside the win rates.
  report.update(SpeedJson(totals.steps, cpuStarted, started));
  out << nlohmann::json{{"roundRobin", report}}.dump() << "\n";

  // The same as a table: the row weapon's round win rate against each column weapon, in percent.
  out << fmt::format("\nround win rate of the row weapon, level {} against level {}, {} {} a pairing each way\n",
                     options.p1Level, options.p2Level, options.matches, options.matches == 1 ? "match" : "matches");
  out << fmt::format("{:>20}", "");
  // Number, dash and percentage cells are all five characters wide after a space, which keeps the
  // columns in line.
  for (int n : weapons) out << fmt::format(" {:>5}", n);
  out << fmt::format(" {:>6}\n", "field");
  for (size_t a = 0; a < count; ++a) {
    // The label is cut to 20 characters, the width of the empty corner cell above, because a
    // longer name would push its row out of line.
    out << fmt::format("{:>20}", fmt::format("{} {}", weapons[a], name(weapons[a])).substr(0, 20));
    for (size_t b = 0; b < count; ++b) {
      const Cell& c = cells[a][b];
      if (a == b || !c.played)
        out << fmt::format(" {:>5}", "-");
      else
        out << fmt::format(" {:>4.0f}%", 100.0 * c.won / c.played);
    }
    out << fmt::format(" {:>5.0f}%\n", 100 * fieldRates[a]);
  }
}

}  // namespace

// Returns 2 for an unplayable weapon, before the store is replaced or an engine exists, and 0 once
// the matches are done. The install callback gets the new engine before the simulator is built on
// it.
int RunSim(const SimOptions& options, std::ostream& out, const std::function<void(eng::Engine&)>& install) {
  std::string weaponProblem = CheckWeapons(options.weaponB, options.weaponR);
  if (!weaponProblem.empty()) {
    eng::Log::Error("sim: --weapons: {}", weaponProblem);
    return 2;
  }
  // Simulated matches never touch the player's saved data, nor any file of the data folder.
  eng::KeyValueStore::SetMain(eng::KeyValueStore::InMemory());
  eng::ScratchDataFolder scratch;
  eng::Engine engine({.seed = options.seed, .headless = true});
  install(engine);
  {
    // The inner block destroys the simulator before the engine it refers to is shut down.
    MatchSim sim(engine);
    if (options.roundRobin) {
      RoundRobin(options, sim, out);
    } else {
      SimTotals totals;
      auto started = std::chrono::steady_clock::now();
      std::clock_t cpuStarted = std::clock();
      for (int match = 1; match <= options.matches; ++match) {
        MatchSim::Match m = sim.Play(options.p1Level, options.p2Level, options.map, options.weaponB, options.weaponR);
        totals.Add(m);
        // Each match is flushed as its own line, so a reader can follow a long run as it goes.
        out << MatchJson(match, m).dump() << "\n" << std::flush;
      }
      // As a double of at least 1, this makes the divisions below keep their fractions and never
      // divide by zero.
      double rounds = std::max(totals.rounds, 1);
      // The per-match rates divide by options.matches, which ParseSimOptions keeps at 1 or more.
      // Health rounds are what falls and timeouts leave over: 12 rounds with 3 falls and 1 timeout
      // give 8.
      nlohmann::json summary{
          {"matches", options.matches},
          {"p1Level", options.p1Level},
          {"p2Level", options.p2Level},
          {"p1WinRate", static_cast<double>(totals.p1Matches) / options.matches},
          {"p2WinRate", static_cast<double>(options.matches - totals.p1Matches) / options.matches},
          {"rounds", totals.rounds},
          {"p1RoundWinRate", totals.p1Rounds / rounds},
          {"roundsByFall", totals.byFall},
          {"roundsByHealth", totals.rounds - totals.byFall - totals.timeouts},
          {"roundsTimedOut", totals.timeouts},
          {"roundsMet", totals.met},
          {"meanRoundSteps", totals.roundSteps / rounds},
          {"meanRoundSeconds", totals.roundSteps / rounds * eng::Time::kFixedStep},
      };
      summary.update(SpeedJson(totals.steps, cpuStarted, started));
      out << nlohmann::json{{"summary", summary}}.dump() << "\n";
    }
  }
  engine.Shutdown();
  return 0;
}
