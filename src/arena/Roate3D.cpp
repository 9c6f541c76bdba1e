/*
 * Lets a finger drag turn a flat object about its vertical axis, shown as a change of width. A
 * press records the pointer, and each frame follows that touch until it ends or vanishes.
 */
#include "arena/Roate3D.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

void Roate3D::Load(eng::FieldReader& f) {
  f.ReadNumber("speedRotate", speedRotate, -10, 10);
}

void Roate3D::OnCreated() {
  // Kept because ShowEuler overwrites the scale and needs the unturned one every time.
  scale_ = transform().localScale();
  angle_.z = transform().localRotation();
}

void Roate3D::OnActivated() {
  camera_ = engine().Find("Main Camera");
}

void Roate3D::OnPointerDown(const eng::PointerEvent& e) {
  isPress = true;
  pointer_ = e.touchId;
  mPrevPos = e.position;
}

void Roate3D::OnFrame() {
  if (!isPress) return;
  const eng::Input* input = eng::Input::Get();
  const eng::Touch* touch = nullptr;
  if (input)
    for (const eng::Touch& t : input->touches())
      if (t.id == pointer_) touch = &t;
  if (!touch) {
    isPress = false;
    return;
  }
  mPosDelta = (touch->position - mPrevPos) * speedRotate;
  if (transform().Up().y >= 0) {
    eng::Vec2 right = camera_ ? camera_->transform().Right() : eng::Vec2{1, 0};
    angle_.y -= eng::Vec2::Dot(mPosDelta, right);
    // Re-read so that a turn about z made elsewhere isn't undone.
    angle_.z = transform().localRotation();
    ShowEuler(transform(), scale_, angle_);
  }
  // Updated even when the turn was skipped, so the angle doesn't jump later.
  mPrevPos = touch->position;
  if (touch->phase == eng::TouchPhase::Ended) isPress = false;
}
