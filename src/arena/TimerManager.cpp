/*
 * Lowers the engine's time scale on request and eases it back each frame.
 */
#include "arena/TimerManager.h"

#include <algorithm>

#include "platform/core/FieldReader.h"

void TimerManager::Load(eng::FieldReader& f) {
  f.ReadNumber("slowdownFactor", slowdownFactor, 0.01f, 1);
  f.ReadNumber("slowdownLength", slowdownLength, 0.1f, 60);
}

void TimerManager::SlowMotion() {
  isSlowMotion = true;
  engine().SetTimeScale(slowdownFactor);
}

void TimerManager::OnFrame() {
  if (!isSlowMotion) return;
  eng::Engine& e = engine();
  // Unscaled time keeps the recovery from being slowed by the very scale it restores. From 0.05
  // with a length of 2, normal speed returns after about 1.9 real seconds.
  float scale = std::clamp(e.time.timeScale + e.time.unscaledDeltaTime / slowdownLength, 0.0f, 1.0f);
  if (scale >= 1) {
    isSlowMotion = false;
    scale = 1;
  }
  e.SetTimeScale(scale);
}

void TimerManager::OnDestroyed() {
  // A round torn down mid-slow-motion must not leave the next one slowed.
  if (isSlowMotion) engine().SetTimeScale(1);
}
