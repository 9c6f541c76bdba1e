#pragma once
#include "weapons/WeaponBehaviour.h"

namespace eng {
class CircleCollider;
class LineRenderer;
class PointEffector;
class SpriteRenderer;
}  // namespace eng

// The yo-yo on its string: its power move explodes where it is (ExplosionYoyo and the blast
// ExplosionYoyoCollider) and holds it still for 50 steps; afterwards the stick pulls it. A weapon
// that strikes it slows it for four steps.
class Yoyo : public WeaponBehaviour {
 public:
  static constexpr float kKnockBackStrength = 1030;
  static constexpr float kKnockBackRadius = 1.26f;
  static constexpr int kCooldown = 200, kFrozenUntil = 150;

  eng::Ref<eng::Rigidbody> Bras;  // the hand the string runs to; found by name when unset
  eng::Ref<eng::LineRenderer> filDuYoyo;
  eng::Ref<eng::GameObject> ExplosionYoyo, ExplosionYoyoCollider;
  eng::Ref<eng::SpriteRenderer> YOYO, ImageIsReady;
  int yoyoPower = 0;
  int stopCounter = 0;
  float speed = 0;
  eng::Ref<eng::PointEffector> KnockBack;
  eng::Ref<eng::CircleCollider> KnockBackTaille;

  void DoAttack() override;
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;
  void OnContactEnter(const eng::Collision& hit) override;

  bool frozen() const { return frozen_; }

 private:
  void PowerMove();
  void SetFrozen(bool on);

  bool frozen_ = false;
};
