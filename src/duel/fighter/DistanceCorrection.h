#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

// Puts a part back where it was when created or last activated, whenever it is deactivated, so a
// part switched off mid-swing comes back in place.
class DistanceCorrection : public eng::Component {
 public:
  eng::Vec2 position;
  float rotation = 0;

  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  void Remember();
};
