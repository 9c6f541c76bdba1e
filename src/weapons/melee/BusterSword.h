#pragma once
#include <string>

#include "weapons/WeaponBehaviour.h"
#include "weapons/melee/BashMove.h"

namespace eng {
class AudioClip;
}

// The broad sword: every power move throws a shock wave along the blade; when the drawn power is
// 0 the blade also bashes, driven along the power direction with the arm and torso locked.
class BusterSword : public WeaponBehaviour {
 public:
  static constexpr float kShockImpulse = 60;
  static constexpr float kBashSpeed = 40;

  eng::Ref<eng::GameObject> Shockwave;
  std::string ShockWave;  // its sound
  int yoyoPower = 0;
  int Power = 0;  // the drawn move; the power direction is WeaponBehaviour::Power

  void DoAttack() override;
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

 private:
  void PowerMove();

  BashMove bash_;
  bool bashing_ = false;  // this move is a bash
  const eng::AudioClip* shockClip_ = nullptr;
};
