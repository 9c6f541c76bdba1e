#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

// The axe's ground impact: a rock that rises where the axe struck. From each activation it grows
// every step: scale (t / rationTaille, t), then t += Maxtaille - t / rationGrossi, so it shoots up
// and levels off at Maxtaille x rationGrossi.
class Montagne : public eng::Component {
 public:
  float Maxtaille = 0.05f;
  float rationTaille = 1;
  float rationGrossi = 20;
  bool HasSound = false;
  std::string sound;
  eng::Ref<eng::AudioSource> source;

  float t = 0;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnStep() override;

 private:
  void Apply();

  const eng::AudioClip* clip_ = nullptr;
};
