#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Rigidbody;
}

enum class TypeMove { UpDown = 0, LeftRight = 1 };

// A platform on a track: from where it stands to `pos1` over `firstTime` seconds, then back and
// forth between `pos2` and `pos1` over `loopTime` each, along local y (UpDown) or x (LeftRight),
// as long as it lives. A kinematic body is steered to each step's point, so fighters standing on
// it ride along; without a body the object is placed directly. Content names the axis `typeMove`
// (`type` names the component).
class BlockMove : public eng::Component {
 public:
  TypeMove type = TypeMove::LeftRight;
  float pos1 = 0, pos2 = 0;           // local coordinate of the two ends
  float firstTime = 1, loopTime = 1;  // seconds

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

  // Legs completed since creation (0 while heading for pos1 the first time).
  int legs() const { return legs_; }

 private:
  float Along() const;
  void Place(float coordinate);

  eng::Ref<eng::Rigidbody> body_;
  float from_ = 0, to_ = 0, duration_ = 1;
  double elapsed_ = 0;
  int legs_ = 0;
};
