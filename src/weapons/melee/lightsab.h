#pragma once
#include <string>

#include "weapons/WeaponBehaviour.h"

namespace eng {
class AudioClip;
class BoxCollider;
class HingeJoint;
}  // namespace eng
class CollisionWeapon;

// The light saber (entry 25), one in each hand. Each power move toggles the main saber between
// single and double: the double blade is one long saber that turns freely in the hand and hits
// harder, while the other saber is put away. Every second the main saber may draw a force power
// (lightning on 3, a push on 5, of 0..14); the next power move spends it.
class lightsab : public WeaponBehaviour {
 public:
  static constexpr int kCooldown = 10;
  static constexpr int kLightning = 3, kPush = 5, kPowers = 15;
  static constexpr float kDoubleImpulse = 15;
  static constexpr int kNone = -1;

  bool MainSabre = false;
  bool DoubleActive = false;
  eng::Ref<eng::GameObject> AutreSabre, doubleSabreApp;
  eng::Ref<CollisionWeapon> saberStat;
  eng::Ref<eng::BoxCollider> blade;
  eng::Ref<eng::HingeJoint> mainHing;
  eng::Ref<eng::GameObject> forceEclair, forceEclairPower, forcePunch, forcePunchPower;
  std::string PowerAbilityElectric, PowerAbilityForcePunch;
  float singleDamage = 0.03f, doubleDamage = 0.068f;  // what the main saber's cut takes in each form
  int power = kNone;                                  // the pending force power
  bool powerAcitavtion = false;

  void DoAttack() override;
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

  void PowerRandom();

 private:
  void PowerMove();
  void Toggle();
  void SpendPower();
  void Play(const eng::AudioClip* clip, float volume) const;
  static void Strike(eng::GameObject* effect, eng::Vec2 at, float degrees);

  const eng::AudioClip* electric_ = nullptr;
  const eng::AudioClip* push_ = nullptr;
};
