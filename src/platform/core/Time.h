#pragma once

namespace eng {

// Clock values of the running frame, read through Engine::Get().time.
struct Time {
  static constexpr float kFixedStep = 0.02f;  // 50 physics steps per second

  float deltaTime = 0;                      // scaled; inside physics step hooks it is the step length
  float unscaledDeltaTime = 0;              // frame length before time scale
  float stepDeltaTime = kFixedStep * 1.0f;  // length of the physics step (kFixedStep * timeScale)
  float timeScale = 1;                      // 0 freezes physics steps and scaled waits
  double time = 0;                          // scaled seconds since start
  double unscaledTime = 0;                  // unscaled seconds since start
  double realTime = 0;                      // wall clock since start; in headless runs it equals unscaledTime
  long long frameCount = 0;
  double frameLength = 0;  // unscaledDeltaTime as the double the frame was run with
  int frameSteps = 0;      // physics steps the running frame runs
  long long stepCount = 0;
  int targetFrameRate = 50;
  bool inPhysicsStep = false;
};

}  // namespace eng
