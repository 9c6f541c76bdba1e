#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class GameObject;
}

// Part of a blast: shows its effect (fire, smoke) each time the blast goes off.
class BombEffector : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Effet;

  void Load(eng::FieldReader& fields) override;
  void OnActivated() override;
};
