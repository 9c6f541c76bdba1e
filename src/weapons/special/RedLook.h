#pragma once
#include "platform/core/Component.h"

namespace eng {
class Sprite;
}

// Gives a power object of fighter 2's weapon its own drawing: the sprite beside it on the same
// object is swapped for `red` when the weapon it belongs to is painted for the red side.
class RedLook : public eng::Component {
 public:
  const eng::Sprite* red = nullptr;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
};
