#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class AudioClip;
class AudioSource;
class GameObject;
class SpriteRenderer;
}  // namespace eng

// A trap on the ground: a fighter's part or a weapon touching it arms it (its look takes
// `ColorGrenade`); in the third step after that touch it is put away and its blast goes off where
// it lay. Scenery touching it does nothing.
class Trap : public eng::Component {
 public:
  eng::Ref<eng::GameObject> piege;  // the visible trap; its sprite changes colour
  bool Etat = false;                // triggered
  int timeDisapear = 0;
  eng::Color ColorGrenade{1, 0.3f, 0.2f, 1};
  eng::Ref<eng::GameObject> Explose;  // the blast, outside the trap's own subtree
  eng::Ref<eng::AudioSource> source;
  std::string PowerAbility;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnStep() override;
  void OnContactEnter(const eng::Collision& hit) override;

 private:
  void Reset();

  eng::Ref<eng::SpriteRenderer> look_;
  const eng::AudioClip* clip_ = nullptr;
};
