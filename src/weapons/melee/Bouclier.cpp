#include "weapons/melee/Bouclier.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

void Bouclier::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fields.ReadObject("Shockwave", Shockwave);
  fields.Read("ShockWave", ShockWave);
  fields.Read("yoyoPower", yoyoPower);
  if (!Shockwave) fields.Fail("Shockwave", "expected the shock wave object");
}

void Bouclier::OnCreated() {
  WeaponBehaviour::OnCreated();
  bash_.Hold(&gameObject());
  bash_.Hold(FighterPart("bras", "bras (3)"));
  bash_.Hold(FighterPart("bras 2", "bras 2 (3)"));
  bash_.Hold(FighterPart("Corps", "Corps d"));
  if (!ShockWave.empty()) shockClip_ = eng::AudioClip::Get(ShockWave);
  if (Shockwave) Shockwave->SetActive(false);
  Power = engine().random.Range(0, 2);
}

void Bouclier::OnStep() {
  timeFirsAtt += 1;
  Cooldown -= 1;
  yoyoPower -= 1;
  if (Cooldown == 0) Power = engine().random.Range(0, 2);
  Steer(rb.get(), maniment);
  ReadBashAim();
  ArmBash();
  if (Cooldown == BashMove::kShrinkAt) {
    if (rb) rb->SetDrag(0);
    bash_.Shrink(transform());
  }
  bash_.Step(Cooldown, yoyoPower);
  if (Cooldown > BashMove::kBashUntil && Power == 0 && rb)
    rb->MovePosition(rb->position() + PowerOrDefault() * kBashSpeed * eng::Time::kFixedStep);
  if (FiringGateOpen()) PowerMove();
}

void Bouclier::PowerMove() {
  Cooldown = BashMove::kCooldown;
  directionChosen = false;
  eng::Vec2 along = DefaultPowerDirection();
  if (Power == 1) {
    Launch(Shockwave.get(), transform().Position(), AngleOf(along), along * kShockImpulse);
    if (source && shockClip_) source->PlayOneShot(shockClip_);
    return;
  }
  PlayPowerAbility();
  yoyoPower = BashMove::kYoyoPower;
  bash_.Grow(transform());
  if (rb) rb->SetDrag(kBashDrag);
}

void Bouclier::DoAttack() {
  PowerMove();
}
