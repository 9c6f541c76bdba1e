/*
 * Counts steps while active and lets either the count or a contact trigger the same swap, in which
 * the spawner goes away before its object is placed.
 */
#include "arena/appTimeOrCol.h"

#include "arena/HazardSupport.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

void appTimeOrCol::Load(eng::FieldReader& f) {
  f.ReadObject("ObjectApparaitre", ObjectApparaitre);
  RequireOutside(f, "ObjectApparaitre", ObjectApparaitre.get(), "the object placed");
}

void appTimeOrCol::OnStep() {
  time += 1;
  if (time >= kDelaySteps) Appear();
}

void appTimeOrCol::OnContactEnter(const eng::Collision&) {
  Appear();
}

void appTimeOrCol::OnDeactivated() {
  // Clears the count so that the next activation waits the full delay again.
  time = 0;
}

void appTimeOrCol::Appear() {
  eng::Vec2 at = transform().Position();
  gameObject().SetActive(false);
  if (ObjectApparaitre) PlaceAfresh(*ObjectApparaitre, at);
}
