/*
 * Keeps Sword's gauge, aim and step order but replaces what the body does within them: outside a
 * move the stick steers the hammer, and during one it is pushed across its handle while
 * Sword::OnStep drains the gauge.
 */
#include "weapons/melee/Hammer.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PointEffector.h"
#include "platform/physics/Rigidbody.h"

void Hammer::Load(eng::FieldReader& fields) {
  Sword::Load(fields);
  fields.ReadComponent("KnockBack", KnockBack);
  fields.ReadComponent("KnockBackTaille", KnockBackTaille);
}

void Hammer::OnCreated() {
  Sword::OnCreated();
  if (KnockBack) KnockBack->SetForceMagnitude(kKnockBackStrength);
  if (KnockBackTaille) KnockBackTaille->SetRadius(kKnockBackRadius);
}

void Hammer::IdleStep() {
  Steer(rbSword.get(), maniment);
}

void Hammer::MoveStep() {
  // Across the handle, towards the side of the aim: the head swings round the hand.
  if (!rbSword) return;
  // An aim whose x is exactly 0 gives no push.
  if (Powerhit.x < 0)
    rbSword->AddRelativeForce(eng::Vec2{0, speed2} * eng::Time::kFixedStep);
  else if (Powerhit.x > 0)
    rbSword->AddRelativeForce(eng::Vec2{0, -speed2} * eng::Time::kFixedStep);
}

void Hammer::StartMove() {
  if (skillEffect) skillEffect->SetActive(true);
  PlayPowerAbility();
  RecupHit = 100;
}

void Hammer::EndMove() {
  Sword::EndMove();
  // With LockThreshold at kGaugeFull, this makes Sword::OnStep clear Powerhit on each step until
  // the gauge is full again.
  zeroAtteintGaz = true;
}
