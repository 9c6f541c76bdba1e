#pragma once
#include "platform/core/Singleton.h"

// Slow motion: SlowMotion() drops the engine's time scale to `slowdownFactor` (each physics step
// then covers that share of 0.02 s; steps still come 50 times a real second), and every frame the
// scale climbs back by real frame time / `slowdownLength` until time runs normally again.
class TimerManager : public eng::Singleton<TimerManager> {
 public:
  bool isSlowMotion = false;
  float slowdownFactor = 0.05f;
  float slowdownLength = 2;  // seconds of real time from stopped to normal

  void Load(eng::FieldReader& fields) override;
  void SlowMotion();
  void OnFrame() override;
  void OnDestroyed() override;
};
