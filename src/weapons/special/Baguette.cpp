/*
 * Throws one of three pooled projectiles per use and shows the drawn power as a trail colour.
 * OnStep runs the shared step first, returns strays, repaints the trail and only then fires a due
 * move. PowerMove reads StatePower for the throw and its sound before DrawPower picks the next
 * one, so the draw has to stay last.
 */
#include "weapons/special/Baguette.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "weapons/special/ReadPool.h"

void Baguette::Load(eng::FieldReader& fields) {
  RandomPower::Load(fields);
  ReadPool(fields, "arrow", arrow);
  ReadPool(fields, "caisse", caisse);
  ReadPool(fields, "Teleportation", Teleportation);
  fields.ReadComponent("TrailBaguette", TrailBaguette);
  fields.ReadNumber("speed", speed, 0, 1000);
  fields.Read("PowerAbilityAttack", PowerAbilityAttack);
  fields.Read("PowerAbilityShield", PowerAbilityShield);
  fields.Read("PowerAbilityTeleport", PowerAbilityTeleport);
}

eng::Color Baguette::PowerColor(int power) {
  return power == kBolt ? eng::Color{1, 0, 0} : power == kCrate ? eng::Color{0, 1, 0} : eng::Color{0, 0.5f, 1};
}

void Baguette::OnCreated() {
  RandomPower::OnCreated();
  if (TrailBaguette) TrailBaguette->startColor = PowerColor(StatePower);
}

void Baguette::OnStep() {
  bool due = StepSkeleton();
  for (ProjectilePool* pool : {&arrow, &caisse, &Teleportation}) pool->ReturnStrays(Origin());
  // The trail is repainted only once the cooldown is over, so until then it keeps the colour it
  // had at the throw.
  if (Cooldown <= 0 && TrailBaguette) TrailBaguette->startColor = PowerColor(StatePower);
  if (due) PowerMove();
}

eng::GameObject* Baguette::Throw(ProjectilePool& pool, float impulse) const {
  return pool.Shoot(Origin(), Heading(), Ahead() * impulse);
}

void Baguette::PowerMove() {
  PlayPowerAbility();
  Cooldown = kCooldown;
  directionChosen = false;
  // With speed 10 the bolt gets an impulse of 10, the crate 20 and the teleport marker about 6.7.
  switch (StatePower) {
    case kBolt:
      Throw(arrow, speed);
      Play(PowerAbilityAttack);
      break;
    case kCrate:
      if (eng::GameObject* crate = Throw(caisse, 2 * speed))
        crate->transform().SetWorldPose(Origin() + Ahead(), Heading() + 45);
      Play(PowerAbilityShield);
      break;
    default:
      Throw(Teleportation, speed / 1.5f);
      Play(PowerAbilityTeleport);
      break;
  }
  DrawPower();
}
