#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class PlayerDirection;

// What the three bullets with lasting effects share: they react only to the opposing side's body
// parts (layer 11 for the blue side's shot, 8 for the red side's) and pass the hit fighter, and the
// shooter, to the effect. The side is the bullet's own: its layer after the catalogue painted it.
class LastingBullet : public eng::Component {
 public:
  static constexpr float kDame = 0.05f;

  bool isPlayer = true;                     // shot by the blue side
  eng::Ref<PlayerDirection> playerHitDame;  // the fighter hit last
  float dame = kDame;                       // per tick; three ticks a second apart

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnContactEnter(const eng::Collision& hit) override;
  void OnTriggerEnter(const eng::Collision& hit) override;

 protected:
  // BulletTeemo hurts on contact; the others on entering the body.
  virtual bool OnContact() const { return false; }
  virtual void Apply(PlayerDirection& hit) = 0;
  PlayerDirection* Shooter() const;

 private:
  void Hit(const eng::Collision& hit);
};
