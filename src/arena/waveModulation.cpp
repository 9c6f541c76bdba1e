/*
 * Drifts the width by random amounts of up to 0.0001 a step, reversing beyond 0.06 or 0.02, and
 * leaves the height alone.
 */
#include "arena/waveModulation.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

void waveModulation::OnCreated() {
  Mod = transform().localScale().x;
}

void waveModulation::OnStep() {
  if (Mod > 0.06f) Grow = false;
  if (Mod < 0.02f) Grow = true;
  eng::Random& r = engine().random;
  Mod += Grow ? r.Range(0.0f, 0.0001f) : r.Range(-0.0001f, 0.0f);
  transform().SetLocalScale({Mod, transform().localScale().y});
}
