// A full headless duel: the round scene "GamePlay" with both fighters steered by the computer,
// their weapons and the arena, stepped as the sim steps it. Reports how many times faster than real
// time a round runs on one core, and the heap allocations per step once the round runs steadily.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "app/GameSetup.h"
#include "duel/GameManager.h"
#include "duel/GamePlayScene.h"
#include "duel/PlayerDirection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "session/Manager.h"

namespace {

// One engine with the round loaded on a map, both fighters computer-steered at level 5.
struct Duel {
  explicit Duel(int map, int weaponB = 1, int weaponR = 14) : engine({.seed = 11, .headless = true}) {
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
    engine.LoadScene("GamePlay");
  }
  void WarmUp(int steps) {
    engine.RunFrames(steps);
    Manager::Instance()->gameState = GameState::Pause;
  }
  ~Duel() { SetComputerPlayer1(false); }
  eng::Engine engine;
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

// Heap allocations per step over 3000 steps of steady fighting; 0 is the sword against the katana.
void BM_DuelAllocationsPerStep(benchmark::State& state) {
  int weapon = static_cast<int>(state.range(0));
  Duel duel(22, weapon ? weapon : 1, weapon ? 1 : 14);  // walled in: nobody falls out of the world
  duel.WarmUp(600);
  for (auto _ : state) {
    long long before = bench::heapAllocations, box2dBefore = bench::box2dAllocations;
    duel.engine.RunFrames(3000);
    state.counters["newPerStep"] = static_cast<double>(bench::heapAllocations - before) / 3000;
    state.counters["box2dPerStep"] = static_cast<double>(bench::box2dAllocations - box2dBefore) / 3000;
  }
}
BENCHMARK(BM_DuelAllocationsPerStep)->Arg(0)->MELEE_FAMILIES->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
