/*
 * Moves the hook between home, flight and hold, with isGrab false from launch until Recall.
 * PowerMove frees the home joint and launches, a holding contact starts the pull, and OnStep then
 * drags the hand along the rope. GrabCount limits the pull, while timeGrab limits both the flight
 * and the hold. Recall undoes the launch and puts the hook back on the hand.
 */
#include "weapons/special/grappin.h"

#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"

namespace {

// A match on either the tag or the layer is enough.
bool HookTakesHold(const eng::GameObject& o) {
  for (const char* tag : {"mur", "rebond", "sol", "arme", "blue", "red"})
    if (o.CompareTag(tag)) return true;
  return o.layer() == 11 || o.layer() == 8 || o.layer() == 16;
}
}  // namespace

void grappin::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fields.ReadComponent("Home", Home);
  fields.ReadComponent("filDuGrappin", filDuGrappin);
  fields.ReadComponent("GrabStatic", GrabStatic);
  fields.ReadComponent("GrabShoot", GrabShoot);
  fields.ReadObject("skillEffect", skillEffect);
  fields.ReadNumber("speed", speed, -1000, 1000);
  fields.ReadNumber("shoot", shoot, 0, 1000);
  const char* missing = !Home           ? "Home"
                        : !filDuGrappin ? "filDuGrappin"
                        : !GrabStatic   ? "GrabStatic"
                        : !GrabShoot    ? "GrabShoot"
                                        : nullptr;
  if (missing) fields.Fail(missing, "expected on the grappling hook");
}

void grappin::OnCreated() {
  WeaponBehaviour::OnCreated();
  // Load has already failed if Home is missing, so it can be used here without a test.
  bras = Home->connectedBody();
  GrabShoot->SetEnabled(false);
  filDuGrappin->SetEnabled(false);
  isGrab = true;
}

void grappin::SetRope(eng::Vec2 a, eng::Vec2 b) const {
  filDuGrappin->SetPosition(0, a);
  filDuGrappin->SetPosition(1, b);
}

void grappin::OnStep() {
  Cooldown -= 1;
  timeFirsAtt += 1;
  eng::Vec2 hook = rb ? rb->position() : transform().Position();
  eng::Vec2 hand = bras ? bras->position() : hook;
  if (ropeOnHook_) {
    SetRope(hook, hook);
    ropeOnHook_ = false;
  } else {
    SetRope(hook, hand);
  }
  Distance = (hand - hook).Length();

  ReadAim();
  // The last non-zero aim is kept, so a launch after the stick has centred still has a direction.
  if (direction != eng::Vec2{}) power = direction;
  Steer(rb.get(), speed);
  ArmAndRelease(true);  // nothing sets Cooldown: armed whenever the first 100 steps are past
  if (FiringGateOpen()) PowerMove(false);

  GrabCount -= 1;
  // GrabCount keeps falling below zero when idle; OnContactEnter relies on that to tell that a new
  // pull may start.
  if (GrabCount < 1) {
    Steer(rb.get(), maniment);
  } else if (!isGrab && bras && Distance > 0) {
    // The unit vector u points from hook to hand, so a negative speed moves the hand toward the
    // hook. The logarithm eases the pull: at speed -10 the hand moves about 23 * kFixedStep from
    // 10 units away, but only 6.9 * kFixedStep from 2.
    eng::Vec2 u = (hand - hook) / Distance;
    bras->MovePosition(hand + u * speed * std::log(Distance) * eng::Time::kFixedStep);
    // Beyond 5 units the hook also creeps toward the hand, at a quarter of speed.
    if (Distance > 5 && rb) rb->SetPosition(hook + u * speed * -0.25f * eng::Time::kFixedStep);
    if (Distance < 2) Recall();
  }

  if (timeGrab >= 1) {
    // Recall runs when the count reads 2; the last two counts only bring it down to 0.
    if (timeGrab == 2) {
      if (directionChosen) {
        directionChosen = false;
        if (rb) rb->SetVelocity({});
      }
      Recall();
    }
    timeGrab -= 1;
  }
}

void grappin::DoAttack() {
  PowerMove(true);
}

// Only the button falls back to the default direction; the gesture uses power as it stands. With
// the hook already out, nothing is launched again.
void grappin::PowerMove(bool byButton) {
  if (isGrab) {
    timeGrab = kFlight;
    PlayPowerAbility();
    directionChosen = false;
    eng::Vec2 along = power;
    if (byButton && along == eng::Vec2{}) along = DefaultPowerDirection();
    // The joint has to let go before the impulse, or the hook would still be tied to the hand.
    Home->SetEnabled(false);
    GrabStatic->SetEnabled(false);
    GrabShoot->SetEnabled(true);
    if (rb) {
      rb->SetDrag(0);
      rb->SetAngularDrag(1);
      rb->SetConstraints(eng::RigidbodyConstraints::None);
      rb->SetVelocity({});
      rb->AddForce(along * shoot * 1.2f, eng::ForceMode::Impulse);
    }
    filDuGrappin->SetEnabled(true);
    if (skillEffect) {
      skillEffect->SetActive(false);
      skillEffect->SetActive(true);
    }
  }
  isGrab = false;
}

void grappin::OnContactEnter(const eng::Collision& hit) {
  // Home, the hook is a held weapon like any other: only a flying hook takes hold.
  if (isGrab || !hit.other) return;
  if (!HookTakesHold(*hit.other)) {
    // Nothing holds on an untagged object: the hook comes home.
    if (hit.other->tag().empty() || hit.other->CompareTag("Untagged")) {
      if (directionChosen) {
        directionChosen = false;
        if (rb) rb->SetVelocity({});
      }
      Recall();
    }
    return;
  }
  // Each holding contact renews the hold time, but the pull length is set only when no pull is
  // running. A Distance of 3.6 rounds to 4 and gives 400 steps, though the hold may run out first.
  timeGrab = kHold;
  if (GrabCount < 0) {
    GrabCount = static_cast<int>(std::lround(Distance)) * 100;
    if (rb) {
      // Heavy drag keeps the hook almost still where it struck.
      rb->SetDrag(100);
      rb->SetAngularDrag(50);
    }
  }
  ropeOnHook_ = true;
}

// The hook is stopped and moved to the hand before Home is enabled, so the joint does not close
// across a gap.
void grappin::Recall() {
  GrabStatic->SetEnabled(true);
  GrabShoot->SetEnabled(false);
  filDuGrappin->SetEnabled(false);
  if (rb) {
    rb->SetVelocity({});
    rb->SetAngularVelocity(0);
    rb->SetDrag(0);
    rb->SetAngularDrag(2);
    if (bras) rb->SetPosition(bras->position());
  }
  Home->SetEnabled(true);
  isGrab = true;
  GrabCount = 0;
}
