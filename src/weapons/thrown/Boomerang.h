#pragma once
#include "weapons/WeaponBehaviour.h"

namespace eng {
class HingeJoint;
}
class CollisionWeapon;

// One of a pair of boomerangs (entries 35 and 40, one in each hand). The power move throws each
// one still in hand; a thrown boomerang is pulled home harder the farther it is, kicked back after
// a hit, and caught once it has flown 21 steps and comes within 5 units of the hand. Entry 40 sets
// isXien (a flash on every throw); with isXienNoMove one of the pair is thrown the other way.
class Boomerang : public WeaponBehaviour {
 public:
  static constexpr int kCatchAfter = 20;
  static constexpr float kCatchDistance = 5, kMaxSpeed = 50;
  static constexpr float kThrownWeapon = 13, kHeldWeapon = 11.5f;

  eng::Ref<eng::Rigidbody> bras;  // the hand; the hinge's other body when the template leaves it out
  float retrunspeed = 0;          // return strength
  float speed = 0;                // throw impulse
  // BoomStat's DAMAGE once thrown and once caught again.
  float thrownDamage = 0.15f, heldDamage = 0.145f;
  eng::Ref<eng::HingeJoint> BoomGrab;  // holds it in the hand
  eng::Ref<CollisionWeapon> BoomStat;
  eng::Ref<Boomerang> AutreBoomerang;
  eng::Ref<eng::GameObject> explosion, effectSkill;
  bool isXien = false, isXienNoMove = false;
  float Distance = 0;
  int timeToRetakeBoomerang = 0, timeRecoverBoomerang = 0, TimeRepear = 0;
  int InitialLayer = 0;

  bool InHand() const;

  void DoAttack() override;
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;
  void OnContactEnter(const eng::Collision& hit) override;

 private:
  void Throw();
  void Catch();
  // Passes through fighters and weapons for 20 steps after a hit, so one throw scores once.
  void Vanish();
  void ShowHit(eng::Vec2 at);
  eng::Vec2 Home() const;
};
