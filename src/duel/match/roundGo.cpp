#include "duel/match/roundGo.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

void roundGo::Load(eng::FieldReader& fields) {
  fields.Read("turnSpeed", turnSpeed);
}

void roundGo::OnCreated() {
  // -5..4: reversed in 4 cases out of 10.
  sens = engine().random.Range(-5, 5);
  if (sens > 0) turnSpeed = -turnSpeed;
}

void roundGo::OnStep() {
  ++time;
  if (time <= kStartStep) return;
  // A kinematic body turns through the physics so what stands on it is carried along.
  if (auto* body = gameObject().GetComponent<eng::Rigidbody>())
    body->MoveRotation(body->rotation() + turnSpeed);
  else
    transform().SetRotation(transform().Rotation() + turnSpeed);
}
