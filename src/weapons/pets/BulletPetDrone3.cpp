/*
 * Runs a drone in two phases told apart by elapsed_: a timed glide set up by Spread, then one
 * impulse after which physics alone carries it.
 */
#include "weapons/pets/BulletPetDrone3.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

void BulletPetDrone3::Spread(eng::Vec2 from, eng::Vec2 to, eng::Vec2 at) {
  from_ = from;
  to_ = to;
  at_ = at;
  elapsed_ = 0;
  gameObject().SetActive(true);
  if (auto* body = gameObject().GetComponent<eng::Rigidbody>()) {
    body->SetVelocity({});
    body->SetPosition(from);
  }
}

void BulletPetDrone3::OnStep() {
  if (elapsed_ < 0) return;
  auto* body = gameObject().GetComponent<eng::Rigidbody>();
  if (!body) return;
  elapsed_ += engine().time.stepDeltaTime;
  float t = elapsed_ / kSpreadSeconds;
  if (t < 1) {
    // Halfway through, 0.35 s of 0.7, t is 0.5 and the drone is midway between from_ and to_.
    body->MovePosition(from_ + (to_ - from_) * t);
    return;
  }
  elapsed_ = -1;
  body->SetVelocity({});
  body->AddForce(at_ * kImpulse, eng::ForceMode::Impulse);
}

void BulletPetDrone3::OnTriggerEnter(const eng::Collision& hit) {
  if (IsEnemy(hit)) Land();
}
