#pragma once
#include <string>

#include "weapons/WeaponBehaviour.h"

namespace eng {
class Collider;
class Joint;
class LineRenderer;
}  // namespace eng

// The grappling hook (entry 3, one in each hand). At home the hook hangs on the hand like any
// weapon; the power move shoots it along the aim on its rope. Whatever it hooks (ground, walls, a
// weapon, a fighter) holds it fast, and the rope then pulls the hand toward it until the hand
// arrives or the hold runs out; a shot that hooks nothing comes home after 60 steps.
class grappin : public WeaponBehaviour {
 public:
  static constexpr int kFlight = 60, kHold = 200;

  eng::Ref<eng::Rigidbody> bras;  // the hand the rope runs to (the home joint's other end)
  eng::Ref<eng::Joint> Home;      // holds the hook on the hand while it is home
  eng::Ref<eng::LineRenderer> filDuGrappin;
  eng::Ref<eng::Collider> GrabStatic, GrabShoot;  // the hook's grip at rest and in flight
  eng::Ref<eng::GameObject> skillEffect;
  float speed = -10;  // steering and pull; negative shortens the rope
  float shoot = 10;   // launch strength
  float Distance = 0;
  int GrabCount = 0;  // pull steps left
  bool isGrab = true;
  int timeGrab = 0;  // steps until the hook is recalled
  eng::Vec2 power;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;
  void OnContactEnter(const eng::Collision& hit) override;
  void OnTriggerEnter(const eng::Collision& hit) override { OnContactEnter(hit); }
  void DoAttack() override;

  bool hooked() const { return !isGrab && GrabCount > 0; }

 private:
  void PowerMove(bool byButton);
  void Recall();
  void SetRope(eng::Vec2 a, eng::Vec2 b) const;
  bool ropeOnHook_ = false;  // after a contact both rope ends sit on the hook for a step
};
