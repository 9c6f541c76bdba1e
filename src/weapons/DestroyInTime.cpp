#include "weapons/DestroyInTime.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

void DestroyInTime::Load(eng::FieldReader& f) {
  f.Read("timeToDesactive", timeToDesactive);
}

void DestroyInTime::OnActivated() {
  time = 0;
}

void DestroyInTime::OnStep() {
  time += 1;
  // At or past the end: a lifetime shortened while running ends the object at once.
  if (time >= timeToDesactive) {
    time = 0;
    gameObject().SetActive(false);
  }
}
