#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class GameObject;
}

// An enemy spawner: a pool of `pooledAmount` survival enemies made from `bloc` when the spawner is
// made, placed one at a time at a random point of its ranges, `TimeDepartBloc` seconds in and then
// every `fireTime` seconds, each with fresh hit points. A spawn finding every enemy of the pool up
// is skipped; felled or fallen enemies put themselves away and come back later.
class Createrrain : public eng::Component {
 public:
  std::string bloc;  // template whose root carries the survival enemy
  int pooledAmount = 3;
  float TimeDepartBloc = 5;                          // seconds before the first spawn
  float fireTime = 10;                               // seconds between spawns
  float MinPosition = -5, MaxPosition = 5;           // world x range
  float hauteurObjectmin = 5, hauteurObjectmax = 8;  // world y range
  float xpos = 0, ypos = 0;                          // last spawn point
  std::vector<eng::Ref<eng::GameObject>> blocs;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void CreaBlocs();
};
