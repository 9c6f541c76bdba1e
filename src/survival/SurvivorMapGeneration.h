#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

namespace eng {
class FieldReader;
}

// Lays out a long survival course under its object when it is made: a ground line of stairs with
// boosters beside most of them, and three rows of platforms above, each with an optional booster
// that lifts fighters on to the row above. The piece templates are content; where they go is drawn
// from the engine's random stream, so a seeded run builds the same course.
class SurvivorMapGeneration : public eng::Component {
 public:
  // Template values.
  std::string EscalierStable, Propulseur, Plateform;

  int piecesPlaced = 0;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;

 private:
  void Place(const std::string& piece, eng::Vec2 at, float rotation = 0);
};
