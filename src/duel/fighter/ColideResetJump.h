#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class FieldReader;
class GameObject;
}  // namespace eng

// The growth pickup: the first fighter part (layer 9 or 11) to enter it makes that fighter 1.3
// times larger.
class ColideResetJump : public eng::Component {
 public:
  bool mutation = true;
  eng::Ref<eng::GameObject> entered;

  void Load(eng::FieldReader& fields) override;
  void OnTriggerEnter(const eng::Collision& hit) override;
};
