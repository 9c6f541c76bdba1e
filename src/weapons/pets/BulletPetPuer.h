#pragma once
#include "platform/core/Ref.h"
#include "weapons/pets/BulletPet.h"

namespace eng {
class Rigidbody;
}

// One shot thrown at the opponent (an impulse of `force` toward the target) for 0.1 health.
class BulletPetPuer : public BulletPet {
 public:
  eng::Ref<eng::Rigidbody> target;
  float force = 7;

  void Fire(eng::Vec2 from);
  void Load(eng::FieldReader& fields) override;
  void OnTriggerEnter(const eng::Collision& hit) override;
};
