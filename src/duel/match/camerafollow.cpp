/*
 * Each step the object moves towards Joueur at three times the remaining offset, so a 0.02 s step
 * closes 6% of it; delay shifts the resting point sideways.
 */
#include "duel/match/camerafollow.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

void camerafollow::Load(eng::FieldReader& fields) {
  fields.ReadObject("Joueur", Joueur);
  fields.Read("delay", delay);
}

void camerafollow::OnStep() {
  if (!Joueur) return;
  eng::Vec2 here = transform().Position();
  eng::Vec2 target = Joueur->transform().Position();
  xpos = (delay + target.x - here.x) * 3;
  ypos = (target.y - here.y) * 3;
  transform().SetPosition(here + eng::Vec2{xpos, ypos} * engine().time.deltaTime);
}
