#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class AudioClip;
class AudioSource;
class GameObject;
class Rigidbody;
class SpriteRenderer;
class WorldText;
}  // namespace eng

// A countdown bomb lying in the arena: made with 25 to 29 seconds on its clock, it shows the
// seconds left on its label and at zero, while the round is still fought ("EndMessage" hidden),
// sets off its blast where it lies (in slow motion when `slowMotion`). Either way it then freezes, empties its label
// and hides.
class TimeBomb : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Explosion;
  eng::Ref<eng::GameObject> TimeBombe;  // carries the countdown label
  int timeToActivate = 0;               // seconds
  eng::Ref<eng::Rigidbody> rb;
  eng::Ref<eng::AudioSource> source;
  std::string PowerAbility;
  bool slowMotion = false;  // the blast starts slow motion

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;

  bool wentOff() const { return wentOff_; }

 private:
  void Tick();

  eng::Ref<eng::WorldText> label_;
  eng::Ref<eng::SpriteRenderer> look_;
  const eng::AudioClip* clip_ = nullptr;
  bool wentOff_ = false;
};
