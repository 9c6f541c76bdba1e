#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

// A pet in the menu and collection screens: it drifts to a new nearby point every 4 seconds,
// crossing from side to side, and rises and sinks a little as it goes.
class PetMenuMove : public eng::Component {
 public:
  eng::Vec2 posEnd;
  float depth = 0;  // z: how far in front of or behind its place the pet drifts
  float timeMove = 4;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnFrame() override;

 private:
  void PickPoint();

  eng::Vec2 from_;
  float fromDepth_ = 0;
  float elapsed_ = 0;
};
