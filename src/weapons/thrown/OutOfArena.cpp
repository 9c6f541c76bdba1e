/*
 * Measures a launched object's distance from its weapon each step and deactivates it beyond the
 * limit.
 */
#include "weapons/thrown/OutOfArena.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "weapons/WeaponBehaviour.h"

void OutOfArena::Load(eng::FieldReader& fields) {
  fields.ReadNumber("range", range, 1, 10000);
}

void OutOfArena::OnCreated() {
  // The nearest ancestor with a WeaponBehaviour counts as the launcher; without one, OnStep leaves
  // the object alone.
  for (eng::GameObject* o = gameObject().parent(); o; o = o->parent())
    if (o->GetComponent<WeaponBehaviour>()) {
      launcher_ = o;
      break;
    }
}

void OutOfArena::OnStep() {
  if (!launcher_) return;
  eng::Vec2 away = transform().Position() - launcher_->transform().Position();
  if (away.Length() > range) gameObject().SetActive(false);
}
