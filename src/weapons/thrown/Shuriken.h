#pragma once
#include <string>

#include "weapons/ProjectilePool.h"
#include "weapons/WeaponBehaviour.h"
#include "weapons/thrown/FighterVeil.h"

namespace eng {
class AudioClip;
class Collider;
}  // namespace eng

// The throwing stars (entry 28): three power moves each throw a spinning star along the aim; the
// fourth is the ultimate, in which the fighter turns invisible and untouchable for 120 steps and
// the burning star in hand is flung along the aim, steered twenty times harder.
class Shuriken : public WeaponBehaviour {
 public:
  static constexpr int kThrowCooldown = 50, kUltimateCooldown = 125, kFireSteps = 120;
  static constexpr float kThrowImpulse = 21, kUltimateImpulse = 50, kUltimateSteering = 20;

  ProjectilePool Montagne;  // the stars thrown
  int NumberShuriken = 0;   // stars thrown since the last ultimate
  eng::Ref<eng::GameObject> fire, FireCooldownIndic, symboleUlt, PlayerParent;
  int FireCooldown = 0;
  std::string PowerAbilityUltime;

  void DoAttack() override;
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

  bool invisible() const { return veil_.on(); }

 private:
  void PowerMove();
  void Throw();
  void Ultimate();
  void EndUltimate();
  int BodyLayer() const;

  FighterVeil veil_;
  eng::Ref<eng::Collider> ownCollider_;
  const eng::AudioClip* ultimateClip_ = nullptr;
};
