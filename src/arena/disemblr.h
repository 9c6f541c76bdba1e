#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class AudioClip;
class AudioSource;
class GameObject;
class Rigidbody;
}  // namespace eng

// An electric binding hit, on a weapon part's overlap zone: when it touches the other fighter's
// body, every body of that fighter (but `teleportable` ones) locks its rotation for 1.5 s, so the
// fighter stands stiff, unable to swing or right itself. It cannot bind again until that release.
// Bodies locked in place on both axes keep their rotation lock at the release.
class disemblr : public eng::Component {
 public:
  static constexpr float kBindSeconds = 1.5f;

  eng::Ref<eng::GameObject> ParentStick;  // the fighter bound
  eng::Ref<eng::GameObject> EffetLier;    // the binding effect, shown where the hit landed
  eng::Ref<eng::AudioSource> source;
  std::string PowerAbility;
  bool Eletric = false;  // a binding is running

  disemblr();
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnStep() override;
  void OnTriggerEnter(const eng::Collision& hit) override;
  void ElectricChange();

 private:
  std::vector<eng::Rigidbody*> bodies_;
  const eng::AudioClip* clip_ = nullptr;
  float releaseIn_ = 0;  // seconds of step time until the release
};
