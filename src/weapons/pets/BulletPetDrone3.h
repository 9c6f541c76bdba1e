#pragma once
#include "platform/core/Vec2.h"
#include "weapons/pets/BulletPet.h"

// One of the three drones: it glides to its spread point over 0.7 s, then flies at the opponent.
class BulletPetDrone3 : public BulletPet {
 public:
  static constexpr float kSpreadSeconds = 0.7f;
  static constexpr float kImpulse = 35;

  // Starts from `from`, spreads to `to`, then is thrown along `at`.
  void Spread(eng::Vec2 from, eng::Vec2 to, eng::Vec2 at);

  void OnStep() override;
  void OnTriggerEnter(const eng::Collision& hit) override;

 private:
  eng::Vec2 from_, to_, at_;
  float elapsed_ = -1;  // below 0 once thrown
};
