/*
 * Runs the engine frame by frame and checks when steps, routines and timers take effect. Waiter's
 * routines note a step or frame count after each wait, so tests compare counts and do not depend
 * on the real clock. At time scale 1 a headless frame is 0.02 s with one step, which turns delays
 * into counts: 0.5 s is 25 steps. The windowed test passes its own frame lengths instead, and the
 * last test covers the seeded random numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"

namespace eng {
namespace {

struct Waiter : Component {
  std::vector<long long> resumedAtStep;  // step count at each resume
  Routine Scaled(float s) {
    co_await WaitSeconds{s};
    resumedAtStep.push_back(Engine::Get().time.stepCount);
  }
  Routine Real(float s) {
    co_await WaitRealSeconds{s};
    resumedAtStep.push_back(Engine::Get().time.stepCount);
  }
  // Unlike the other routines, this one puts frame counts in the list, not step counts.
  Routine Frames() {
    for (int i = 0; i < 3; ++i) {
      co_await NextFrame{};
      resumedAtStep.push_back(Engine::Get().time.frameCount);
    }
  }
  Routine Steps() {
    co_await NextStep{};
    resumedAtStep.push_back(Engine::Get().time.stepCount);
  }
  // Waiting a frame first makes the throw happen inside RunFrames, not inside StartRoutine, so the
  // tests see how the frame loop treats it.
  Routine Fails(bool badContent) {
    co_await NextFrame{};
    if (badContent) throw ContentError("arenas/map.json", "$.children[0]", "expected an object");
    throw std::runtime_error("a bug of the routine's own");
  }
};

TEST(TimeTest, BadContentInARoutineStopsTheRunOtherErrorsOnlyTheRoutine) {
  Engine engine;
  auto* w = engine.CreateObject("w")->AddComponent<Waiter>();
  w->StartRoutine(w->Fails(false));
  EXPECT_NO_THROW(engine.RunFrames(3));
  w->StartRoutine(w->Fails(true));
  EXPECT_THROW(engine.RunFrames(3), ContentError);
}

TEST(TimeTest, HeadlessFramesAreOneFiftiethOfASecondWithOneStepEach) {
  Engine engine;
  engine.RunFrames(50);
  EXPECT_NEAR(engine.time.time, 1.0, 1e-9);
  EXPECT_EQ(engine.time.stepCount, 50);
  EXPECT_EQ(engine.time.frameCount, 50);
  EXPECT_FLOAT_EQ(engine.time.stepDeltaTime, 0.02f);
}

TEST(TimeTest, WaitsResumeAtTheRightStepAndTimeScaleZeroFreezesScaledOnes) {
  Engine engine;
  auto* w = engine.CreateObject("w")->AddComponent<Waiter>();
  // The scaled wait needs 50 steps and the real one 25 frames. Ten frames pass before the freeze,
  // so the real wait ends 15 frames into it with the step count still at 10. The scaled wait has
  // 40 steps left, which run after the scale returns to 1.
  w->StartRoutine(w->Scaled(1.0f));
  w->StartRoutine(w->Real(0.5f));
  engine.RunFrames(10);
  engine.SetTimeScale(0);
  engine.RunFrames(100);  // real time goes on, scaled time and steps stand still
  ASSERT_EQ(w->resumedAtStep.size(), 1u);
  EXPECT_EQ(w->resumedAtStep[0], 10);
  EXPECT_EQ(engine.time.stepCount, 10);
  engine.SetTimeScale(1);
  engine.RunFrames(40);
  ASSERT_EQ(w->resumedAtStep.size(), 2u);
  EXPECT_EQ(w->resumedAtStep[1], 50);  // 1 s of game time = 50 steps
}

TEST(TimeTest, FrameAndStepWaits) {
  Engine engine;
  auto* w = engine.CreateObject("w")->AddComponent<Waiter>();
  w->StartRoutine(w->Frames());
  engine.RunFrames(5);
  EXPECT_EQ(w->resumedAtStep, (std::vector<long long>{1, 2, 3}));
  w->resumedAtStep.clear();
  // Five frames have already run with one step each, so the next step is number 6.
  w->StartRoutine(w->Steps());
  engine.FrameHeadless();
  EXPECT_EQ(w->resumedAtStep, (std::vector<long long>{6}));
}

TEST(TimeTest, RoutinesEndWithTheirObjectAndWhenStopped) {
  Engine engine;
  GameObject* o = engine.CreateObject("w");
  auto* w = o->AddComponent<Waiter>();
  w->StartRoutine(w->Scaled(0.1f));
  // Deactivation ends the routine for good: its 0.1 s is only 5 steps, yet 20 frames after the
  // object is active again it has not resumed.
  o->SetActive(false);
  engine.RunFrames(20);
  o->SetActive(true);
  engine.RunFrames(20);
  EXPECT_TRUE(w->resumedAtStep.empty());
  int id = w->StartRoutine(w->Scaled(0.1f));
  w->StopRoutine(id);
  engine.RunFrames(20);
  EXPECT_TRUE(w->resumedAtStep.empty());
}

TEST(TimeTest, TimedCallbacksFireOnScheduleAndDieWithTheirObject) {
  Engine engine;
  GameObject* o = engine.CreateObject("t");
  auto* c = o->AddComponent<Waiter>();
  std::vector<long long> once, repeating;
  c->Invoke([&] { once.push_back(engine.time.stepCount); }, 0.5f);
  // The first call is due after 0.1 s, step 5, and then every 25 steps: 30 and 55. The next would
  // be 80, which the second run of 60 frames passes, so a count still at 3 shows that destroying
  // the object ended the timer.
  c->InvokeRepeating([&] { repeating.push_back(engine.time.stepCount); }, 0.1f, 0.5f);
  engine.RunFrames(60);
  EXPECT_EQ(once, (std::vector<long long>{25}));
  EXPECT_EQ(repeating, (std::vector<long long>{5, 30, 55}));
  engine.Destroy(o);
  engine.RunFrames(60);
  EXPECT_EQ(repeating.size(), 3u);
}

TEST(TimeTest, TimersFireInCreationOrderAndOnesAddedOrCancelledByACallbackTakeEffect) {
  Engine engine;
  auto* c = engine.CreateObject("t")->AddComponent<Waiter>();
  std::vector<std::string> fired;
  // The cancelled callback captures a copy of this pointer, so the use count shows whether the
  // callback still exists; 1 means only this local is left.
  auto held = std::make_shared<int>(0);
  int late = c->Invoke([&, held] { fired.push_back("cancelled"); }, 0.3f);
  c->Invoke([&] { fired.push_back("b"); }, 0.1f);
  // Due at the same step as "b" but created after it, so it fires second. The zero delay timer it
  // adds comes next, and the 0.1 s one about five steps later, well within the frames run below.
  c->Invoke(
      [&] {
        fired.push_back("a");
        c->Invoke([&] { fired.push_back("added at once"); }, 0);
        c->Invoke([&] { fired.push_back("added later"); }, 0.1f);
      },
      0.1f);
  engine.RunFrames(1);
  c->CancelInvoke(late);
  engine.RunFrames(1);
  EXPECT_EQ(held.use_count(), 1);  // a cancelled callback lets go of what it holds at the next frame
  engine.RunFrames(20);
  EXPECT_EQ(fired, (std::vector<std::string>{"b", "a", "added at once", "added later"}));
}

TEST(TimeTest, WindowedFramesAccumulateFixedSteps) {
  Engine engine(Engine::Options{.seed = 1, .headless = false});
  // Steps are 0.02 s long: 0.05 holds two and leaves 0.01, which the next frame of 0.01 completes
  // into a third.
  engine.Frame(0.05);  // two steps, 0.01 carried over
  EXPECT_EQ(engine.time.stepCount, 2);
  engine.Frame(0.01);
  EXPECT_EQ(engine.time.stepCount, 3);
  engine.SetTimeScale(0.5f);
  engine.Frame(0.02);
  EXPECT_FLOAT_EQ(engine.time.stepDeltaTime, 0.01f);  // slow motion shortens the step
}

TEST(TimeTest, SeededRandomRepeatsAndRangesHoldTheirBounds) {
  Random a(42), b(42);
  for (int i = 0; i < 1000; ++i) {
    int v = a.Range(5, 10);
    EXPECT_EQ(v, b.Range(5, 10));
    EXPECT_GE(v, 5);
    EXPECT_LT(v, 10);
    float f = a.Range(-1.0f, 1.0f);
    // The result is dropped, but the draw keeps both generators at the same place in their
    // sequences; without it the integers compared in the next round would differ.
    b.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  // An empty range gives its lower bound, although the upper one is normally excluded for
  // integers.
  EXPECT_EQ(a.Range(3, 3), 3);
}

}  // namespace
}  // namespace eng
