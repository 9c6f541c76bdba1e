/*
 * Throws a reusable shot with a single impulse and lands it on the opponent's body.
 */
#include "weapons/pets/BulletPetPuer.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

void BulletPetPuer::Load(eng::FieldReader& fields) {
  BulletPet::Load(fields);
  fields.Read("force", force);
}

void BulletPetPuer::Fire(eng::Vec2 from) {
  gameObject().SetActive(true);
  auto* body = gameObject().GetComponent<eng::Rigidbody>();
  if (!body) return;
  body->SetPosition(from);
  // Clears what is left of the previous throw; the normalized direction then makes the impulse
  // equal at any distance.
  body->SetVelocity({});
  if (target) body->AddForce((target->position() - from).Normalized() * force, eng::ForceMode::Impulse);
}

void BulletPetPuer::OnTriggerEnter(const eng::Collision& hit) {
  if (IsEnemy(hit)) Land();
}
