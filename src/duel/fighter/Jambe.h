#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace eng {
class FieldReader;
class GameObject;
class HingeJoint;
class Rigidbody;
}  // namespace eng
class PlayerDirection;

// One leg of a fighter. Two legs swing in opposite directions and swap at +-45 degrees while the
// fighter is steered sideways, which walks it; the knee limits follow the steering.
class Jambe : public eng::Component {
 public:
  // Template values.
  eng::Ref<eng::HingeJoint> hinge;          // own hip hinge
  eng::Ref<eng::GameObject> pied;           // the lower leg, with its knee hinge
  eng::Ref<eng::Rigidbody> rb;              // own leg body
  eng::Ref<eng::GameObject> jambe2;         // the other leg
  eng::Ref<eng::GameObject> DirectionBras;  // the fighter's steering object ("bout")
  float revSpeed = 300;                     // swing speed, degrees per second

  // State.
  eng::Ref<Jambe> autrejambe;
  eng::Ref<PlayerDirection> BrasMove;
  eng::Ref<eng::HingeJoint> piedHinge;
  float anglejambe = 0;
  int direction = -1;
  int state = 1;
  int time = 0;
  eng::Vec2 WeaponMoove;  // set by weapons to their power-hit push

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;
};
