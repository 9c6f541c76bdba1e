/*
 * Swaps this object for a rock and its impact zone on first contact, switching itself off last.
 */
#include "arena/MontagneApp.h"

#include "arena/HazardSupport.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

void MontagneApp::Load(eng::FieldReader& f) {
  f.ReadObject("Montagne", Montagne);
  f.ReadObject("MontagneCollision", MontagneCollision);
  RequireOutside(f, "Montagne", Montagne.get(), "the rock placed");
  RequireOutside(f, "MontagneCollision", MontagneCollision.get(), "the rock's impact zone");
}

void MontagneApp::OnContactEnter(const eng::Collision&) {
  eng::Vec2 at = transform().Position();
  if (Montagne) PlaceAfresh(*Montagne, at);
  if (MontagneCollision) {
    // The zone is turned before PlaceAfresh switches it on, so it starts with the rock's angle;
    // without a rock it keeps its own.
    if (Montagne) MontagneCollision->transform().SetRotation(Montagne->transform().Rotation());
    PlaceAfresh(*MontagneCollision, at);
  }
  gameObject().SetActive(false);
}
