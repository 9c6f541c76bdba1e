#pragma once
#include "platform/core/Ref.h"
#include "weapons/pets/BulletPet.h"

namespace eng {
class Rigidbody;
}

// A homing shot: each step it flies `speed` units a second toward its target (in survival
// straight to the right).
class BulletPetChyaotze : public BulletPet {
 public:
  static constexpr int kLifeSteps = 300;  // a shot that never arrives is put away after 6 s

  eng::Ref<eng::Rigidbody> target;
  float speed = 20;
  bool survival = false;

  void Load(eng::FieldReader& fields) override;
  void OnActivated() override;
  void OnStep() override;
  void OnTriggerEnter(const eng::Collision& hit) override;

 private:
  int steps_ = 0;
};
