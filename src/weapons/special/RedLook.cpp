/*
 * Swaps in the second side's sprite once, at creation, after Load has made sure that there is one.
 */
#include "weapons/special/RedLook.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/Atlas.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/WeaponBehaviour.h"

void RedLook::Load(eng::FieldReader& fields) {
  eng::Atlas::ReadField(fields, "red", red);
  if (!red) fields.Fail("red", "expected fighter 2's sprite");
}

void RedLook::OnCreated() {
  auto* weapon = gameObject().GetComponentInParent<WeaponBehaviour>();
  // With no weapon above it, or with PlayerOneOrTwo false, the object keeps its sprite.
  if (!weapon || !weapon->PlayerOneOrTwo) return;
  if (auto* look = gameObject().GetComponent<eng::SpriteRenderer>()) look->sprite = red;
}
