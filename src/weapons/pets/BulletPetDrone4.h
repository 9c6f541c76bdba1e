#pragma once
#include "platform/core/Ref.h"
#include "weapons/pets/BulletPet.h"

class PlayerDirection;

// The burning field round the pet: it can burn the opponent once per showing (three hits of 0.05
// over two seconds) and is hidden after 5 s. In survival it burns nothing.
class BulletPetDrone4 : public BulletPet {
 public:
  static constexpr float kBurn = 0.05f;
  static constexpr int kShownSteps = 250;

  eng::Ref<PlayerDirection> hpEnemy;  // the opponent's steering, which runs the burn
  bool survival = false;

  void OnActivated() override;
  void OnStep() override;
  void OnTriggerEnter(const eng::Collision& hit) override;

 private:
  bool spent_ = false;
  int steps_ = 0;
};
