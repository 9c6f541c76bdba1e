/*
 * Moves the lance by sliding the anchor of its handle hinge, not by moving the hand. PowerMove
 * only sets Cooldown and clears the stroke flags; the following OnStep calls then run Thrust until
 * Cooldown falls to kThrustUntil, where the hold goes back and rotation is freed.
 */
#include "weapons/melee/Lance.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"

void Lance::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fields.ReadComponent("JointManche", JointManche);
  fields.Read("NewAnchorSpeed", NewAnchorSpeed);
  fields.Read("speed", speed);
  fields.Read("yoyoPower", yoyoPower);
  fields.ReadComponent("ImageIsReady", ImageIsReady);
  if (!JointManche) fields.Fail("JointManche", "expected the handle's hinge");
  // At zero or below the anchor would never get past kForward, so the stroke would never turn.
  if (NewAnchorSpeed <= 0) fields.Fail("NewAnchorSpeed", "expected a number above 0");
}

void Lance::OnStep() {
  timeFirsAtt += 1;
  Cooldown -= 1;
  yoyoPower -= 1;
  Steer(rb.get(), speed);
  ReadBashAim();
  ArmBash();
  if (ImageIsReady && Cooldown <= 0) ImageIsReady->color = ReadyColor();
  if (Cooldown > kThrustUntil) Thrust();
  // Cooldown drops by one a step, so this runs once per countdown and undoes the freeze set in
  // PowerMove.
  if (Cooldown == kThrustUntil) {
    SetAnchor(kBack);
    FreezeRotation(rb.get(), false);
  }
  if (FiringGateOpen()) PowerMove();
}

void Lance::Thrust() {
  if (!AvantArriere) {
    SetAnchor(anchor + NewAnchorSpeed);
    if (rb) rb->AddForce(PowerOrDefault() * 5 * speed * eng::Time::kFixedStep);
    if (!avant) {
      PlayPowerAbility();
      avant = true;
    }
  } else {
    // The way back is slower: at the default speed of 0.1 the anchor goes from -0.1 to 0.7 in 8
    // steps and needs about 12 to return.
    SetAnchor(anchor - NewAnchorSpeed / 1.5f);
  }
  if (anchor > kForward) AvantArriere = true;
  if (anchor < kBack) {
    AvantArriere = false;
    avant = false;
  }
}

void Lance::SetAnchor(float along) {
  anchor = along;
  if (!JointManche) return;
  // The hand keeps its own hold point; only the lance's point slides, so the lance moves.
  if (!heldStill_) {
    JointManche->SetAutoConfigureConnectedAnchor(false);
    heldStill_ = true;
  }
  // Drawn along +x: a hold further back on the shaft puts the point further out.
  JointManche->SetAnchor({-along, 0});
}

void Lance::PowerMove() {
  yoyoPower = 30;
  Cooldown = kCooldown;
  if (ImageIsReady) ImageIsReady->color = kSpent;
  FreezeRotation(rb.get(), true);
  // The anchor is not reset, so a press during a thrust goes forward from where the hold is.
  AvantArriere = false;
  avant = false;
  directionChosen = false;
}

void Lance::DoAttack() {
  PowerMove();
}
