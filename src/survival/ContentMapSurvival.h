#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

namespace eng {
class FieldReader;
}

// One prepared survival layout: where its enemies appear and where its two pickups stand, in
// the layout's own frame (its origin is put where the round is played).
class ContentMapSurvival : public eng::Component {
 public:
  std::vector<eng::Vec2> listPosCreateAI;
  eng::Vec2 posItemHeal, posItemShield;

  void Load(eng::FieldReader& fields) override;
};
