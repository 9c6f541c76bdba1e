// A full headless duel: the round scene "GamePlay" with both fighters steered by the computer,
// their weapons and the arena, stepped as the sim steps it. Reports how many times faster than real
// time a round runs on one core, the whole step against the time spent inside b2World::Step in the
// same steps, and the heap allocations per window of steady fighting.
#include <benchmark/benchmark.h>
#include <box2d/b2_world.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>

#include "AllocationCounter.h"
#include "app/GameSetup.h"
#include "duel/fighter/PlayerDirection.h"
#include "duel/match/GameManager.h"
#include "duel/match/GamePlayScene.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/ScratchDataFolder.h"
#include "session/Manager.h"
#include "weapons/WeaponCatalogue.h"

namespace {

// Time spent inside b2World::Step, summed by the stand-in below.
double box2dSeconds = 0;

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Our physics layer calls b2World::Step through the PLT of the Debian library, so this definition in
// the executable takes the calls and forwards them to the library's own, timing each one.
void b2World::Step(float timeStep, int32 velocityIterations, int32 positionIterations) {
  using StepFn = void (*)(b2World*, float, int32, int32);
  static StepFn real = reinterpret_cast<StepFn>(dlsym(RTLD_NEXT, "_ZN7b2World4StepEfii"));
  double start = Now();
  real(this, timeStep, velocityIterations, positionIterations);
  box2dSeconds += Now() - start;
}

namespace {

// One engine with the round loaded on a map, both fighters computer-steered at level 5. Quick play
// draws player 2's weapon itself unless `pinWeaponR` holds it to weaponR as a trial.
struct Duel {
  explicit Duel(int map, int weaponB = 1, int weaponR = 14, bool pinWeaponR = false)
      : engine({.seed = 11, .headless = true}), pinned(pinWeaponR) {
    eng::Log::SetMinimumLevel(eng::LogLevel::Error);
    skirmora::InstallGame(engine, true);
    SetComputerPlayer1(true);
    Manager* session = Manager::Instance();
    Manager::database->isFirstTut = true;
    session->gameMode = GameMode::QuickPlay;
    GameManager* gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    gm->map = map;
    gm->weaponB = weaponB;  // the sword unless a case says otherwise
    gm->weaponR = weaponR;  // the katana
    // Rounds must not end while measuring: the bars stay hidden (no deaths) and, once play is on,
    // the round is held in a state no report ends, so a fall does not reload the scene.
    gm->HealthBar = false;
    if (pinned) {
      session->isTryPlayer1 = false;
      session->idTempWeapon = weaponR;
    }
    LoadRound();
  }
  void LoadRound() {
    Manager::Instance()->isTryWeapon = pinned;
    engine.LoadScene("GamePlay");
    Manager::Instance()->isTryWeapon = false;
  }
  void WarmUp(int steps) {
    engine.RunFrames(steps);
    Manager::Instance()->gameState = GameState::Pause;
  }
  ~Duel() { SetComputerPlayer1(false); }
  eng::ScratchDataFolder scratch;  // the analytics lines go there, not to the player's data folder
  eng::Engine engine;
  bool pinned;
};

void BM_HeadlessDuel(benchmark::State& state) {
  Duel duel(static_cast<int>(state.range(0)));
  duel.WarmUp(400);  // past the countdown and the first contacts
  long long steps = 0;
  for (auto _ : state) {
    duel.engine.FrameHeadless();
    ++steps;
  }
  state.counters["realTimeFactor"] =
      benchmark::Counter(static_cast<double>(steps) * eng::Time::kFixedStep, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessDuel)->Arg(0)->Arg(12)->Arg(22)->Unit(benchmark::kMicrosecond);

// The melee families, each against the sword on the walled-in arena: the staff, shield, broad
// sword, axe, lance, knife, scythe, saw, boots, gloves, yo-yo and light sabers.
#define MELEE_FAMILIES \
  Arg(36)->Arg(22)->Arg(37)->Arg(19)->Arg(20)->Arg(12)->Arg(17)->Arg(18)->Arg(8)->Arg(9)->Arg(6)->Arg(25)

void BM_HeadlessDuelMelee(benchmark::State& state) {
  Duel duel(22, static_cast<int>(state.range(0)), 1);
  duel.WarmUp(400);
  long long steps = 0;
  for (auto _ : state) {
    duel.engine.FrameHeadless();
    ++steps;
  }
  state.counters["realTimeFactor"] =
      benchmark::Counter(static_cast<double>(steps) * eng::Time::kFixedStep, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessDuelMelee)->MELEE_FAMILIES->Unit(benchmark::kMicrosecond);

// The whole step against the time inside b2World::Step over the same steps, per arena family: light
// (0), moving platforms (12 and 24) and roofed (22). Timed in blocks of 200 steps, so the clock reads
// around each block cost nothing next to it.
void BM_DuelStepOverBox2D(benchmark::State& state) {
  Duel duel(static_cast<int>(state.range(0)));
  duel.WarmUp(400);
  double whole = 0;
  box2dSeconds = 0;
  long long steps = 0;
  for (auto _ : state) {
    double start = Now();
    duel.engine.RunFrames(200);
    whole += Now() - start;
    steps += 200;
  }
  state.counters["step_us"] = whole / steps * 1e6;
  state.counters["box2d_us"] = box2dSeconds / steps * 1e6;
  state.counters["ratio"] = whole / box2dSeconds;
}
BENCHMARK(BM_DuelStepOverBox2D)->Arg(0)->Arg(12)->Arg(24)->Arg(22)->MinTime(3)->Unit(benchmark::kMillisecond);

// Heap allocations in each window of 3000 steps of steady fighting, shields raised included; the
// maximum over the windows is the figure, since a mean hides the rare step that allocates. Sound clips
// are made up front, as a windowed game does at start-up (a headless run makes each on first use).
// 0 is the sword against the katana; a melee family fights the sword.
void BM_DuelAllocationsPerWindow(benchmark::State& state) {
  constexpr int kWindow = 3000, kWindows = 10;
  eng::AudioClip::LoadAll(true);
  int weapon = static_cast<int>(state.range(0));
  Duel duel(22, weapon ? weapon : 1, weapon ? 1 : 14);  // walled in: nobody falls out of the world
  duel.WarmUp(600);
  std::vector<PlayerDirection*> fighters = duel.engine.FindObjectsOfType<PlayerDirection>();
  for (auto _ : state) {
    long long maxOurs = 0, maxBox2d = 0, shields = 0, total = 0;
    for (int w = 0; w < kWindows; ++w) {
      long long heapAtStart = bench::heapAllocations, box2dAtStart = bench::box2dAllocations;
      for (int i = 0; i < kWindow; ++i) {
        duel.engine.FrameHeadless();
        // A raise sets the shield's freeze to 10 steps, one of which the same step uses up.
        for (PlayerDirection* f : fighters) shields += f->timeShield == 9;
      }
      maxOurs = std::max(maxOurs, bench::heapAllocations - heapAtStart);
      maxBox2d = std::max(maxBox2d, bench::box2dAllocations - box2dAtStart);
      total += bench::AllAllocations() - heapAtStart - box2dAtStart;
    }
    state.counters["max_new_per_window"] = static_cast<double>(maxOurs);
    state.counters["max_box2d_per_window"] = static_cast<double>(maxBox2d);
    state.counters["per_step"] = static_cast<double>(total) / (kWindow * kWindows);
    state.counters["shields_raised"] = static_cast<double>(shields);
  }
}
BENCHMARK(BM_DuelAllocationsPerWindow)->Arg(0)->MELEE_FAMILIES->Iterations(1)->Unit(benchmark::kMillisecond);

// The busiest ranged weapons against the sword: the pistol, the bombs, the rocket launcher, the arm
// cannon and the blowgun, whose bullets, blasts, trails and flashes all come from pools.
#define RANGED_FAMILIES Arg(4)->Arg(15)->Arg(26)->Arg(32)->Arg(42)
BENCHMARK(BM_HeadlessDuelMelee)->Name("BM_HeadlessDuelRanged")->RANGED_FAMILIES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DuelAllocationsPerWindow)
    ->Name("BM_DuelAllocationsPerWindowRanged")
    ->RANGED_FAMILIES->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The thrown weapons, each against the sword on the walled-in arena: the ink brush (its line, steel
// bars and crates), the bow, both boomerang pairs, the javelin, the stars and the ice-cream cone.
#define THROWN_FAMILIES Arg(30)->Arg(7)->Arg(35)->Arg(40)->Arg(24)->Arg(28)->Arg(10)
BENCHMARK(BM_HeadlessDuelMelee)->Name("BM_HeadlessDuelThrown")->THROWN_FAMILIES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DuelAllocationsPerWindow)
    ->Name("BM_DuelAllocationsPerWindowThrown")
    ->THROWN_FAMILIES->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The special weapons against the sword on the walled-in arena: the portal gun (portals carrying
// fighters), the hooks, wands, guitar, gauntlet of stones, pickaxes, armoured hand and energy blade.
#define SPECIAL_WEAPONS Arg(16)->Arg(3)->Arg(5)->Arg(13)->Arg(23)->Arg(27)->Arg(29)->Arg(33)
BENCHMARK(BM_HeadlessDuelMelee)->Name("BM_HeadlessDuelSpecial")->SPECIAL_WEAPONS->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DuelAllocationsPerWindow)
    ->Name("BM_DuelAllocationsPerWindowSpecial")
    ->SPECIAL_WEAPONS->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The sword against the katana on an arena, so the arena is all that differs between arenas (quick
// play's own draw for player 2 depends on what the arena's build took from the random generator
// first). A round a fall ends is started again, untimed: the held round would go on with both heads
// frozen where the fall was (or, with the zones off, falling for good), which no player sees.
void BM_HeadlessDuelFighting(benchmark::State& state) {
  Duel duel(static_cast<int>(state.range(0)), 1, 14, true);
  duel.WarmUp(400);
  GameManager* gm = GameManager::instance.get();
  int falls = gm->nombreParty;
  long long steps = 0, restarts = 0;
  for (auto _ : state) {
    duel.engine.FrameHeadless();
    ++steps;
    if (gm->nombreParty != falls) {
      state.PauseTiming();
      duel.LoadRound();
      duel.WarmUp(400);
      falls = gm->nombreParty;
      ++restarts;
      state.ResumeTiming();
    }
  }
  state.counters["realTimeFactor"] =
      benchmark::Counter(static_cast<double>(steps) * eng::Time::kFixedStep, benchmark::Counter::kIsRate);
  state.counters["restarts"] = static_cast<double>(restarts);
}

// Arenas whose hazards keep the most bodies moving: High Canopy (a swaying branch, floating mines
// and their blasts), Ash Peak (meteor rain every 5 s), Cloud Meadow (two track platforms), Gear Works
// (two presses pumping every 2 s), Magma Forge (meteors, lava vents and their bursts), Glacier
// (ice spikes growing out of cracks), Graveyard Hill (three ghouls from its spawners) and
// Crystal Cave (sparks riding weapons).
#define HAZARD_ARENAS Arg(16)->Arg(6)->Arg(27)->Arg(8)->Arg(18)->Arg(37)->Arg(32)->Arg(10)
BENCHMARK(BM_HeadlessDuelFighting)->Name("BM_HeadlessDuelHazards")->HAZARD_ARENAS->Unit(benchmark::kMicrosecond);

// Every arena once (21 is the code for a random one), for the goal that holds on each.
void EveryArena(benchmark::internal::Benchmark* b) {
  for (int map = 0; map < 40; ++map)
    if (map != 21) b->Arg(map);
}
BENCHMARK(BM_HeadlessDuelFighting)->Name("BM_HeadlessDuelEveryArena")->Apply(EveryArena)->Unit(benchmark::kMicrosecond);

// Heap allocations per 3000-step window on those arenas, over ten windows: meteors from the pool,
// the bomb going off and the tracks' legs included. (A fighter falling out ends the round once:
// the fall-out zones' switching off allocates a few times in that window; it is not arena code.)
void BM_HazardAllocationsPerWindow(benchmark::State& state) {
  constexpr int kWindow = 3000, kWindows = 10;
  eng::AudioClip::LoadAll(true);
  Duel duel(static_cast<int>(state.range(0)));
  duel.WarmUp(600);
  for (auto _ : state) {
    long long maxOurs = 0, maxBox2d = 0, total = 0;
    for (int w = 0; w < kWindows; ++w) {
      long long heapAtStart = bench::heapAllocations, box2dAtStart = bench::box2dAllocations;
      for (int i = 0; i < kWindow; ++i) duel.engine.FrameHeadless();
      maxOurs = std::max(maxOurs, bench::heapAllocations - heapAtStart);
      maxBox2d = std::max(maxBox2d, bench::box2dAllocations - box2dAtStart);
      total += bench::AllAllocations() - heapAtStart - box2dAtStart;
    }
    state.counters["max_new_per_window"] = static_cast<double>(maxOurs);
    state.counters["max_box2d_per_window"] = static_cast<double>(maxBox2d);
    state.counters["per_step"] = static_cast<double>(total) / (kWindow * kWindows);
  }
}
BENCHMARK(BM_HazardAllocationsPerWindow)->HAZARD_ARENAS->Iterations(1)->Unit(benchmark::kMillisecond);

// A round reload: the round scene torn down and built again from its templates, as between rounds.
// The computer draws its weapon anew each round; every weapon's template is read up front, so the
// figure is a reload's own work and not the first reading of a file.
void BM_RoundReload(benchmark::State& state) {
  Duel duel(22);
  for (int n = 1; n <= WeaponCatalogue::kWeaponCount; ++n)
    if (const WeaponCatalogueEntry* e = WeaponCatalogue::Main().Entry(n)) eng::Content::Json(e->templatePath);
  duel.WarmUp(100);
  long long allocations = 0, reloads = 0;
  for (auto _ : state) {
    long long before = bench::AllAllocations();
    duel.engine.LoadScene("GamePlay");
    allocations += bench::AllAllocations() - before;
    ++reloads;
    state.PauseTiming();
    duel.engine.RunFrames(5);
    state.ResumeTiming();
  }
  state.counters["allocations"] = static_cast<double>(allocations) / reloads;
}
BENCHMARK(BM_RoundReload)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
