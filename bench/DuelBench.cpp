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
  explicit Duel(int map) : engine({.seed = 11, .headless = true}) {
    eng::Log::SetMinimumLevel(eng::LogLevel::Error);
    skirmora::InstallGame(engine, true);
    SetComputerPlayer1(true);
    Manager* session = Manager::Instance();
    Manager::database->isFirstTut = true;
    session->gameMode = GameMode::QuickPlay;
    GameManager* gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    gm->map = map;
    gm->weaponB = 1;   // Sword
    gm->weaponR = 14;  // katana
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

// Heap allocations per step over 3000 steps of steady fighting.
void BM_DuelAllocationsPerStep(benchmark::State& state) {
  Duel duel(22);  // walled in: nobody falls out of the world while it is counted
  duel.WarmUp(600);
  for (auto _ : state) {
    long long before = bench::heapAllocations, box2dBefore = bench::box2dAllocations;
    duel.engine.RunFrames(3000);
    state.counters["newPerStep"] = static_cast<double>(bench::heapAllocations - before) / 3000;
    state.counters["box2dPerStep"] = static_cast<double>(bench::box2dAllocations - box2dBefore) / 3000;
  }
}
BENCHMARK(BM_DuelAllocationsPerStep)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
