/*
 * Raises or lowers an alpha step by step and writes just that channel to the graphic or sprite
 * beside it.
 */
#include "screens/common/transitionInScene.h"

#include <algorithm>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiGraphic.h"

void transitionInScene::Load(eng::FieldReader& fields) {
  fields.Read("Transparent", Transparent);
  fields.Read("SpeedTrans", SpeedTrans);
  fields.Read("OneTime", OneTime);
}

void transitionInScene::OnCreated() {
  // A OneTime fade rises from creation, without waiting for activation.
  Transition = OneTime;
  Apply();
}

void transitionInScene::OnStep() {
  if (Transition) {
    // At 0.8 with steps of 0.25 this step still rises, to 1; the fall starts on the next.
    if (!OneTime && Transparent + SpeedTrans > 0.9f) Transition = false;
    Transparent = std::min(Transparent + SpeedTrans, 1.0f);
  } else {
    Transparent = std::max(Transparent - SpeedTrans, 0.0f);
  }
  Apply();
}

void transitionInScene::Apply() {
  if (auto* g = gameObject().GetComponent<eng::UiGraphic>()) g->color.a = Transparent;
  if (auto* s = gameObject().GetComponent<eng::SpriteRenderer>()) s->color.a = Transparent;
}
