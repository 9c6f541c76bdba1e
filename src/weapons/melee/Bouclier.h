#pragma once
#include <string>

#include "weapons/WeaponBehaviour.h"
#include "weapons/melee/BashMove.h"

namespace eng {
class AudioClip;
}

// The shield. Each power move is one of two, drawn at creation and again when the cooldown runs
// out: a shock wave thrown along the shield (Power 1), or a bash (Power 0) in which the shield
// grows, turns heavy with drag and is driven along the power direction for 50 steps, taking the
// locked arm and torso with it.
class Bouclier : public WeaponBehaviour {
 public:
  static constexpr float kShockImpulse = 60;
  static constexpr float kBashSpeed = 40;
  static constexpr float kBashDrag = 10000;

  eng::Ref<eng::GameObject> Shockwave;
  std::string ShockWave;  // its sound
  int yoyoPower = 0;
  // The drawn move; the power direction (`YoyoPower`) is WeaponBehaviour::Power.
  int Power = 0;

  void DoAttack() override;
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

 private:
  void PowerMove();

  BashMove bash_;
  const eng::AudioClip* shockClip_ = nullptr;
};
