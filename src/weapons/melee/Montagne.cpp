/*
 * Grows a rock by rescaling its transform on each step, starting over from t = 0 whenever it is
 * activated, so one object can be used for many impacts.
 */
#include "weapons/melee/Montagne.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void Montagne::Load(eng::FieldReader& fields) {
  fields.Read("Maxtaille", Maxtaille);
  fields.Read("rationTaille", rationTaille);
  fields.Read("rationGrossi", rationGrossi);
  fields.Read("HasSound", HasSound);
  fields.Read("sound", sound);
  fields.ReadComponent("source", source);
  if (rationTaille <= 0) fields.Fail("rationTaille", "expected a number above 0");
  // Both ratios are used as divisors below.
  if (rationGrossi <= 0) fields.Fail("rationGrossi", "expected a number above 0");
}

void Montagne::OnCreated() {
  if (!sound.empty()) clip_ = eng::AudioClip::Get(sound);
}

void Montagne::OnActivated() {
  t = 0;
  // Applied at once so the rock does not show the size left from its last use.
  Apply();
  if (HasSound && source && clip_) source->PlayOneShot(clip_);
}

void Montagne::OnDeactivated() {
  t = 0;
}

void Montagne::OnStep() {
  Apply();
  // With the default values each step closes a twentieth of the gap to 1: 0, 0.05, 0.0975.
  t += Maxtaille - t / rationGrossi;
}

void Montagne::Apply() {
  // A zero scale would leave the rock's collider without a shape.
  float s = t > 0.01f ? t : 0.01f;
  transform().SetLocalScale({s / rationTaille, s});
}
