/*
 * Recolours a weapon's sprites, particles and lines in place, working on everything found beneath
 * it.
 */
#include "weapons/thrown/SideLook.h"

#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/render/Atlas.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr std::string_view kBlue = "_blue";

// A path ending in "star_blue" is looked up as "star_red". A sprite without the suffix, or whose
// twin is not in the atlas, is returned unchanged.
const eng::Sprite* RedTwin(const eng::Sprite* sprite) {
  if (!sprite || !sprite->name.ends_with(kBlue)) return sprite;
  std::string red = sprite->path();
  red.replace(red.size() - kBlue.size(), kBlue.size(), "_red");
  const eng::Sprite* twin = eng::Atlas::Lookup(red);
  return twin ? twin : sprite;
}

// Blue-side tints (more blue than red) become the red side's by swapping the two channels.
eng::Color RedTint(eng::Color c) {
  // Cyan (0, 1, 1) becomes yellow (1, 1, 0). A tint with no more blue than red is kept, so
  // painting twice does not swap it back.
  if (c.b > c.r) std::swap(c.r, c.b);
  return c;
}

}  // namespace

void SideLook::PaintRed(eng::GameObject& weapon) {
  for (eng::SpriteRenderer* s : weapon.GetComponentsInChildren<eng::SpriteRenderer>(true))
    s->sprite = RedTwin(s->sprite);
  for (eng::ParticleSystem* p : weapon.GetComponentsInChildren<eng::ParticleSystem>(true)) {
    p->sprite = RedTwin(p->sprite);
    p->startColor = RedTint(p->startColor);
  }
  for (eng::LineRenderer* l : weapon.GetComponentsInChildren<eng::LineRenderer>(true)) {
    l->startColor = RedTint(l->startColor);
    l->endColor = RedTint(l->endColor);
  }
}
