#pragma once
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class AudioClip;
class AudioSource;
class SpriteRenderer;
}  // namespace eng

// A block weapons break: every touch of an object tagged "arme" takes 0.06 of its strength and
// darkens it; the 17th puts it away. Put away, it is whole and white again.
class BlockDes : public eng::Component {
 public:
  static constexpr float kPerHit = 0.06f;

  float Hp = 1;
  eng::Ref<eng::SpriteRenderer> AppBlock;  // the block's look; its own sprite when left out
  eng::Ref<eng::AudioSource> source;
  std::string CoupArme1, CoupArme2, CoupArme3;  // hit sounds
  bool Block = false;                           // hit sounds on

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnContactEnter(const eng::Collision& hit) override;
  void OnDeactivated() override;

 private:
  std::array<const eng::AudioClip*, 3> clips_{};
};
