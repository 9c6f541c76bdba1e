#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class AudioClip;
class AudioSource;
class Collider;
class GameObject;
class Rigidbody;
}  // namespace eng

// An electric barrier (an overlap zone): a fighter whose part enters it is struck through: every
// collider of that fighter goes off, so it drops through whatever it stood on, and its bodies lock
// their rotation. Parts marked `teleportable` are left alone. It deals no damage itself. Once the
// struck fighter has dropped below every arena's ground its colliders come back on, so the fall-out
// zone below sees it and the round ends as a fall instead of running on to its time limit.
class electricity : public eng::Component {
 public:
  eng::Ref<eng::GameObject> ParentStick;
  eng::Ref<eng::AudioSource> source;
  std::string PowerAbility1;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;
  void OnTriggerEnter(const eng::Collision& hit) override;

 private:
  struct Struck {
    eng::Ref<eng::Rigidbody> probe;         // one of its bodies, watched as it drops
    std::vector<eng::Collider*> colliders;  // the ones switched off
  };

  std::array<Struck, 2> struck_;  // per side
  std::vector<eng::Rigidbody*> bodies_;
  const eng::AudioClip* clip_ = nullptr;
};
