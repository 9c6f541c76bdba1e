/*
 * Reserves the shared lists, finds the torso by name and undoes Vanish.
 */
#include "weapons/FighterCarry.h"

FighterCarry::FighterCarry() {
  colliders_.reserve(64);
  bodies_.reserve(64);
  disabled_.reserve(64);
}

void FighterCarry::Prepare(eng::GameObject* root, eng::Ref<eng::Rigidbody>& torso) {
  if (torso || !root) return;
  for (const char* name : {"Corps", "Corps d"})
    if (eng::GameObject* o = root->FindDescendant(name)) {
      torso = o->GetComponent<eng::Rigidbody>();
      return;
    }
}

void FighterCarry::Reappear() {
  for (auto& c : disabled_)
    if (c) c->SetEnabled(true);
  // clear() keeps the reserved room, and a repeated Reappear finds nothing to enable.
  disabled_.clear();
}
