/*
 * Turns an animation name into a family and a variant, a family and a time into joint angles, and
 * the angles into joint positions. The calls build on each other: Resolve picks the family, PoseAt
 * computes the pose from sines and eased ramps, Joints chains the bones from the hip outward and
 * sets the result on the ground. No state is kept between calls, so the same input gives the same
 * pose and time may jump freely.
 */
#include "platform/ui/FigureMotion.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/core/MathUtil.h"

namespace eng {

namespace {

constexpr float kShin = 0.68f, kThigh = 0.68f, kPelvis = 0.42f, kChest = 0.75f, kNeck = 0.08f;
constexpr float kUpperArm = 0.6f, kForearm = 0.56f, kShoulderDrop = 0.1f;

// phase is a fraction of the period, not radians: 0.25 turns the sine into a cosine.
float Wave(float time, float period, float phase = 0) {
  return std::sin(2 * kPi * (time / period + phase));
}

// 0 -> 1 over [a, b], smoothly.
float Smooth(float t, float a, float b) {
  // The clamp holds 0 before a and 1 after b, so ramps can be added and subtracted without running
  // on. a and b must differ, as their distance is the divisor.
  float x = Clamp01((t - a) / (b - a));
  return x * x * (3 - 2 * x);
}

// The head turns against the lean, so from upright it only moves between 2.5 and 3.5 degrees while
// the torso sways from 1.5 to 4.5.
FigurePose Idle(int variant, float t) {
  FigurePose p;
  float s = Wave(t, 2.4f);
  p.lean = 3 + 1.5f * s;
  p.head = -2 * s;
  p.hip = {-7, 9};
  p.knee = {-8, -5};
  if (variant % 2 == 1) {  // fists up, ready to fight
    p.shoulder = {35 + 4 * s, 50 - 4 * s};
    p.elbow = {95, 85};
  } else {  // relaxed, arms swinging a little
    p.shoulder = {14 + 5 * s, -12 - 5 * s};
    p.elbow = {18, 14};
  }
  return p;
}

// Walk and run share this cycle. Legs swing half a period apart and each arm opposes the leg of
// its own index. lean is given as a forward angle and negated, because positive angles tip the
// torso backward.
FigurePose Stride(float t, float period, float swing, float lean) {
  FigurePose p;
  float s = Wave(t, period);
  float c = Wave(t, period, 0.25f);
  p.lean = -lean;
  p.hip = {swing * s, -swing * s};
  // A knee folds only while its own leg swings forward, which is when the cosine has its sign.
  // With swing 25 at t = 0, knee 0 is at -60 and knee 1 stays at -10.
  p.knee = {-10 - 2 * swing * std::max(0.0f, c), -10 - 2 * swing * std::max(0.0f, -c)};
  p.shoulder = {-swing * 0.8f * s, swing * 0.8f * s};
  p.elbow = {25 + swing, 25 + swing};
  p.lift = 0.06f * std::fabs(c);
  return p;
}

// Crouch until 0.35 s, flight until 0.95 s, then a second crouch that fades out by 1.2 s. The two
// crouch ramps never overlap, so their sum stays within 0 to 1.
FigurePose Jump(float t) {
  FigurePose p;
  float takeOff = Smooth(t, 0, 0.25f) * (1 - Smooth(t, 0.25f, 0.35f));
  float landing = Smooth(t, 0.95f, 1.05f) * (1 - Smooth(t, 1.05f, 1.2f));
  float crouch = takeOff + landing;
  float air = Clamp01((t - 0.35f) / 0.6f);
  // A parabola that is 0 at both ends of the flight and peaks at one figure unit halfway, at t =
  // 0.65.
  p.lift = air > 0 && air < 1 ? 4 * air * (1 - air) : 0;
  float up = air > 0 && air < 1 ? 1.0f : 0.0f;
  p.hip = {40 * crouch + 25 * up, 30 * crouch + 10 * up};
  p.knee = {-70 * crouch - 50 * up, -60 * crouch - 30 * up};
  p.lean = -10 * crouch;
  p.shoulder = {-30 * crouch + 150 * up, -20 * crouch + 160 * up};
  p.elbow = {10, 10};
  return p;
}

// Overlapping ramps drive the near arm: its shoulder goes from 30 to 160 at 0.2 s, down to 50 at
// 0.35 s and back to 30 at 0.6 s. The far arm keeps its guard.
FigurePose Attack(float t) {
  FigurePose p;
  float windup = Smooth(t, 0, 0.2f), strike = Smooth(t, 0.2f, 0.35f), recover = Smooth(t, 0.4f, 0.6f);
  p.lean = 8 * windup - 20 * strike + 12 * recover;
  p.hip = {-15, 20 * strike};
  p.knee = {-10, -15 * strike};
  p.shoulder = {30, 30 + 130 * windup - 110 * strike - 20 * recover};
  p.elbow = {90, 60 * windup - 55 * strike + 20 * recover};
  return p;
}

FigurePose Win(float t) {
  FigurePose p;
  float s = Wave(t, 1.0f);
  // The absolute value makes two hops per second, touching the ground at 0, 0.5 and 1 s.
  p.lift = 0.3f * std::fabs(std::sin(kPi * t / 0.5f));
  p.lean = 4;
  p.head = 12;
  p.shoulder = {165 + 8 * s, 155 - 8 * s};
  p.elbow = {10, 10};
  p.hip = {-6, 6};
  p.knee = {-8 - 12 * std::fabs(s), -8 - 12 * std::fabs(s)};
  return p;
}

// Slumps over 0.8 s, then holds, since k stays at 1 for later times.
FigurePose Lose(float t) {
  FigurePose p;
  float k = Smooth(t, 0, 0.8f);
  p.lean = -22 * k;
  p.head = -30 * k;
  p.shoulder = {-4 * k, -10 * k};
  p.elbow = {5, 5};
  p.hip = {-4 + 14 * k, 4 + 18 * k};
  p.knee = {-25 * k, -30 * k};
  return p;
}

}  // namespace

// "Idle_01/x" is cut to "Idle_01", then gives variant 1 and base "idle"; "Attack2" works without a
// separator. Case is ignored, and a name without digits gets variant 0.
bool FigureMotion::Resolve(const std::string& name, Family& family, int& variant) {
  std::string head = name.substr(0, name.find('/'));
  size_t end = head.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(head[end - 1]))) --end;
  // A handful of digits is a variant number; more could not be one, and must not overflow.
  variant = end < head.size() ? std::atoi(head.substr(end, 4).c_str()) : 0;
  while (end > 0 && (head[end - 1] == '_' || head[end - 1] == ' ')) --end;
  std::string base = head.substr(0, end);
  std::transform(base.begin(), base.end(), base.begin(), [](unsigned char c) { return std::tolower(c); });
  static const std::pair<const char*, Family> kNames[] = {
      {"idle", Family::Idle},     {"walk", Family::Walk}, {"run", Family::Run},  {"jump", Family::Jump},
      {"attack", Family::Attack}, {"win", Family::Win},   {"lose", Family::Lose}};
  for (auto& [n, f] : kNames)
    if (base == n) {
      family = f;
      return true;
    }
  // Both outputs are set on failure too, so the caller can pose the figure without checking the
  // result.
  family = Family::Idle;
  variant = 0;
  return false;
}

