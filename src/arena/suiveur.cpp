#include "arena/suiveur.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void suiveur::Load(eng::FieldReader& f) {
  f.ReadObject("Joueur", Joueur);
  f.ReadNumber("delay", delay, -50, 50);
  // Above 50 a step would overshoot the target and swing ever wider.
  f.ReadNumber("speed", speed, 0, 50);
  f.Read("Player1", Player1);
  f.Read("prefDev", prefDev);
  if (prefDev && !Joueur) f.Fail("Joueur", "the path of the object followed (prefDev keeps the scene's)");
}

// The heads are looked up once everything of the round exists.
void suiveur::OnFirstFrame() {
  if (prefDev) return;
  if (!Player1) {
    Joueur = engine().Find("Tete");
  } else if (eng::GameObject* head = engine().Find("Tete (3)")) {
    Joueur = head;
  }
}

void suiveur::OnStep() {
  if (!Joueur) return;
  eng::Vec2 target = Joueur->transform().Position();
  eng::Vec2 own = transform().Position();
  xpos = speed * (target.x - own.x);
  ypos = speed * (delay + target.y - own.y);
  transform().SetPosition(own + eng::Vec2{xpos, ypos} * eng::Time::kFixedStep);
}
