/*
 * Turns a shot along its velocity until the first touch, then counts it out, switches it off and
 * shows its explosion. OnActivated clears the touch, the count and the rotation lock, so the same
 * object can be fired again.
 */
#include "weapons/ranged/arrow.h"

#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

void arrow::Load(eng::FieldReader& fields) {
  fields.Read("angleRot", angleRot);
  fields.ReadObject("shootExplosion", shootExplosion);
}

void arrow::OnCreated() {
  if (!rb) rb = gameObject().GetComponent<eng::Rigidbody>();
}

void arrow::OnActivated() {
  HasTouch = false;
  TimeDestroy = 0;
  if (!rb) rb = gameObject().GetComponent<eng::Rigidbody>();
  if (rb) rb->SetConstraints(eng::RigidbodyConstraints::None);
}

void arrow::OnStep() {
  // Runs below 0 in flight, which never matches 1; only a touch makes it positive.
  TimeDestroy -= 1;
  if (TimeDestroy == 1) {
    End();
    return;
  }
  if (HasTouch || !rb) return;
  eng::Vec2 v = rb->velocity();
  // A shot at rest has no heading, so it keeps its last angle.
  if (v == eng::Vec2{}) return;
  // Radians to degrees: flying straight up gives 90, and with angleRot at 90 the rotation is 0.
  float facing = std::atan2(v.y, v.x) * 57.29578f - angleRot;
  // Fighter 2's shots are mirrored copies: their drawing points the other way along their axis.
  if (transform().LossyScale().x < 0) facing += 180;
  rb->SetRotation(facing);
}

void arrow::OnContactEnter(const eng::Collision&) {
  Touch();
}

void arrow::Touch() {
  HasTouch = true;
  // Further touches do not extend a count already running.
  if (TimeDestroy <= 0) TimeDestroy = kStickSteps;
  if (rb) rb->SetConstraints(eng::RigidbodyConstraints::FreezeRotation);
}

void arrow::End() {
  eng::Vec2 at = transform().Position();
  if (rb) rb->SetConstraints(eng::RigidbodyConstraints::None);
  gameObject().SetActive(false);
  // An explosion still showing is left alone, neither moved nor restarted.
  if (shootExplosion && !shootExplosion->activeSelf()) {
    shootExplosion->transform().SetPosition(at);
    shootExplosion->SetActive(true);
  }
}
