// The largest wave of the survival table, headless: the round scene with its twenty enemies
// chasing the computer-steered player on the plain layout. Reports how many times faster than real time the wave
// runs, and the heap allocations per step once every enemy is spawned.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "app/GameSetup.h"
#include "duel/match/GameManager.h"
#include "duel/match/GamePlayScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "session/GameParameter.h"
#include "session/Manager.h"
#include "survival/AISurvival.h"
#include "survival/MapSurvivalManager.h"

namespace {

struct Wave {
  Wave() : engine({.seed = 11, .headless = true}) {
    eng::Log::SetMinimumLevel(eng::LogLevel::Error);
    skirmora::InstallGame(engine, true);
    SetComputerPlayer1(true);
    Manager* session = Manager::Instance();
    Manager::database->isFirstTut = true;
    session->gameMode = GameMode::Survival;
    session->ResetSurvival();
    session->currentRound = 1000;  // past the table's end: its last, largest row
    GameManager* gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    gm->Survival = true;
    engine.LoadScene("GamePlay");
    engine.RunFrames(2);
    // On the plain layout: a layout with a gap would thin the wave out as enemies fall through it.
    MapSurvivalManager* survival = MapSurvivalManager::Instance();
    survival->CreateMap(0);
    for (auto& enemy : survival->listAiCurrentRound) survival->PlaceAtSpawn(*enemy->GetComponent<AISurvival>());
    // Nobody may fall or win while measuring: hits and bites take nothing.
    GameParameter::coefficientDamePlayerSurvival = 0;
    GameParameter::coefficientArmorPlayerSurvival = 1e9f;
    engine.RunFrames(400);
  }
  ~Wave() { SetComputerPlayer1(false); }
  eng::Engine engine;
};

void BM_LargestWave(benchmark::State& state) {
  Wave wave;
  state.counters["enemies"] = static_cast<double>(MapSurvivalManager::Instance()->listAiCurrentRound.size());
  long long steps = 0;
  for (auto _ : state) {
    wave.engine.FrameHeadless();
    ++steps;
  }
  state.counters["realTimeFactor"] =
      benchmark::Counter(static_cast<double>(steps) * eng::Time::kFixedStep, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LargestWave)->Unit(benchmark::kMicrosecond);

void BM_LargestWaveAllocationsPerStep(benchmark::State& state) {
  constexpr int kSteps = 3000;
  {
    // A first wave plays every hit sound once: clips are made on their first use and kept.
    Wave warm;
    warm.engine.RunFrames(kSteps);
  }
  Wave wave;
  for (auto _ : state) {
    long long before = bench::heapAllocations, box2dBefore = bench::box2dAllocations;
    auto start = std::chrono::steady_clock::now();
    wave.engine.RunFrames(kSteps);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["newPerStep"] = static_cast<double>(bench::heapAllocations - before) / kSteps;
    state.counters["box2dPerStep"] = static_cast<double>(bench::box2dAllocations - box2dBefore) / kSteps;
    // The same fixed stretch of the wave every run, so figures from different runs compare.
    state.counters["realTimeFactor"] = kSteps * eng::Time::kFixedStep / seconds;
    state.counters["enemiesLeft"] = static_cast<double>(MapSurvivalManager::Instance()->listAiCurrentRound.size());
  }
}
BENCHMARK(BM_LargestWaveAllocationsPerStep)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
