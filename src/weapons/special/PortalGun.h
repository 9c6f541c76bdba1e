#pragma once
#include <string>

#include "weapons/WeaponBehaviour.h"

namespace eng {
class SpriteRenderer;
}

// The portal gun (entry 16): each shot sends out one of its two portals in turn, re-placing it if
// it is still out; a fighter entering one portal comes out of the other.
class PortalGun : public WeaponBehaviour {
 public:
  static constexpr int kCooldown = 20;
  static constexpr float kLever = 5;  // the steering force acts this far along the aim

  eng::Ref<eng::GameObject> SuperBullet1, SuperBullet2;
  eng::Vec2 BulletSpeed;  // the shot's impulse in the gun's frame; x (along the gun) is Speed
  float Speed = 8;
  bool TimePortal = false;  // which portal goes next
  float speed = 0;          // self-move while the shot is fresh
  eng::Ref<eng::SpriteRenderer> gunsprite;
  std::string PowerAbility1, PowerAbility2;

  void Load(eng::FieldReader& fields) override;
  void OnStep() override;
  void DoAttack() override;

 private:
  void PowerMove();
  void Play(const std::string& clip) const;
};
