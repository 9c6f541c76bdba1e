/*
 * Steps an overlay's alpha toward 1 or 0 and writes it, with black, to the graphic beside it.
 */
#include "screens/common/TransisionScene.h"

#include <algorithm>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiGraphic.h"

void TransisionScene::Load(eng::FieldReader& fields) {
  fields.Read("Transparent", Transparent);
  fields.Read("SpeedTrans", SpeedTrans);
}

void TransisionScene::OnStep() {
  // From 0, a SpeedTrans of 0.25 gives 0.25, 0.5, 0.75, then stays at 1.
  Transparent = Transition ? std::min(Transparent + SpeedTrans, 1.0f) : std::max(Transparent - SpeedTrans, 0.0f);
  Apply();
}

void TransisionScene::Apply() {
  if (auto* g = gameObject().GetComponent<eng::UiGraphic>()) {
    g->color = {0, 0, 0, Transparent};
    // Only a visible veil catches taps.
    g->raycastTarget = Transparent > 0.5f;
  }
}
