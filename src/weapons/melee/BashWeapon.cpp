/*
 * Prepares the shared bash state once, then offers derived weapons a step opening and a shock wave
 * to call from their own moves.
 */
#include "weapons/melee/BashWeapon.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

void BashWeapon::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fields.ReadObject("Shockwave", Shockwave);
  fields.Read("ShockWave", ShockWave);
  fields.Read("yoyoPower", yoyoPower);
  if (!Shockwave) fields.Fail("Shockwave", "expected the shock wave object");
}

void BashWeapon::OnCreated() {
  WeaponBehaviour::OnCreated();
  // The weapon and three fighter parts can fill all four slots of BashMove, so a further Hold
  // could be ignored.
  bash_.Hold(&gameObject());
  bash_.Hold(FighterPart("bras", "bras (3)"));
  bash_.Hold(FighterPart("bras 2", "bras 2 (3)"));
  bash_.Hold(FighterPart("Corps", "Corps d"));
  if (!ShockWave.empty()) shockClip_ = eng::AudioClip::Get(ShockWave);
  if (Shockwave) Shockwave->SetActive(false);
  Power = engine().random.Range(0, 2);
}

void BashWeapon::BeginStep() {
  timeFirsAtt += 1;
  Cooldown -= 1;
  yoyoPower -= 1;
  // The count runs on below zero, so this draws once per cooldown. A move fired earlier restarts
  // the count and keeps the old draw.
  if (Cooldown == 0) Power = engine().random.Range(0, 2);
  Steer(rb.get(), maniment);
  ReadBashAim();
  ArmBash();
}

void BashWeapon::ThrowShockWave() {
  eng::Vec2 along = DefaultPowerDirection();
  // Angle and impulse come from one vector, so the wave is turned along its push.
  Launch(Shockwave.get(), transform().Position(), AngleOf(along), along * kShockImpulse);
  if (source && shockClip_) source->PlayOneShot(shockClip_);
}
