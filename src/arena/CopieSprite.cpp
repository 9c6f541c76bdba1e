/*
 * Mirrors the visibility, not the image, of another sprite renderer onto the object's own one each
 * frame; a null source counts as hidden.
 */
#include "arena/CopieSprite.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void CopieSprite::Load(eng::FieldReader& f) {
  f.ReadComponent("SpriteCopie", SpriteCopie);
  if (!SpriteCopie) f.Fail("SpriteCopie", "the path of the object whose sprite is copied");
}

void CopieSprite::OnCreated() {
  own_ = gameObject().GetComponent<eng::SpriteRenderer>();
}

void CopieSprite::OnFrame() {
  if (!own_) return;
  own_->SetEnabled(SpriteCopie && SpriteCopie->isActiveAndEnabled());
}
