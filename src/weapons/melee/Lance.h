#pragma once
#include "weapons/WeaponBehaviour.h"

namespace eng {
class HingeJoint;
class SpriteRenderer;
}  // namespace eng

// The lance: its power move thrusts it back and forth along its shaft for 70 steps, sliding the
// hand's hold on the handle (the hinge anchor) forward and back with the lance held straight.
class Lance : public WeaponBehaviour {
 public:
  static constexpr int kCooldown = 200;
  static constexpr int kThrustUntil = 130;
  static constexpr float kForward = 0.65f, kBack = -0.1f;  // anchor travel along the shaft

  eng::Ref<eng::HingeJoint> JointManche;
  float NewAnchorSpeed = 0.1f;
  float speed = 0;            // steering factor, and the thrust's
  bool AvantArriere = false;  // going back
  bool avant = false;         // this forward stroke's sound has played
  int yoyoPower = 0;
  eng::Ref<eng::SpriteRenderer> ImageIsReady;

  float anchor = kBack;  // how far the hold has slid along the shaft

  void DoAttack() override;
  void Load(eng::FieldReader& fields) override;
  void OnStep() override;

 private:
  void PowerMove();
  void Thrust();
  void SetAnchor(float along);

  bool heldStill_ = false;  // the hand's hold is kept while the anchor slides
};
