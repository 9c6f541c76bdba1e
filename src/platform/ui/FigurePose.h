#pragma once
#include <array>

#include "platform/core/Vec2.h"

namespace eng {

// Joint angles of a stick figure facing right, in degrees counter-clockwise (so positive swings a
// limb forward). Limbs at 0 hang straight down from their joint: upper arms relative to the torso,
// forearms to the upper arm, thighs to the vertical, shins to the thigh. Index 0 is the far limb
// (drawn behind the body), 1 the near one. The figure stands on its lower foot; lift raises it.
struct FigurePose {
  float lean = 0;  // torso from upright
  float head = 0;  // relative to the torso
  std::array<float, 2> shoulder{};
  std::array<float, 2> elbow{};
  std::array<float, 2> hip{};
  std::array<float, 2> knee{};
  float lift = 0;  // figure units above the ground

  // Standing straight, arms hanging a little away from the body: the set-up pose.
  static FigurePose Setup() {
    FigurePose p;
    p.shoulder = {8, -8};
    p.elbow = {6, 6};
    p.hip = {-4, 4};
    return p;
  }
};

// Where the joints of a posed figure are, in figure units (feet on y = 0, x = 0 between them).
struct FigureJoints {
  Vec2 hip, waist, neck, shoulder, headCentre;
  std::array<Vec2, 2> elbow, hand, knee, foot;
  float torsoAngle = 0;  // degrees from upright, the head's turn included for headAngle
  float headAngle = 0;
};

}  // namespace eng