// These must agree with the periods and ramp ends used by the pose functions, or a loop would jump
// at its seam and a held pose would stop midway.
float FigureMotion::Duration(Family family) {
  switch (family) {
    case Family::Idle:
      return 2.4f;
    case Family::Walk:
      return 1.0f;
    case Family::Run:
      return 0.6f;
    case Family::Jump:
      return 1.2f;
    case Family::Attack:
      return 0.6f;
    case Family::Win:
      return 1.0f;
    case Family::Lose:
      return 0.8f;
  }
  return 1;
}

// Time is not wrapped here. Idle, Walk, Run and Win repeat through their sines, but Jump, Attack
// and Lose come to rest, so looping those needs a time brought back below Duration. Only Idle
// looks at variant.
FigurePose FigureMotion::PoseAt(Family family, int variant, float t) {
  switch (family) {
    case Family::Idle:
      return Idle(variant, t);
    case Family::Walk:
      return Stride(t, 1.0f, 25, 5);
    case Family::Run:
      return Stride(t, 0.6f, 42, 14);
    case Family::Jump:
      return Jump(t);
    case Family::Attack:
      return Attack(t);
    case Family::Win:
      return Win(t);
    case Family::Lose:
      return Lose(t);
  }
  return FigurePose::Setup();
}

FigureJoints FigureMotion::Joints(const FigurePose& pose) {
  FigureJoints j;
  const Vec2 up{0, 1}, down{0, -1};
  Vec2 torso = up.Rotated(pose.lean);
  j.torsoAngle = pose.lean;
  j.headAngle = pose.lean + pose.head;
  j.hip = {0, 0};
  j.waist = j.hip + torso * kPelvis;
  j.neck = j.waist + torso * kChest;
  j.shoulder = j.neck - torso * kShoulderDrop;
  j.headCentre = j.neck + up.Rotated(j.headAngle) * (kNeck + kHeadRadius);
  for (int i = 0; i < 2; ++i) {
    // Arms start from the torso's direction and so follow the lean; thighs start from straight
    // down and do not.
    Vec2 upper = (-torso).Rotated(pose.shoulder[i]);
    j.elbow[i] = j.shoulder + upper * kUpperArm;
    j.hand[i] = j.elbow[i] + upper.Rotated(pose.elbow[i]) * kForearm;
    Vec2 thigh = down.Rotated(pose.hip[i]);
    j.knee[i] = j.hip + thigh * kThigh;
    j.foot[i] = j.knee[i] + thigh.Rotated(pose.knee[i]) * kShin;
  }
  // Stand on the lower foot, centred between the feet.
  Vec2 shift{-(j.foot[0].x + j.foot[1].x) / 2, -std::min(j.foot[0].y, j.foot[1].y) + pose.lift};
  // The same shift goes to each joint, which keeps bone lengths and angles intact. With straight
  // vertical legs the feet start at -1.36, so the hip ends at 1.36 plus lift.
  for (Vec2* p : {&j.hip, &j.waist, &j.neck, &j.shoulder, &j.headCentre}) *p += shift;
  for (int i = 0; i < 2; ++i)
    for (Vec2* p : {&j.elbow[i], &j.hand[i], &j.knee[i], &j.foot[i]}) *p += shift;
  return j;
}

}  // namespace eng
