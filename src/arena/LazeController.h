#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class GameObject;
class SpriteRenderer;
}  // namespace eng

// A laser gate: the beam `laze` is on for `timeActive` seconds, off for `timeHide`, and so on for
// as long as the gate lives, starting on; its texture scrolls. What the beam does to a fighter
// comes from the beam's own components.
class LazeController : public eng::Component {
 public:
  eng::Ref<eng::GameObject> laze;
  float timeActive = 2;  // seconds on
  float timeHide = 5;    // seconds off
  float offsetX = 0;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;
  void OnFrame() override;

 private:
  eng::Ref<eng::SpriteRenderer> beam_;
  double phase_ = 0;  // seconds into the current on or off stretch
};
