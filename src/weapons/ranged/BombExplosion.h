#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace eng
class DestroyInTime;

// A bomb's end: every knock makes its fuse (DestroyInTime) burn three times as far along, and when
// the fuse puts the bomb away its blast goes off where the bomb was. Lying on the ground (layer 10
// untagged "sol" is scenery it merely rests against) does not hurry it.
class BombExplosion : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Explosion;
  eng::Ref<eng::AudioSource> source;
  std::string PowerAbilityEXPLOSE;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnContactEnter(const eng::Collision& hit) override;
  void OnDeactivated() override;

 private:
  eng::Ref<DestroyInTime> fuse_;
  const eng::AudioClip* clip_ = nullptr;
};
