#pragma once
#include "weapons/WeaponBehaviour.h"

// Boost blade: the power move makes the blade swing ten times harder for a while.
class katana : public WeaponBehaviour {
 public:
  static constexpr int kCooldown = 375;
  static constexpr int kBoostSteps = 150;
  static constexpr float kBoost = 10;

  eng::Ref<eng::GameObject> fire;  // the boost effect
  int FireCooldown = 0;            // counts down to 0; at 2 the boost ends

  void DoAttack() override;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

 protected:
  virtual eng::GameObject* BoostEffect() const { return fire.get(); }

 private:
  void PowerMove();
  void EndBoost();
};
