#pragma once
#include "weapons/WeaponBehaviour.h"

namespace eng {
class CircleCollider;
class PointEffector;
class SpriteRenderer;
}  // namespace eng

// The knife: three slashes 20 steps apart, then a pause of 250 steps. Each slash throws a cut
// (SliceKnife, carrying teleportKnife) along the power direction that takes the fighter with it.
// The knife itself is the indicator.
class Knife : public WeaponBehaviour {
 public:
  static constexpr float kKnockBackStrength = 1006;
  static constexpr float kKnockBackRadius = 1.2f;
  static constexpr float kSliceImpulse = 50;

  eng::Ref<eng::GameObject> SliceKnife, effectSkill;
  eng::Ref<eng::SpriteRenderer> ImageIsReady;  // the knife's own sprite when unset
  eng::Ref<eng::PointEffector> KnockBack;
  eng::Ref<eng::CircleCollider> KnockBackTaille;
  int numberOfUlt = 0;
  int timeSlach = 0;

  void DoAttack() override;
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

 private:
  void PowerMove();
};
