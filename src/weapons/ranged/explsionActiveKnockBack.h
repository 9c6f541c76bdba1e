#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class GameObject;
}

// Part of a blast: switches on its knock-back field each time the blast goes off. The field pushes
// harder the nearer a body is to its centre and puts itself away after a few steps.
class explsionActiveKnockBack : public eng::Component {
 public:
  eng::Ref<eng::GameObject> KnockBack;

  void Load(eng::FieldReader& fields) override;
  void OnActivated() override;
};
