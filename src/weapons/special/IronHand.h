#pragma once
#include <string>

#include "weapons/special/RandomPower.h"

namespace eng {
class SpriteRenderer;
}

// The armoured hand (entry 29): a flame thrower puffing bursts, a jet that lifts the fighter
// against the aim's vertical part, or a laser shot, drawn anew after each use.
class IronHand : public RandomPower {
 public:
  enum PowerKind { kFlame, kFlight, kLaser };
  static constexpr int kCooldown = 140, kFlightCooldown = 100;
  static constexpr int kFlameEndsAt = 30, kFlameUnlockAt = 125, kBurstEvery = 15, kFlightEndsAt = 20;
  static constexpr float kLift = 1.5f * 270;

  eng::Ref<eng::GameObject> Flamme, FlammeEffect, Propulsion, Laser;
  eng::Ref<eng::Rigidbody> Corps;  // the holder's torso
  bool flametrow = false;
  bool Flight = false;
  std::string PowerAbilityFire, PowerAbilityFly, PowerAbilityLaser;

  IronHand() : RandomPower(3) {}
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

  static eng::Color PowerColor(int power, float alpha);

 protected:
  void PowerMove() override;

 private:
  void Burst();
};
