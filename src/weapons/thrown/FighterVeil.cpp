/*
 * Switches a fighter's body parts between their own layer and the ghost layer, setting their
 * opacity along the way, and remembers which of the two is in force.
 */
#include "weapons/thrown/FighterVeil.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/WeaponBehaviour.h"
#include "weapons/WeaponLayers.h"

void FighterVeil::Set(eng::GameObject* fighter, bool on, float alpha, int bodyLayer) {
  if (!fighter || on == on_) return;
  on_ = on;
  fighter->GetComponentsInChildren(sprites_, true);
  for (eng::SpriteRenderer* sprite : sprites_) {
    eng::GameObject& part = sprite->gameObject();
    if (part.CompareTag("arme") || part.GetComponentInParent<WeaponBehaviour>()) continue;
    // Ghost is accepted as well because that is where the parts are found on the way back.
    if (part.layer() != bodyLayer && part.layer() != WeaponLayers::Ghost) continue;
    sprite->color.a = on ? alpha : 1;
    part.SetLayer(on ? WeaponLayers::Ghost : bodyLayer);
  }
}

void FighterVeil::Prepare(eng::GameObject* fighter) {
  if (fighter) fighter->GetComponentsInChildren(sprites_, true);
}
