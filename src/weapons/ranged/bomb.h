#pragma once
#include "weapons/ProjectilePool.h"
#include "weapons/WeaponBehaviour.h"

// The bombs (entry 15): the power move throws a spinning bomb along the aim every 90 steps. A bomb
// carries its fuse (DestroyInTime) and BombExplosion: knocks burn the fuse faster, and the blast
// goes off where the bomb is when the fuse runs out.
class bomb : public WeaponBehaviour {
 public:
  static constexpr int kCooldown = 90;

  ProjectilePool SuperBullet;  // the bombs
  float Speed = 0;             // throw impulse
  float speed = 0;             // how far the thrower is pushed back

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;
  void DoAttack() override;

 private:
  void Throw();
};
