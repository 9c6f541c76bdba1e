/*
 * Fires a kick that arms the boot, then turns the next contact into an explosion. The link between
 * the two is GoOn: PowerMove sets it, OnContactEnter uses it up, and OnStep drops it when a new
 * direction is chosen or the cooldown ends. The explosion is one reused object, hidden at creation
 * and launched at the boot's place.
 */
#include "weapons/melee/Boot.h"

#include "duel/fighter/Jambe.h"
#include "duel/fighter/PlayerDirection.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PointEffector.h"
#include "platform/physics/Rigidbody.h"

void Boot::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fields.Read("yoyoPower", yoyoPower);
  fields.ReadObject("ExplosionYoyo", ExplosionYoyo);
  fields.Read("PowerAbilityExplosion", PowerAbilityExplosion);
  fields.ReadComponent("KnockBack", KnockBack);
  fields.ReadComponent("KnockBackTaille", KnockBackTaille);
  if (!ExplosionYoyo) fields.Fail("ExplosionYoyo", "expected the explosion object");
}

void Boot::OnCreated() {
  WeaponBehaviour::OnCreated();
  if (DirPlayer) {
    auto legs = DirPlayer->gameObject().root()->GetComponentsInChildren<Jambe>(true);
    if (legs.size() > 0) vite = legs[0];
    if (legs.size() > 1) vite2 = legs[1];
  }
  for (auto& leg : {vite, vite2})
    if (leg) leg->revSpeed = kLegSpeed;
  if (KnockBack) KnockBack->SetForceMagnitude(kKnockBackStrength);
  if (KnockBackTaille) KnockBackTaille->SetRadius(kKnockBackRadius);
  if (!PowerAbilityExplosion.empty()) explosionClip_ = eng::AudioClip::Get(PowerAbilityExplosion);
  ExplosionYoyo->SetActive(false);
}

void Boot::OnStep() {
  timeFirsAtt += 1;
  Cooldown -= 1;
  yoyoPower -= 1;
  ReadBashAim();
  // The old value is kept to catch the one step in which ArmBash() makes the choice; testing
  // directionChosen alone would disarm the boot for as long as it stays set.
  bool wasChosen = directionChosen;
  ArmBash();
  if (directionChosen && !wasChosen) GoOn = false;
  if (Cooldown <= 0) GoOn = false;
  // Comes after both disarming tests, so a move fired in this step keeps the GoOn it sets.
  if (FiringGateOpen()) PowerMove();
}

void Boot::PowerMove() {
  PlayPowerAbility();
  yoyoPower = 30;
  Cooldown = kCooldown;
  if (rb) rb->AddForce({0, kKick}, eng::ForceMode::Impulse);
  GoOn = true;
  directionChosen = false;
}

void Boot::OnContactEnter(const eng::Collision& hit) {
  if (!GoOn) return;
  // Cleared before the blast check, so a touch during a running blast still uses up the arming.
  GoOn = false;
  // One blast at a time: a blast still running is left to finish.
  if (!ExplosionYoyo || ExplosionYoyo->activeSelf()) return;
  if (source && explosionClip_) source->PlayOneShot(explosionClip_);
  Launch(ExplosionYoyo.get(), transform().Position(), transform().Rotation(), {});
}

void Boot::DoAttack() {
  PowerMove();
}
