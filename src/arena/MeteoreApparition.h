#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class GameObject;
}

// Meteor rain: `pooledAmount` copies of the template `bloc`, made once; every `fireTime` seconds,
// while `Enable`, the first copy at rest falls in at a random x offset within
// [`MinPosition`, `MaxPosition`] from the spawner, `hauteur` high. No copy at rest: no meteor.
// What a meteor does is up to the template's own components (it puts itself away when spent).
class MeteoreApparition : public eng::Component {
 public:
  std::string bloc;  // content path of the meteor template
  int pooledAmount = 3;
  float fireTime = 10;  // seconds
  float MinPosition = 0, MaxPosition = 0;
  // World height meteors start at: below the round scene's ceiling, which would stop them.
  float hauteur = 40;
  float xpos = 0;
  bool Enable = true;
  std::vector<eng::Ref<eng::GameObject>> blocs;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;

  // One spawn, as the timer runs it.
  void CreaBlocs();
  int meteorsFallen() const { return fallen_; }

 private:
  int fallen_ = 0;
};
