#pragma once
#include <string>

#include "platform/ui/FigurePose.h"

namespace eng {

// The figure's animations, made procedurally from their names. A name's family is its first part,
// before any '/' and without a trailing "_NN" ("Idle_01", "Idle/Idle" and "Idle" are all idle);
// the number picks a variant. Families: Idle, Walk, Run, Jump, Attack, Win, Lose.
class FigureMotion {
 public:
  enum class Family { Idle, Walk, Run, Jump, Attack, Win, Lose };

  // False for a name of no known family; the family is then Idle.
  static bool Resolve(const std::string& name, Family& family, int& variant);
  // Seconds one cycle takes; a state that does not loop holds its pose at this time.
  static float Duration(Family family);
  static FigurePose PoseAt(Family family, int variant, float time);
  // Joint positions for a pose, bone lengths fixed.
  static FigureJoints Joints(const FigurePose& pose);

  static constexpr float kHeadRadius = 0.42f;
  static constexpr float kHeight = 3.45f;  // feet to the top of the head, standing
};

}  // namespace eng
