/*
 * Turns command-line arguments into options for a direct match or a computer-against-computer
 * simulation, and runs either. The parsers stop at the first bad argument and return a message
 * instead of options. StartMatch fills in the session and the duel controller, then goes through
 * the controller's menu click, so the scene loads after its usual countdown. RunSim creates a
 * headless engine, loads the scene itself, advances it frame by frame and writes one JSON line per
 * match, then a summary. Both paths put their options into the same Manager session and
 * GameManager fields, which must be set before the round's scene loads.
 */
#include "duel/DuelCommandLine.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "duel/GameBegin.h"
#include "duel/GameManager.h"
#include "duel/GamePlayScene.h"
#include "duel/PlayerDirection.h"
#include "duel/barre.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "session/Manager.h"
#include "weapons/WeaponCatalogue.h"

namespace {

// Accepts the text only if the number uses all of it: for "12x" parsing stops at the x and the
// result is false, though out already holds 12. Callers must therefore drop out on failure, as the
// option parsers do by returning no options.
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

// Splits at the first comma, so "1,14" gives 1 and 14, while "1,2,3" leaves "2,3" for the second
// number and is refused. An empty half fails in ParseInt.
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
  // Any of the match's flags counts, so one given without --mode gets the message that says so.
  for (const std::string& a : args)
    if (a == "--mode" || a == "--ai-level" || a == "--map" || a == "--weapons" || a == "--character") return true;
  return false;
}

// Picks the match's flags out of the arguments and leaves the others, in their order, in rest for
// the caller. The argument after a flag is always taken as its value, even if it looks like a
// flag, and when a flag is repeated the last value wins.
MatchParse ParseMatchOptions(const std::vector<std::string>& args) {
  MatchParse result;
  MatchOptions o;
  bool haveMode = false;
  // Clears the options as it sets the error, so a result never carries both.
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
      if (!ParseWeapons(v, o.weaponB, o.weaponR))
        return fail("--weapons" + std::string(kWeaponsError) + ", not '" + v + "'");
    } else if (a == "--character") {
      // A leading dash most likely means that the id was left out and the next flag was read in
      // its place.
      if (v.empty() || v[0] == '-') return fail("--character needs a character id, e.g. char_default");
      o.character = v;
    }
  }
  // Arguments without a single match flag end here too, so the caller needs IsMatchCommandLine to
  // tell a plain start from a match with its mode missing.
  if (!haveMode) return fail("--ai-level, --map, --weapons and --character need --mode quickplay|twoplayer");
  result.options = o;
  return result;
}

// Stricter than ParseMatchOptions: an unknown argument is an error instead of being passed on. The
// match count and both levels are required; map, weapons and seed keep the defaults of SimOptions
// when not given.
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
      if (!ParseWeapons(v, o.weaponB, o.weaponR))
        return fail("--weapons" + std::string(kWeaponsError) + ", not '" + v + "'");
    } else if (a == "--seed") {
      // The seed's range goes far beyond an int, so ParseInt cannot read it; the same check of the
      // end pointer refuses trailing text.
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
      if (ec != std::errc() || p != v.data() + v.size() || v.empty())
        return fail("--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'");
    }
  }
  if (!haveMatches || !haveP1 || !haveP2) return fail("needs --matches N --p1 LEVEL --p2 LEVEL");
  result.options = o;
  return result;
}

// Running matches ------------------------------------------------------------------------------

namespace {

const char* kGamePlay = "GamePlay";

// Reuses the existing controller, because a second GameManager destroys itself in OnCreated and
// options written to it would be lost.
GameManager* EnsureDuelController() {
  if (GameManager* gm = GameManager::instance.get()) return gm;
  eng::GameObject* o = eng::Engine::Get().CreateObject("GameManager");
  return o->AddComponent<GameManager>();
}

// A weapon still without behaviour cannot be chosen directly.
std::string CheckWeapons(int b, int r) {
  // Zero passes because it asks for a random pick. The first other number without behaviour gives
  // the message; an empty result means that both can be used.
  for (int n : {b, r})
    if (n != 0 && !WeaponCatalogue::Main().HasBehaviour(n))
      return "weapon " + std::to_string(n) + " is not playable yet (0 picks a random playable one)";
  return {};
}

// How one round ended. The steps run from the first frame seen in the Playing state, so the
// countdown is left out; cause points to a string literal and is never freed.
struct RoundResult {
  bool p1Won = false;
  const char* cause = "health";
  long long steps = 0;
  int map = 0;
};

}  // namespace

