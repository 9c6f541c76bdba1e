/*
 * Plays survival runs without a display, the computer standing in for player 1, and reports each
 * run as a line of JSON with a summary after the last. The arguments are first recognised and
 * parsed into options or an error; the run loop then loads the scene afresh for each run and
 * advances it frame by frame. It follows a run through MapSurvivalManager, whose wave list
 * supplies the targets and shows when to ask for the next round, and whose player health and fall
 * flag tell how the run ended.
 */
#include "survival/SurvivalSim.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

#include "duel/fighter/PlayerDirection.h"
#include "duel/fighter/barre.h"
#include "duel/match/GameManager.h"
#include "duel/match/GamePlayScene.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/KeyValueStore.h"
#include "session/GameParameter.h"
#include "session/Manager.h"
#include "survival/AISurvival.h"
#include "survival/ISurvivalScreen.h"
#include "survival/MapSurvivalManager.h"

namespace {

// A run that gets to round 61 ends there and reports 61 rounds.
constexpr int kRoundLimit = 60;
// A run still going after an hour of play ends there.
constexpr long long kStepLimit = 50LL * 60 * 60;
constexpr int kRetarget = 10;  // steps between picks of the nearest enemy

// The whole string must be the number: "12x", "+5" and an empty value fail, as does one too large
// for long long. A number out of range is still written to out, so use it only when this returns
// true.
bool ParseWhole(const std::string& v, long long low, long long high, long long& out) {
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return ec == std::errc() && p == v.data() + v.size() && !v.empty() && out >= low && out <= high;
}

// The computer's hand chases the nearest standing enemy of the wave.
void Retarget(PlayerDirection& player, MapSurvivalManager& survival) {
  eng::Vec2 here = player.transform().Position();
  eng::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (auto& enemy : survival.listAiCurrentRound) {
    auto* ai = enemy ? enemy->GetComponent<AISurvival>() : nullptr;
    if (!ai || !ai->up || !ai->body) continue;
    float d = (ai->body->position() - here).Length();
    if (d < bestDistance) {
      bestDistance = d;
      best = &ai->body->gameObject();
    }
  }
  // With no enemy standing this clears the target.
  player.target = best;
}

}  // namespace

// Stops one short of the end, as a match needs a value after it; a trailing "--mode" does not
// count.
bool IsSurvivalSim(const std::vector<std::string>& args) {
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--mode" && args[i + 1] == "survival") return true;
  return false;
}

// Takes the arguments as pairs of option and value. The first problem returns at once with only
// the error set, and a repeated option keeps its last value.
SurvivalSimParse ParseSurvivalSimOptions(const std::vector<std::string>& args) {
  SurvivalSimParse result;
  SurvivalSimOptions o;
  bool haveP1 = false;
  auto fail = [&](std::string message) {
    result.error = "sim: " + std::move(message);
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a != "--mode" && a != "--p1" && a != "--runs" && a != "--seed")
      return fail("unknown survival option '" + a + "' (see skirmora --help)");
    if (i + 1 >= args.size()) return fail(a + " needs a value");
    const std::string& v = args[++i];
    long long n = 0;
    if (a == "--mode") {
      if (v != "survival") return fail("--mode survival is the only mode of this sim, not '" + v + "'");
    } else if (a == "--p1") {
      if (!ParseWhole(v, 1, 9, n)) return fail("--p1 needs a computer level from 1 to 9, not '" + v + "'");
      o.p1Level = static_cast<int>(n);
      haveP1 = true;
    } else if (a == "--runs") {
      if (!ParseWhole(v, 1, 10000, n)) return fail("--runs needs a whole number from 1 to 10000, not '" + v + "'");
      o.runs = static_cast<int>(n);
    } else {
      // Not read through ParseWhole, because long long ends at 9223372036854775807, about half of
      // the range a seed may take.
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
      if (ec != std::errc() || p != v.data() + v.size() || v.empty())
        return fail("--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'");
    }
  }
  if (!haveP1) return fail("needs --mode survival --p1 LEVEL");
  result.options = o;
  return result;
}

