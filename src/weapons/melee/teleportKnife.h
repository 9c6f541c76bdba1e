#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "weapons/FighterCarry.h"

// The knife's thrown slash, which carries its fighter: from activation the fighter touches
// nothing; at step 8 every body of the fighter is moved by the slash's offset from the torso (the
// whole ragdoll shifted as one, so its joints hold); from step 15 it collides again, every body
// takes the velocity (xVeloce, yVeloce) / 1.1, and the slash is put away.
class teleportKnife : public eng::Component {
 public:
  static constexpr int kJumpAt = 8, kLandAt = 15;

  eng::Ref<eng::Rigidbody> Corps;           // the fighter's torso
  eng::Ref<eng::GameObject> PointToChange;  // the fighter's root
  eng::Vec2 DistanceToTeleport;
  float xVeloce = 0, yVeloce = 0;  // the landing's velocity, before / 1.1
  int time = 0;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnStep() override;

 private:
  FighterCarry carry_;
};
