#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class SpriteRenderer;
}

// Shows its own sprite exactly while `SpriteCopie` is shown (enabled on an active object): a lamp
// that is lit while the beam it belongs to is on.
class CopieSprite : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> SpriteCopie;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnFrame() override;

 private:
  eng::Ref<eng::SpriteRenderer> own_;
};
