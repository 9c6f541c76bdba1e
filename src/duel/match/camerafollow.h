#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class FieldReader;
class GameObject;
}  // namespace eng

// A simple follower of one body, for scenes with a single fighter.
class camerafollow : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Joueur;
  float xpos = 0, ypos = 0;
  float delay = 0;

  void Load(eng::FieldReader& fields) override;
  void OnStep() override;
};
