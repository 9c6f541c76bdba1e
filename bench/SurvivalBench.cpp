// The largest wave of the survival table, headless: the round scene with its twenty enemies
// chasing the computer-steered player. Reports how many times faster than real time the wave
// runs, and the heap allocations per step once every enemy is spawned.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "app/GameSetup.h"
#include "duel/GameManager.h"
#include "duel/GamePlayScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "session/GameParameter.h"
#include "session/Manager.h"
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
  Wave wave;
  for (auto _ : state) {
    long long before = bench::heapAllocations, box2dBefore = bench::box2dAllocations;
    wave.engine.RunFrames(3000);
    state.counters["newPerStep"] = static_cast<double>(bench::heapAllocations - before) / 3000;
    state.counters["box2dPerStep"] = static_cast<double>(bench::box2dAllocations - box2dBefore) / 3000;
  }
}
BENCHMARK(BM_LargestWaveAllocationsPerStep)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