// Prepares the session and controller first and calls the click handler last, since that call
// starts the countdown to the scene. Bad weapons or an unknown character are logged and replaced,
// and the match still starts.
void StartMatch(const MatchOptions& options) {
  Manager* session = Manager::Instance();
  GameManager* gm = EnsureDuelController();
  std::string weaponProblem = CheckWeapons(options.weaponB, options.weaponR);
  if (!weaponProblem.empty()) eng::Log::Error("{}; a random weapon is used instead", weaponProblem);
  // A match started directly is a normal match, not the first-run tutorial; the next save records the
  // tutorial as done, since the player has now played.
  if (Manager::database) Manager::database->isFirstTut = true;
  session->gameMode = options.mode;
  session->ResetStory();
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
  // One unplayable weapon makes both sides random: if only 14 in "1,14" has no behaviour, both
  // fields become 0.
  gm->weaponB = weaponProblem.empty() ? options.weaponB : 0;
  gm->weaponR = weaponProblem.empty() ? options.weaponR : 0;
  if (options.mode == GameMode::TwoPlayer)
    gm->OnMultiplayClick();
  else
    gm->OnSinglePlayClick();
}

// Plays the matches one after another in this call and returns 0, or 2 if a chosen weapon is not
// playable. That check comes before the store is replaced and the engine is made, so a refused run
// changes neither.
int RunSim(const SimOptions& options, std::ostream& out, const std::function<void(eng::Engine&)>& install) {
  std::string weaponProblem = CheckWeapons(options.weaponB, options.weaponR);
  if (!weaponProblem.empty()) {
    eng::Log::Error("sim: --weapons: {}", weaponProblem);
    return 2;
  }
  // Simulated matches never touch the player's saved data.
  eng::KeyValueStore::SetMain(eng::KeyValueStore::InMemory());
  // The seed is given once for the whole run, not once per match.
  eng::Engine engine({.seed = options.seed, .headless = true});
  install(engine);
  // Stays on for the whole run and is switched off again before the return.
  SetComputerPlayer1(true);

  Manager* session = Manager::Instance();
  if (Manager::database) {
    Manager::database->isFirstTut = true;
    // Both sides draw random weapons from the same set: the sim's player owns them all.
    for (auto& w : Manager::database->weapons) w.isUnlock = true;
  }
  GameManager* gm = EnsureDuelController();
  gm->OnePlayer = true;
  // The controller holds only the level of player 2; player 1 gets its own through SetLevel in
  // each round's scene.
  gm->AiLevel = options.p2Level;
  gm->map = options.map;

  int p1Matches = 0;
  long long totalRoundSteps = 0, totalSteps = 0;
  int rounds = 0, byFall = 0, timeouts = 0, p1Rounds = 0;
  // A round still undecided after three minutes goes to the healthier fighter.
  constexpr long long kRoundStepLimit = 9000;
  // Both clocks start after the engine and session are set up, so the speed figures cover only the
  // matches.
  auto started = std::chrono::steady_clock::now();
  std::clock_t cpuStarted = std::clock();

  for (int match = 1; match <= options.matches; ++match) {
    session->gameMode = GameMode::QuickPlay;
    session->ResetStory();
    session->RandomIdEnemy();
    // Written again for each match, since SetWeaponB can overwrite the first of the two.
    gm->weaponB = options.weaponB;
    gm->weaponR = options.weaponR;
    // GameManager clears these counters when its countdown loads the scene. Here the scene is
    // loaded directly, so they have to be cleared by hand.
    gm->nombreParty = gm->GaucheVictory = gm->DroiteVictory = 0;
    engine.LoadScene(kGamePlay);
    std::vector<RoundResult> results;
    // A roundStart of -1 means that no round is being timed, which is the case during the
    // countdown and after a result has been recorded.
    long long matchSteps = 0, roundStart = -1;
    eng::Ref<PlayerDirection> player1;
    int fallsBefore = 0, p1RoundsBefore = 0;
    // One pass is one frame, and the match ends when a side has two round wins. matchSteps counts
    // every frame, including those between rounds.
    while (session->playerBo < 2 && session->enemyBo < 2) {
      // The search is repeated on each pass until the fighter is found, and comes before the frame
      // so that the level is set before the fighter moves on.
      if (!player1) {
        // A new round's scene: player 1 plays at its own level.
        if (eng::GameObject* bout = engine.Find("bout")) {
          player1 = bout->GetComponent<PlayerDirection>();
          if (player1) player1->SetLevel(options.p1Level);
        }
      }
      engine.FrameHeadless();
      ++matchSteps;
      GameState state = session->gameState;
      // The counters are noted as play begins, because the end of the round is judged by which of
      // them has risen since.
      if (state == GameState::Playing && roundStart < 0) {
        roundStart = matchSteps;
        fallsBefore = gm->nombreParty;
        p1RoundsBefore = session->playerBo;
      }
      // A round first seen playing at step 150 is cut off at step 9150.
      if (roundStart >= 0 && state == GameState::Playing && matchSteps - roundStart >= kRoundStepLimit) {
        GameBegin* round = engine.FindObjectOfType<GameBegin>();
        barre* bar1 = nullptr;
        barre* bar2 = nullptr;
        for (barre* b : engine.FindObjectsOfType<barre>()) (b->playerOne ? bar2 : bar1) = b;
        // Equal health counts for player 1, as does a round where one of the bars is not found.
        bool p1Ahead = bar1 && bar2 ? bar1->Hp >= bar2->Hp : true;
        ++timeouts;
        results.push_back({p1Ahead, "timeout", matchSteps - roundStart, round ? round->mapPlayed : 0});
        // Cleared before the round is ended, so that a following EndGame state does not record the
        // same round again.
        roundStart = -1;
        session->EndStoryMode(p1Ahead);
        continue;
      }
      // The while condition stops the match at the second win, so the deciding round is listed
      // only if the state is EndGame by the end of that same frame.
      if (roundStart >= 0 && state == GameState::EndGame) {
        GameBegin* round = engine.FindObjectOfType<GameBegin>();
        bool fell = gm->nombreParty > fallsBefore;
        // With one win noted at the start, two now means that player 1 took the round; an
        // unchanged count gives it to player 2. The win must therefore be counted by the time
        // EndGame is seen.
        bool p1Won = session->playerBo > p1RoundsBefore;
        results.push_back({p1Won, fell ? "fall" : "health", matchSteps - roundStart, round ? round->mapPlayed : 0});
        roundStart = -1;
      }
    }
    bool p1Match = session->playerBo == 2;
    p1Matches += p1Match;
    totalSteps += matchSteps;
    nlohmann::json line{{"match", match}, {"winner", p1Match ? "p1" : "p2"}, {"steps", matchSteps}};
    nlohmann::json list = nlohmann::json::array();
    for (const RoundResult& r : results) {
      list.push_back({{"winner", r.p1Won ? "p1" : "p2"}, {"cause", r.cause}, {"steps", r.steps}, {"map", r.map}});
      totalRoundSteps += r.steps;
      ++rounds;
      p1Rounds += r.p1Won;
      // The view makes this compare the text; comparing the two pointers would depend on where the
      // literals are stored.
      byFall += std::string_view(r.cause) == "fall";
    }
    line["rounds"] = list;
    // Flushed per match, so a reader of the stream can follow a long run.
    out << line.dump() << "\n" << std::flush;
  }
  double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // Speed on one core: the process's own CPU time, so other work on the machine does not count.
  double cpuSeconds = static_cast<double>(std::clock() - cpuStarted) / CLOCKS_PER_SEC;
  // A very short run can measure no CPU time at all, hence the guard. For example, 100000 steps in
  // 4 CPU seconds are 25000 a second, and at 50 steps per second of play the real-time factor is
  // 500.
  double stepsPerSecond = cpuSeconds > 0 ? totalSteps / cpuSeconds : 0;
  // Rates per match need no guard, as the parser demands at least one match; those per round do,
  // since no round may have been recorded. Health is what remains: 20 rounds with 6 falls and 1
  // timeout give 13. physicsSteps includes countdowns, the round means do not.
  nlohmann::json summary{
      {"matches", options.matches},
      {"p1Level", options.p1Level},
      {"p2Level", options.p2Level},
      {"p1WinRate", static_cast<double>(p1Matches) / options.matches},
      {"p2WinRate", static_cast<double>(options.matches - p1Matches) / options.matches},
      {"rounds", rounds},
      {"p1RoundWinRate", rounds ? static_cast<double>(p1Rounds) / rounds : 0},
      {"roundsByFall", byFall},
      {"roundsByHealth", rounds - byFall - timeouts},
      {"roundsTimedOut", timeouts},
      {"meanRoundSteps", rounds ? static_cast<double>(totalRoundSteps) / rounds : 0},
      {"meanRoundSeconds", rounds ? static_cast<double>(totalRoundSteps) / rounds * eng::Time::kFixedStep : 0},
      {"physicsSteps", totalSteps},
      {"cpuSeconds", cpuSeconds},
      {"wallSeconds", wallSeconds},
      {"physicsStepsPerSecond", stepsPerSecond},
      {"realTimeFactor", stepsPerSecond * eng::Time::kFixedStep},
  };
  out << nlohmann::json{{"summary", summary}}.dump() << "\n";
  SetComputerPlayer1(false);
  engine.Shutdown();
  return 0;
}
