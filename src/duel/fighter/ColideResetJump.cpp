/*
 * Grows the first fighter whose part enters, then switches the pickup off.
 */
#include "duel/fighter/ColideResetJump.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

namespace {
constexpr float kGrowth = 1.3f;
}

void ColideResetJump::Load(eng::FieldReader& f) {
  f.Read("mutation", mutation);
}

void ColideResetJump::OnTriggerEnter(const eng::Collision& hit) {
  eng::GameObject* other = hit.other.get();
  if (!mutation || !other || (other->layer() != 9 && other->layer() != 11)) return;
  // Cleared before anything else so that further parts entering cannot grow the fighter again.
  mutation = false;
  entered = other;
  gameObject().SetActive(false);
  // All the parent's children are scaled, not just the part that entered.
  if (eng::GameObject* fighter = other->parent())
    for (eng::GameObject* part : fighter->children()) {
      eng::Vec2 s = part->transform().localScale();
      part->transform().SetLocalScale({s.x * kGrowth, s.y * kGrowth});
    }
}
