#pragma once
#include "weapons/melee/Sword.h"

namespace eng {
class CircleCollider;
class PointEffector;
}  // namespace eng

// A charge-gauge weapon that is swung by the stick between moves and spins round the hand during
// its move, with a knock-back field round its head.
class Hammer : public Sword {
 public:
  static constexpr float kKnockBackStrength = 1035;
  static constexpr float kKnockBackRadius = 1.1f;

  eng::Ref<eng::PointEffector> KnockBack;
  eng::Ref<eng::CircleCollider> KnockBackTaille;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;

 protected:
  float LockThreshold() const override { return kGaugeFull; }
  void MoveStep() override;
  void IdleStep() override;
  void StartMove() override;
  void EndMove() override;
};
