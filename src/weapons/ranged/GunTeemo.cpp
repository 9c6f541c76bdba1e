#include "weapons/ranged/GunTeemo.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"

void GunTeemo::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fire.interval = kInterval;
  fire.Load(fields, FiresShots());
  fields.ReadObject("SuperBullet", SuperBullet);
  if (!SuperBullet) fields.Fail("SuperBullet", "expected the big-shot object");
  fields.ReadNumber("SpeedUltime", SpeedUltime, 0, 1000);
  fields.ReadNumber("speed", speed, -1000, 1000);
  fields.Read("PowerAbilityBigShot", PowerAbilityBigShot);
  fields.ReadComponent("gunsprite", gunsprite);
  if (!positionCenter || !positionDirection)
    fields.Fail("positionDirection", "expected the gun's grip (positionCenter) and muzzle (positionDirection)");
}

void GunTeemo::OnCreated() {
  WeaponBehaviour::OnCreated();
  fire.Start(source);
  SuperBullet->SetActive(false);
  if (!PowerAbilityBigShot.empty()) bigShotClip_ = eng::AudioClip::Get(PowerAbilityBigShot);
}

eng::Vec2 GunTeemo::Muzzle() const {
  return positionDirection->transform().Position();
}

void GunTeemo::Kick(float distance) {
  if (rb && Power != eng::Vec2{}) rb->MovePosition(rb->position() - Power * distance);
}

void GunTeemo::OnStep() {
  timeFirsAtt += 1;
  Cooldown -= 1;
  fire.Count(transform().Position());
  Steer(rb.get(), maniment);
  ReadAim();
  ArmAndRelease(Cooldown <= 0);
  if (FiresShots()) {
    eng::Vec2 along = DefaultPowerDirection();
    if (fire.Step(timeFirsAtt > 100, direction != eng::Vec2{}, Muzzle(), along, AutoFire::Facing(gameObject(), along)))
      Kick(speed / 2 * eng::Time::kFixedStep);
  }
  ShowIndicator(Cooldown <= 0);
  if (FiringGateOpen()) BigShot();
}

void GunTeemo::BigShot() {
  directionChosen = false;
  powerMovesFired += 1;
  if (source && bigShotClip_) source->PlayOneShot(bigShotClip_);
  Cooldown = kCooldown;
  eng::Vec2 along = DefaultPowerDirection(), at = Muzzle();
  float facing = AutoFire::Facing(gameObject(), along);
  AutoFire::Flash(fire.effectSkill.get(), at, facing);
  SuperBullet->SetActive(false);
  Launch(SuperBullet.get(), at, facing, fire.Impulse(along, SpeedUltime));
  Kick(speed * eng::Time::kFixedStep);
}

void GunTeemo::DoAttack() {
  BigShot();
}
