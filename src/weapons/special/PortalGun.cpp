/*
 * Fires two portals in turn and runs its own cooldown and body handling in OnStep. Each step
 * lowers the counters, pushes and recoils the body, reads the aim, arms the shot and fires last,
 * if the gate is open. TimePortal says which portal is next and flips on each shot.
 */
#include "weapons/special/PortalGun.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"

void PortalGun::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fields.ReadObject("SuperBullet1", SuperBullet1);
  fields.ReadObject("SuperBullet2", SuperBullet2);
  fields.ReadPoint("BulletSpeed", BulletSpeed, 1000);
  fields.ReadNumber("Speed", Speed, 0, 1000);
  fields.Read("TimePortal", TimePortal);
  fields.ReadNumber("speed", speed, -1000, 1000);
  fields.ReadComponent("gunsprite", gunsprite);
  fields.Read("PowerAbility1", PowerAbility1);
  fields.Read("PowerAbility2", PowerAbility2);
  if (!SuperBullet1 || !SuperBullet2) fields.Fail("SuperBullet1", "expected both portals (SuperBullet1, SuperBullet2)");
}

void PortalGun::OnStep() {
  timeFirsAtt += 1;
  Cooldown -= 1;
  if (rb) {
    eng::Vec2 at = rb->position();
    rb->AddForceAtPosition(direction * maniment, at + direction * kLever);
    // The gun family's recoil rule: driven along the shot while it is fresh, otherwise free.
    if (Cooldown > 220)
      rb->SetPosition(at + Power * speed * eng::Time::kFixedStep);
    else if (rb->constraints() != eng::RigidbodyConstraints::None)
      rb->SetConstraints(eng::RigidbodyConstraints::None);
  }
  ReadAim();
  ArmAndRelease(Cooldown <= 0);
  if (gunsprite) gunsprite->color = Cooldown <= 0 ? ReadyColor() : kSpent;
  if (FiringGateOpen()) PowerMove();
}

void PortalGun::DoAttack() {
  PowerMove();
}

void PortalGun::Play(const std::string& clip) const {
  if (const eng::AudioClip* c = clip.empty() ? nullptr : eng::AudioClip::Get(clip); source && c) source->PlayOneShot(c);
}

void PortalGun::PowerMove() {
  PlayPowerAbility();
  directionChosen = false;
  // Speed replaces the loaded x on each shot, so only the loaded y of BulletSpeed has an effect.
  BulletSpeed.x = Speed;
  eng::GameObject* portal = TimePortal ? SuperBullet1.get() : SuperBullet2.get();
  Play(TimePortal ? PowerAbility2 : PowerAbility1);
  Cooldown = kCooldown;
  // Flipped only after the portal and its sound are chosen, so both come from the same value.
  TimePortal = !TimePortal;
  eng::Vec2 along = DefaultPowerDirection();
  // A zero direction has no angle, so the gun's own rotation is used instead.
  float heading = along == eng::Vec2{} ? transform().Rotation() : AngleOf(along);
  // Deactivation also runs Portal::OnDeactivated, which ends a carry in progress, so the fighter
  // is made solid again before the portal moves.
  portal->SetActive(false);  // a portal still out is re-placed
  Launch(portal, rb ? rb->position() : transform().Position(), heading, BulletSpeed.Rotated(heading));
}
