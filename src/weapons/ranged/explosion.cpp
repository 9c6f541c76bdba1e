/*
 * Grows a circular blast every step until a fighter's part touches it. One counter, timeToReset,
 * gates the growth: below 2 the blast grows, otherwise it only counts down, so a larger starting
 * value delays the growth. OnCreated keeps the loaded values and OnActivated restores them for
 * each new blast.
 */
#include "weapons/ranged/explosion.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider.h"
#include "weapons/WeaponLayers.h"

void explosion::Load(eng::FieldReader& fields) {
  fields.ReadComponent("collision", collision);
  fields.Read("timeToReset", timeToReset);
  fields.ReadNumber("taille", taille, 0, 100);
}

void explosion::OnCreated() {
  if (!collision) collision = gameObject().GetComponent<eng::CircleCollider>();
  // Taken once as the unscaled radius, which Size sets again after every change of scale.
  if (collision) baseRadius_ = collision->radius();
  startReset_ = timeToReset;
  startTaille_ = taille;
}

void explosion::OnActivated() {
  // A pooled blast goes off again from its first size, able to hurt.
  STOP = false;
  timeToReset = startReset_;
  taille = startTaille_;
  Size();
  if (collision) collision->SetEnabled(true);
}

void explosion::Size() {
  transform().SetLocalScale({taille, taille});
  // The circle takes the new scale only when its shape is rebuilt.
  if (collision && collision->enabled()) collision->SetRadius(baseRadius_);
}

void explosion::OnStep() {
  if (timeToReset < 2) {
    // Applied before growing: from a taille of 1 the first step shows 1 and the second 2.
    Size();
    taille += 1;
  } else {
    timeToReset -= 1;
  }
}

void explosion::OnContactEnter(const eng::Collision& hit) {
  if (hit.other) Hit(hit.other->layer(), false);
}

void explosion::OnTriggerEnter(const eng::Collision& hit) {
  if (hit.other) Hit(hit.other->layer(), true);
}

void explosion::Hit(int layer, bool asTrigger) {
  if (STOP) return;
  bool body = layer == WeaponLayers::BlueBody || layer == WeaponLayers::RedBody;
  // The ghost layer counts only through a trigger, the two body layers either way.
  if (!body && !(asTrigger && layer == WeaponLayers::Ghost)) return;
  STOP = true;
  // From 200, 199 steps count down to 1 and the 200th grows again.
  timeToReset = kHoldSteps;
  if (collision) collision->SetEnabled(false);
}
