#include "duel/fighter/Jambe.h"

#include <cmath>

#include "duel/fighter/PlayerDirection.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"

void Jambe::Load(eng::FieldReader& f) {
  f.ReadComponent("hinge", hinge);
  f.ReadObject("pied", pied);
  f.ReadComponent("rb", rb);
  f.ReadObject("jambe2", jambe2);
  f.ReadObject("DirectionBras", DirectionBras);
  f.Read("revSpeed", revSpeed);
  f.Read("state", state);
}

void Jambe::OnCreated() {
  if (!hinge) hinge = gameObject().GetComponent<eng::HingeJoint>();
  if (!rb) rb = gameObject().GetComponent<eng::Rigidbody>();
  if (jambe2) autrejambe = jambe2->GetComponent<Jambe>();
  if (DirectionBras) BrasMove = DirectionBras->GetComponent<PlayerDirection>();
  if (pied) piedHinge = pied->GetComponent<eng::HingeJoint>();
}

namespace {
// The leg rules measure a hinge as the connected part's turn relative to this one, the opposite
// sense of HingeJoint's angle, so angles and limits change sign here.
float LegAngle(const eng::HingeJoint& h) {
  return -h.jointAngle();
}
void SetLegLimits(eng::HingeJoint& h, float lo, float hi) {
  h.SetLimits(-hi, -lo);
}
}  // namespace

void Jambe::OnStep() {
  if (!hinge || !rb || !autrejambe) return;
  anglejambe = LegAngle(*hinge);
  rb->MoveRotation(rb->rotation() + revSpeed * direction * engine().time.stepDeltaTime);

  float x = BrasMove ? BrasMove->direction.x : 0;
  float push = WeaponMoove.x;
  if (piedHinge) {
    // The knee bends away from where the fighter is going, as a walking leg does.
    if (x > 0.1f || push > 0.1f)
      SetLegLimits(*piedHinge, 0, 90);
    else if (x < -0.1f || push < -0.1f)
      SetLegLimits(*piedHinge, -90, 0);
    if (x == 0 && push == 0) {
      if (state == 1) SetLegLimits(*piedHinge, -40, 0);
      if (state == 2) SetLegLimits(*piedHinge, 0, 40);
    }
  }

  Jambe& other = *autrejambe;
  if (state == 1) {
    direction = -1;
    time += 1;
    if (time >= 3 && other.state == 1) other.state = 2;
  } else if (state == 2) {
    direction = 1;
    time += 1;
    if (time >= 3 && other.state == 2) other.state = 1;
  }

  if (std::fabs(x) > 0.4f || std::fabs(push) > 0.4f) {
    if (state == 1 && anglejambe > 45 && other.anglejambe < -45) {
      state = 2;
      time = 0;
    } else if (state == 2 && anglejambe < -45 && other.anglejambe > 45) {
      state = 1;
      time = 0;
    }
  }
}
