#pragma once
#include <string>

#include "weapons/ProjectilePool.h"
#include "weapons/special/RandomPower.h"

namespace eng {
class ParticleSystem;
}

// The magic wand (entry 5, one in each hand): a bolt, a crate or a teleport marker that carries
// the holder where it flew, drawn anew after each use; the tip's trail shows the next power.
class Baguette : public RandomPower {
 public:
  enum PowerKind { kBolt, kCrate, kTeleport };
  static constexpr int kCooldown = 100;

  ProjectilePool arrow, caisse, Teleportation;
  eng::Ref<eng::ParticleSystem> TrailBaguette;  // on the tip, Baguet
  float speed = 10;                             // launch impulse
  std::string PowerAbilityAttack, PowerAbilityShield, PowerAbilityTeleport;

  Baguette() : RandomPower(3) {}
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

  static eng::Color PowerColor(int power);

 protected:
  void PowerMove() override;

 private:
  eng::GameObject* Throw(ProjectilePool& pool, float impulse) const;
};
