/*
 * Adds up step time since activation and deactivates the object once the total reaches the loaded
 * limit.
 */
#include "weapons/AutoDestroy.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

void AutoDestroy::Load(eng::FieldReader& fields) {
  fields.Read("time", time);
}

void AutoDestroy::OnStep() {
  elapsed_ += engine().time.deltaTime;
  if (elapsed_ >= time) gameObject().SetActive(false);
}
