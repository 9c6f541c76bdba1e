#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class SpriteRenderer;
}

// Water: scrolls its own sprite's texture sideways by one width every `speed` seconds.
class WaterMovement : public eng::Component {
 public:
  float speed = 10;
  bool moveLeft = false;
  float offsetX = 0;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnFrame() override;

 private:
  eng::Ref<eng::SpriteRenderer> sprite_;
};
