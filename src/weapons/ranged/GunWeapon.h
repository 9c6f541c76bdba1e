#pragma once
#include <string>

#include "weapons/WeaponBehaviour.h"
#include "weapons/ranged/AutoFire.h"

namespace eng {
class AudioClip;
}

// What the weapons that fire on their own share (the pistol, the blowgun and its kin, the rocket
// launcher): the held fire, the recoil value, the big shot's sound, and the start of every step.
class GunWeapon : public WeaponBehaviour {
 public:
  AutoFire fire;
  float speed = 0;  // recoil, or how far the launcher is driven along the shot
  std::string PowerAbilityBigShot;

  void OnCreated() override;

 protected:
  // The skeleton's fields, the fire's, the recoil and the sound; `what` names the weapon in the
  // message for a missing grip or muzzle.
  void LoadGun(eng::FieldReader& fields, bool firesShots, const char* what);
  // Counters, the fire's clock, steering, the aim and the power gesture.
  void BeginStep();
  // The big shot's sound, which also counts the power move.
  void PlayBigShot();

 private:
  const eng::AudioClip* bigShotClip_ = nullptr;
};
