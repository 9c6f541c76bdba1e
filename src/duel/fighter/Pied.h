#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace eng {
class FieldReader;
class Rigidbody;
}  // namespace eng
class PlayerDirection;

// A foot: touching the ground lifts the fighter's body steadily for up to 100 steps and keeps the
// fighter's ground timer up; a bouncy surface lifts much harder.
class Pied : public eng::Component {
 public:
  // Template values.
  eng::Ref<eng::Rigidbody> rg;      // the body lifted (the torso)
  eng::Ref<eng::Rigidbody> rgPied;  // own body
  eng::Vec2 jump;                   // lift velocity; y is set on contact
  float puissanceJump = 4;
  eng::Ref<PlayerDirection> DirectionJoueur;

  // State.
  bool haut = false;  // lifting
  int TimeControll = 0;

  void Load(eng::FieldReader& fields) override;
  void OnStep() override;
  void OnContactEnter(const eng::Collision& hit) override;
  void OnContactExit(const eng::Collision& hit) override;
};
