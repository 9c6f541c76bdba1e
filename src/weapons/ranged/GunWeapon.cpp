/*
 * Holds the loading, start-up and step opening that the self-firing weapons share. A subclass
 * calls LoadGun from its Load and BeginStep at the top of its OnStep, before it fires or tests the
 * cooldown.
 */
#include "weapons/ranged/GunWeapon.h"

#include <fmt/format.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

void GunWeapon::LoadGun(eng::FieldReader& fields, bool firesShots, const char* what) {
  WeaponBehaviour::Load(fields);
  fire.Load(fields, firesShots);
  fields.ReadNumber("speed", speed, -1000, 1000);
  fields.Read("PowerAbilityBigShot", PowerAbilityBigShot);
  if (!positionCenter || !positionDirection)
    fields.Fail("positionDirection",
                fmt::format("expected the {}'s grip (positionCenter) and muzzle (positionDirection)", what));
}

void GunWeapon::OnCreated() {
  WeaponBehaviour::OnCreated();
  fire.Start(source);
  if (!PowerAbilityBigShot.empty()) bigShotClip_ = eng::AudioClip::Get(PowerAbilityBigShot);
}

void GunWeapon::BeginStep() {
  timeFirsAtt += 1;
  // Keeps falling below 0 while the big shot waits, so readiness is tested as <= 0, not as == 0.
  Cooldown -= 1;
  fire.Count(transform().Position());
  Steer(rb.get(), maniment);
  ReadAim();
  ArmAndRelease(Cooldown <= 0);
}

void GunWeapon::PlayBigShot() {
  // Counted even when there is no sound to play.
  powerMovesFired += 1;
  if (source && bigShotClip_) source->PlayOneShot(bigShotClip_);
}
