#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class GameObject;
class Rigidbody;
}  // namespace eng

// A flying arrow or bullet: it turns to face its flight until it touches something, then sticks
// (rotation frozen) and vanishes 7 steps later, leaving its `shootExplosion` where it was. Shared by
// every launcher whose shot flies straight and ends on its first hit.
class arrow : public eng::Component {
 public:
  static constexpr int kStickSteps = 8;  // TimeDestroy after a hit; the arrow goes when it reaches 1

  eng::Ref<eng::Rigidbody> rb;
  float angleRot = 0;  // degrees between the drawing's axis and its flight
  bool HasTouch = false;
  int TimeDestroy = 0;
  eng::Ref<eng::GameObject> shootExplosion;  // optional: a blast left where the arrow ends

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnStep() override;
  void OnContactEnter(const eng::Collision& hit) override;

 private:
  void Touch();
  void End();
};
