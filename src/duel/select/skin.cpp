/*
 * Tells whether an accessory's picture is showing and fills the component's fields from content
 * data. A UI image decides before a sprite renderer is looked at, and an object with neither
 * counts as not drawn.
 */
#include "duel/select/skin.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"

bool skin::Drawn() const {
  const eng::GameObject& o = gameObject();
  if (!o.activeInHierarchy()) return false;
  if (auto* image = o.GetComponent<eng::UiImage>()) return image->enabled();
  if (auto* sprite = o.GetComponent<eng::SpriteRenderer>()) return sprite->enabled();
  return false;
}

void skin::Load(eng::FieldReader& fields) {
  fields.Read("num", num);
  fields.Read("UnlockNum", UnlockNum);
  fields.Read("Accessible", Accessible);
  fields.Read("isB", isB);
}
