#pragma once
#include <string>

#include "weapons/WeaponBehaviour.h"

namespace eng {
class AudioClip;
class CircleCollider;
class PointEffector;
}  // namespace eng
class Jambe;

// Rocket boots (entries 8 and 11), one in each hand: the fighter's legs run fast, and the power
// move kicks the boot upward (an impulse of 75) and arms it; the next thing it touches sets off
// its explosion.
class Boot : public WeaponBehaviour {
 public:
  static constexpr float kKnockBackStrength = 1045;
  static constexpr float kKnockBackRadius = 1.61f;
  static constexpr float kLegSpeed = 2000;
  static constexpr int kCooldown = 200;
  static constexpr float kKick = 75;

  eng::Ref<Jambe> vite, vite2;  // the fighter's leg controllers; found on the fighter when unset
  int yoyoPower = 0;
  eng::Ref<eng::GameObject> ExplosionYoyo;
  std::string PowerAbilityExplosion;
  bool GoOn = false;
  eng::Ref<eng::PointEffector> KnockBack;
  eng::Ref<eng::CircleCollider> KnockBackTaille;

  void DoAttack() override;
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;
  void OnContactEnter(const eng::Collision& hit) override;

 private:
  void PowerMove();

  const eng::AudioClip* explosionClip_ = nullptr;
};
