#pragma once
#include <vector>

#include "platform/core/Vec2.h"
#include "weapons/pets/BulletPet.h"

namespace eng {
class Rigidbody;
}

// One of the five falling bombs: a hit explodes and stuns the part's fighter, freezing the
// rotation of its bodies for 3 s. A bomb whose stun still runs only explodes.
class BulletPetUlong : public BulletPet {
 public:
  static constexpr int kStunSteps = 150;

  eng::Ref<eng::GameObject> ParentEnemy;  // the stunned fighter's root
  bool stun = false;                      // this bomb's stun is running

  // Shown at `at` and sent down.
  void Drop(eng::Vec2 at, float impulse);

  void OnStep() override;
  void OnTriggerEnter(const eng::Collision& hit) override;
  void OnDestroyed() override;

 private:
  void Stun(bool on);
  void SetShown(bool shown);

  std::vector<eng::Rigidbody*> bodies_;  // gathered in the step that uses them
  int stunSteps_ = 0;
};
