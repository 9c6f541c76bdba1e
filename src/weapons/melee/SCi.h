#pragma once
#include "weapons/WeaponBehaviour.h"

namespace eng {
class SpriteRenderer;
}

// The saw: its power move doubles the size of everything the saw carries (its blade, look and
// cutting shapes) for 85 steps, with the arm steered as usual.
class SCi : public WeaponBehaviour {
 public:
  static constexpr int kCooldown = 220;
  static constexpr int kShrinkAt = 135;

  eng::Ref<eng::Rigidbody> Bras;  // the steered arm; found by name when unset
  eng::Ref<eng::GameObject> skillEffect;
  eng::Ref<eng::SpriteRenderer> symboleUlt;

  void DoAttack() override;
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

  bool grown() const { return grown_; }

 private:
  void PowerMove();
  void Resize(float factor);

  bool grown_ = false;  // a second press while grown must not grow it again
};
