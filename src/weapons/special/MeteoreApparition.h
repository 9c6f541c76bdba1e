#pragma once
#include "platform/core/Component.h"
#include "weapons/ProjectilePool.h"

// A meteor rain: while Enable, every fireTime seconds the next meteor of the pool drops
// from `height` above the spawner at a random x offset in [MinPosition, MaxPosition].
class MeteoreApparition : public eng::Component {
 public:
  float fireTime = 10;  // seconds between meteors
  float MinPosition = -5, MaxPosition = 5;
  float height = 40;  // above the spawner
  float xpos = 0;     // last offset
  bool Enable = false;
  ProjectilePool blocs;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void CreaBlocs();
};