// options.runs must be at least 1, as the parser demands of --runs, because the summary's means
// divide by it.
int RunSurvivalSim(const SurvivalSimOptions& options, std::ostream& out,
                   const std::function<void(eng::Engine&)>& install) {
  // Simulated runs never touch the player's saved data.
  eng::KeyValueStore::SetMain(eng::KeyValueStore::InMemory());
  eng::Engine engine({.seed = options.seed, .headless = true});
  install(engine);
  SetComputerPlayer1(true);
  Manager* session = Manager::Instance();
  if (Manager::database) Manager::database->isFirstTut = true;
  GameManager* gm = engine.FindObjectOfType<GameManager>();
  if (!gm) gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
  gm->OnePlayer = true;
  gm->Survival = true;
  gm->HealthBar = true;

  long long totalRounds = 0, totalFelled = 0, totalSteps = 0, reached3 = 0, maxRounds = 0;
  double totalScore = 0;
  auto started = std::chrono::steady_clock::now();
  for (int run = 1; run <= options.runs; ++run) {
    session->gameMode = GameMode::Survival;
    // The resets come before the scene loads: the new manager takes its round, health and kill
    // score from the session on its first frame.
    session->ResetStory();
    session->ResetSurvival();
    engine.LoadScene("GamePlay");
    eng::Ref<PlayerDirection> player;
    long long steps = 0;
    const char* end = "limit";
    MapSurvivalManager* survival = nullptr;
    for (; steps < kStepLimit; ++steps) {
      engine.FrameHeadless();
      survival = MapSurvivalManager::Instance();
      // The manager finds the health bar only on its first frame; frames before that still count
      // as steps.
      if (!survival || !survival->hpPlayer) continue;
      if (!player)
        if (eng::GameObject* bout = engine.Find("bout")) {
          player = bout->GetComponent<PlayerDirection>();
          if (player) player->SetLevel(options.p1Level);
        }
      if (player && steps % kRetarget == 0) Retarget(*player, *survival);
      if (survival->hpPlayer->Hp <= 0) {
        // A fall also sets Hp to 0, in the same step as fellOff, so the flag is what tells the two
        // endings apart.
        end = survival->fellOff ? "fall" : "health";
        break;
      }
      if (survival->currentRound > kRoundLimit) {
        end = "round limit";
        break;
      }
      // Between rounds the computer takes the next round at once.
      if (survival->listAiCurrentRound.empty() && steps % 25 == 0) survival->NextRound();
    }
    // This is the round being played, not the number won: a run lost in its first round reports 1,
    // and one lost in round 3 counts towards reached3.
    int rounds = survival ? survival->currentRound : 0;
    int felled = survival ? survival->felled : 0;
    float score = survival && survival->hpPlayer ? survival->hpPlayer->TimeRecord : 0;
    out << "{\"run\":" << run << ",\"rounds\":" << rounds << ",\"felled\":" << felled
        << ",\"score\":" << std::lround(score) << ",\"end\":\"" << end << "\",\"steps\":" << steps << "}\n";
    totalRounds += rounds;
    totalFelled += felled;
    totalScore += score;
    totalSteps += steps;
    reached3 += rounds >= 3;
    maxRounds = std::max<long long>(maxRounds, rounds);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // A step is 0.02 s, so a run stopped by kStepLimit adds 180000 steps, or 3600 s of play;
  // computed in 36 s, that gives a realTimeFactor of 100.
  double played = static_cast<double>(totalSteps) * 0.02;
  out << "{\"summary\":{\"runs\":" << options.runs << ",\"p1\":" << options.p1Level
      << ",\"meanRounds\":" << static_cast<double>(totalRounds) / options.runs << ",\"maxRounds\":" << maxRounds
      << ",\"reachedRound3\":" << reached3 << ",\"meanFelled\":" << static_cast<double>(totalFelled) / options.runs
      << ",\"meanScore\":" << totalScore / options.runs
      << ",\"realTimeFactor\":" << (seconds > 0 ? played / seconds : 0) << "}}\n";
  SetComputerPlayer1(false);
  return 0;
}
