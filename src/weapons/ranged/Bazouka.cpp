/*
 * Fires small rockets through AutoFire and a big one through BigShot, each pushing the shooter
 * back. BigShot leaves its traces in Cooldown and PowerRecul; on later steps Recoil, the rotation
 * release and the sprite's visibility are worked out from them.
 */
#include "weapons/ranged/Bazouka.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr float kJumpLift = 35 / 1.7f;
}  // namespace

void Bazouka::Load(eng::FieldReader& fields) {
  fire.interval = kInterval;
  LoadGun(fields, true, "launcher");
  fields.ReadObject("SuperBullet", SuperBullet);
  if (!SuperBullet) fields.Fail("SuperBullet", "expected the big rocket");
  fields.ReadComponent("gunsprite", gunsprite);
}

void Bazouka::OnCreated() {
  GunWeapon::OnCreated();
  // Needs no null check, as Load refuses a launcher without it.
  SuperBullet->SetActive(false);
}

void Bazouka::OnStep() {
  BeginStep();
  Recoil();
  if (Cooldown == kFreeAt) FreezeRotation(rb.get(), false);
  eng::Vec2 along = DefaultPowerDirection();
  // Step returns a bullet only when one really left, so the kick never comes without a shot.
  if (fire.Step(timeFirsAtt > 100, direction != eng::Vec2{}, positionDirection->transform().Position(), along,
                AutoFire::Facing(gameObject(), along)) &&
      rb)
    rb->AddForce(-along * kShotKick, eng::ForceMode::Impulse);
  // Alpha 0 hides the launcher's sprite for as long as the big shot's cooldown lasts.
  if (gunsprite) gunsprite->color = Cooldown <= 0 ? eng::Color{1, 1, 1} : eng::Color{1, 1, 1, 0};
  if (FiringGateOpen()) BigShot();
}

// Right after the big shot the launcher is driven back along the shot, or, shot downwards, up.
void Bazouka::Recoil() {
  if (!rb) return;
  eng::Vec2 back = -DefaultPowerDirection();
  // PowerRecul keeps its value after the shot; it is the Cooldown bound that ends the push.
  if (PowerRecul == kRecoil && Cooldown > kRecoilUntil) {
    rb->MovePosition(rb->position() - Power * speed * eng::Time::kFixedStep);
    rb->AddForce(back * float(kRecoil), eng::ForceMode::Impulse);
  } else if (PowerRecul == kRocketJump && Cooldown > kJumpUntil) {
    rb->MovePosition(rb->position() + eng::Vec2{0, kJumpLift} * speed * eng::Time::kFixedStep);
    rb->AddForce(back * kJumpLift, eng::ForceMode::Impulse);
  }
}

void Bazouka::BigShot() {
  directionChosen = false;
  PlayBigShot();
  Cooldown = kCooldown;
  eng::Vec2 along = DefaultPowerDirection(), at = positionDirection->transform().Position();
  float facing = AutoFire::Facing(gameObject(), along);
  AutoFire::Flash(fire.effectSkill.get(), at, facing);
  // There is one big rocket, so one still out is taken back before it is launched again.
  SuperBullet->SetActive(false);
  Launch(SuperBullet.get(), at, facing, fire.Impulse(along, fire.Speed / kBigShotSlowdown));
  eng::Vec2 power = PowerOrDefault();
  if (rb) rb->MovePosition(rb->position() - power * speed * eng::Time::kFixedStep);
  // Held until OnStep sees Cooldown equal to kFreeAt, so the recoil moves the body without
  // spinning it.
  FreezeRotation(rb.get(), true);
  // Only a clearly downward shot lifts: (0, -1) gives the rocket jump, (0.8, -0.6) the ordinary
  // recoil.
  PowerRecul = power.y < -0.7f ? kRocketJump : kRecoil;
}

// Fires without asking FiringGateOpen, which only OnStep consults.
void Bazouka::DoAttack() {
  BigShot();
}
