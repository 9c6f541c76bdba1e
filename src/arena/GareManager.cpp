/*
 * Recolours two alarm lights each frame from the world x of two trains, each pair handled on its
 * own.
 */
#include "arena/GareManager.h"

#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void GareManager::Load(eng::FieldReader& f) {
  for (auto [key, train] : {std::pair{"Train1", &Train1}, std::pair{"Train2", &Train2}}) {
    f.ReadObject(key, *train);
    if (!*train) f.Fail(key, "the path of the train");
  }
  for (auto [key, light] : {std::pair{"AlarmeHaut", &AlarmeHaut}, std::pair{"AlarmeBas", &AlarmeBas}}) {
    f.ReadComponent(key, *light);
    if (!*light) f.Fail(key, "the path of the alarm light's sprite");
  }
}

void GareManager::OnFrame() {
  static constexpr eng::Color kClear{0, 0.2f, 0, 0.3f}, kAlarm{1, 0, 0, 0.3f};
  // Exactly `kNear` still counts as near: x = -80 gives red, x = -81 green. A pair with a null
  // train or light is left as it is.
  for (auto [train, light] : {std::pair{&Train1, &AlarmeHaut}, std::pair{&Train2, &AlarmeBas}})
    if (*train && *light) (*light)->color = std::abs((*train)->transform().Position().x) > kNear ? kClear : kAlarm;
}
