/*
 * Fires single darts with a half-strength kick and, through the power move, one big dart with a
 * full kick. Each step counts and aims first, then fires, shows readiness and finally tries the
 * big shot. Subclasses change the weapon through FiresShots and ShowIndicator, without touching
 * this sequence.
 */
#include "weapons/ranged/GunTeemo.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"

void GunTeemo::Load(eng::FieldReader& fields) {
  fire.interval = kInterval;
  // A weapon without ordinary shots passes false here and skips fire.Step in OnStep.
  LoadGun(fields, FiresShots(), "gun");
  fields.ReadObject("SuperBullet", SuperBullet);
  if (!SuperBullet) fields.Fail("SuperBullet", "expected the big-shot object");
  fields.ReadNumber("SpeedUltime", SpeedUltime, 0, 1000);
  fields.ReadComponent("gunsprite", gunsprite);
}

void GunTeemo::OnCreated() {
  GunWeapon::OnCreated();
  // No null test is needed here or in BigShot, since Load reports a missing object as a failure.
  SuperBullet->SetActive(false);
}

void GunTeemo::OnStep() {
  BeginStep();
  if (FiresShots()) {
    eng::Vec2 along = DefaultPowerDirection();
    if (fire.Step(timeFirsAtt > 100, direction != eng::Vec2{}, Muzzle(), along, AutoFire::Facing(gameObject(), along)))
      Recoil(speed / 2 * eng::Time::kFixedStep);
  }
  // Drawn before the shot, so the step that fires still shows ready; on the next one Cooldown is
  // 219 and the sign goes out.
  ShowIndicator(Cooldown <= 0);
  if (FiringGateOpen()) BigShot();
}

void GunTeemo::BigShot() {
  directionChosen = false;
  PlayBigShot();
  Cooldown = kCooldown;
  eng::Vec2 along = DefaultPowerDirection(), at = Muzzle();
  float facing = AutoFire::Facing(gameObject(), along);
  AutoFire::Flash(fire.effectSkill.get(), at, facing);
  SuperBullet->SetActive(false);
  // SpeedUltime replaces fire.Speed, so the big dart's impulse is set apart from the ordinary
  // ones'.
  Launch(SuperBullet.get(), at, facing, fire.Impulse(along, SpeedUltime));
  Recoil(speed * eng::Time::kFixedStep);
}

void GunTeemo::DoAttack() {
  BigShot();
}
