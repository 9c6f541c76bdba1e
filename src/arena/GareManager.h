#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class GameObject;
class SpriteRenderer;
}  // namespace eng

// A station's alarm lights: each glows red while its train is within 80 units of the middle of the
// arena and dims to green once it is farther. The trains move by their own components.
class GareManager : public eng::Component {
 public:
  static constexpr float kNear = 80;

  eng::Ref<eng::GameObject> Train1, Train2;
  eng::Ref<eng::SpriteRenderer> AlarmeHaut, AlarmeBas;  // Train1's light, Train2's

  void Load(eng::FieldReader& fields) override;
  void OnFrame() override;
};
