#pragma once
#include "weapons/special/RandomPower.h"

// The pickaxe (entry 27, one in each hand): throws a stick of dynamite, raises a rock or sets a
// piston. Its next power is drawn only when the cooldown ends, and its logo appears then, so the
// player never sees it in advance.
class Pioche : public RandomPower {
 public:
  enum PowerKind { kDynamite, kRock, kPiston };
  static constexpr int kCooldown = 190;

  eng::Ref<eng::GameObject> Tnt, Rock, Piston;  // one of each, from the side's pool
  eng::Ref<eng::GameObject> Logo, TntLogo, RockLogo, PistonLogo;

  Pioche() : RandomPower(3) {}
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

 protected:
  void PowerMove() override;

 private:
  eng::GameObject* LogoOf(int power) const;
  void ShowLogo();
};
