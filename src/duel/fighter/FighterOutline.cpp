/*
 * Finds the outline parts afresh on each call, then removes them or recolours them for a black
 * fighter.
 */
#include "duel/fighter/FighterOutline.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace {
void Collect(eng::GameObject& o, std::vector<eng::GameObject*>& out) {
  for (eng::GameObject* child : o.children()) {
    if (child->destroyed()) continue;
    if (child->name() == "Outline")
      out.push_back(child);
    else
      Collect(*child, out);
  }
}
}  // namespace

std::vector<eng::GameObject*> FighterOutline::Parts() const {
  std::vector<eng::GameObject*> parts;
  // The list is complete before Apply destroys anything, so the tree is not changed while it is
  // being walked.
  Collect(gameObject(), parts);
  return parts;
}

void FighterOutline::Apply(bool on, eng::Color fighterColour) {
  for (eng::GameObject* part : Parts()) {
    if (!on) {
      engine().Destroy(part);
    } else if (fighterColour == kBlack) {
      // The part keeps its own alpha; only the colour turns white.
      if (auto* look = part->GetComponent<eng::SpriteRenderer>()) look->color = kWhite.WithAlpha(look->color.a);
    }
  }
}
