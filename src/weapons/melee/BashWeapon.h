#pragma once
#include <string>

#include "weapons/WeaponBehaviour.h"
#include "weapons/melee/BashMove.h"

namespace eng {
class AudioClip;
}

// What the shield and the broad sword share: a shock wave thrown along the weapon, the bash that
// locks the arm and torso behind it, and the move drawn anew each time the cooldown runs out.
class BashWeapon : public WeaponBehaviour {
 public:
  static constexpr float kShockImpulse = 60;
  static constexpr float kBashSpeed = 40;

  eng::Ref<eng::GameObject> Shockwave;
  std::string ShockWave;  // its sound
  int yoyoPower = 0;
  // The drawn move; the power direction (`YoyoPower`) is WeaponBehaviour::Power.
  int Power = 0;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;

 protected:
  // The step's common start: counters, the redraw, steering and the power gesture.
  void BeginStep();
  void ThrowShockWave();

  BashMove bash_;

 private:
  const eng::AudioClip* shockClip_ = nullptr;
};
