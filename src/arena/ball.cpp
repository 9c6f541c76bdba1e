/*
 * Turns a touch into a short step countdown that ends with the ball replaced by its effect.
 */
#include "arena/ball.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

void ball::Load(eng::FieldReader& f) {
  f.ReadObject("shootExplosion", shootExplosion);
  f.Read("IsViolet", IsViolet);
  f.Read("InstantDestroy", InstantDestroy);
  if (!shootExplosion && !IsViolet) f.Fail("shootExplosion", "the path of the burst's effect object (or IsViolet)");
  for (eng::GameObject* o = shootExplosion.get(); o; o = o->parent())
    if (o == &f.self()) f.Fail("shootExplosion", "an effect outside the ball (the ball puts itself away as it bursts)");
}

void ball::OnActivated() {
  TimeDestroy = 0;
}

void ball::OnStep() {
  // The burst comes at 2, not 0: an ordinary touch sets 5, three steps bring it to 2 and the
  // fourth bursts.
  bool bursts = TimeDestroy == 2;
  TimeDestroy -= 1;
  if (!bursts) return;
  eng::Vec2 at = transform().Position();
  gameObject().SetActive(false);
  // An effect that is still active is neither moved nor restarted.
  if (IsViolet || !shootExplosion || shootExplosion->destroyed() || shootExplosion->activeSelf()) return;
  shootExplosion->transform().SetPosition(at);
  shootExplosion->SetActive(true);
}

void ball::OnContactEnter(const eng::Collision& hit) {
  // An untouched ball keeps counting below zero, so only a positive value means a burst is
  // pending.
  if (TimeDestroy > 0) return;
  if (InstantDestroy)
    TimeDestroy = 2;
  else if (hit.other && hit.other->CompareTag("arme"))
    TimeDestroy = 4;
  else
    TimeDestroy = 5;
}
