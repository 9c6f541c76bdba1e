/*
 * Steers the shot anew at each step, so it follows a moving target until IsEnemy lets it land or
 * its steps run out.
 */
#include "weapons/pets/BulletPetChyaotze.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

void BulletPetChyaotze::Load(eng::FieldReader& fields) {
  BulletPet::Load(fields);
  fields.Read("speed", speed);
  if (!(speed > 0)) fields.Fail("speed", "expected a speed above 0");
}

void BulletPetChyaotze::OnActivated() {
  steps_ = 0;
}

void BulletPetChyaotze::OnStep() {
  if (++steps_ > kLifeSteps) return gameObject().SetActive(false);
  auto* body = gameObject().GetComponent<eng::Rigidbody>();
  if (!body) return;
  eng::Vec2 heading{1, 0};
  if (!survival && target) heading = (target->position() - body->position()).Normalized();
  // The heading has length 1, so the pace ignores the distance: speed 20 with a 0.02 s step moves
  // 0.4 units.
  body->MovePosition(body->position() + heading * speed * engine().time.stepDeltaTime);
}

void BulletPetChyaotze::OnTriggerEnter(const eng::Collision& hit) {
  if (IsEnemy(hit)) Land();
}
