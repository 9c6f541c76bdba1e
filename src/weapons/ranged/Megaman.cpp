/*
 * Combines recoil-free automatic fire with a beam that is one reused object, switched on by Beam
 * and moved to the muzzle by OnStep. Two counters run side by side after the power move: Cooldown
 * decides how long the beam shows, CountLaserBlock how long the cannon's rotation stays frozen.
 */
#include "weapons/ranged/Megaman.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

void Megaman::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fire.interval = kInterval;
  fire.reload = kReload;
  fire.Load(fields);
  fields.ReadObject("Laser", Laser);
  if (!Laser) fields.Fail("Laser", "expected the beam object");
  fields.Read("PowerAbilityATTACK", PowerAbilityATTACK);
  if (!positionCenter || !positionDirection)
    fields.Fail("positionDirection", "expected the cannon's grip (positionCenter) and muzzle (positionDirection)");
}

void Megaman::OnCreated() {
  WeaponBehaviour::OnCreated();
  fire.Start(source);
  Laser->SetActive(false);
  if (!PowerAbilityATTACK.empty()) attackClip_ = eng::AudioClip::Get(PowerAbilityATTACK);
}

void Megaman::OnStep() {
  timeFirsAtt += 1;
  Cooldown -= 1;
  fire.Count(transform().Position());
  if (CountLaserBlock > 0) {
    CountLaserBlock -= 1;
    // Beam sets 80, so the 79th step after it reaches 1 and frees the rotation; the step after
    // that reaches 0 and the count rests.
    if (CountLaserBlock == 1) FreezeRotation(rb.get(), false);
  }
  Steer(rb.get(), maniment);
  ReadAim();
  ArmAndRelease(Cooldown <= 0);
  if (Laser->activeSelf()) {
    // From 150, the beam is placed again while Cooldown runs from 149 to 61, and goes off on the
    // 90th step, at 60.
    if (Cooldown > kLaserUntil)
      PlaceLaser();
    else
      Laser->SetActive(false);
  }
  eng::Vec2 along = DefaultPowerDirection();
  // The result is ignored: a shot gives this cannon no kick.
  fire.Step(timeFirsAtt > 100, direction != eng::Vec2{}, positionDirection->transform().Position(), along,
            AutoFire::Facing(gameObject(), along));
  ShowReady(Cooldown <= 0);
  if (FiringGateOpen()) Beam();
}

void Megaman::PlaceLaser() {
  eng::Vec2 along = DefaultPowerDirection();
  Laser->transform().SetWorldPose(positionDirection->transform().Position(), AutoFire::Facing(gameObject(), along));
}

void Megaman::Beam() {
  directionChosen = false;
  powerMovesFired += 1;
  if (source && attackClip_) source->PlayOneShot(attackClip_);
  Cooldown = kCooldown;
  Laser->SetActive(false);
  // Placed while off, so the beam never appears where the last one ended. The flash below then
  // borrows its fresh rotation.
  PlaceLaser();
  Laser->SetActive(true);
  AutoFire::Flash(fire.effectSkill.get(), positionDirection->transform().Position(), Laser->transform().Rotation());
  FreezeRotation(rb.get(), true);
  CountLaserBlock = kLaserBlock;
}

void Megaman::DoAttack() {
  Beam();
}
