#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace eng {
class FieldReader;
class SpriteRenderer;
}  // namespace eng
class PlayerDirection;

// Mirrors a body part's sprite to the side the fighter last steered toward, checked every 0.4 s.
class SkinOrientation : public eng::Component {
 public:
  eng::Ref<PlayerDirection> player;
  eng::Ref<eng::SpriteRenderer> sprite;  // own sprite when left out
  float orientation = 1;                 // -1 for sprites drawn facing left
  eng::Vec2 remembered;                  // the facing until the fighter first steers

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;

 private:
  void Check();
};
