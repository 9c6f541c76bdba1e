/*
 * Animates a jointed figure and draws it in a canvas or in the world. SetAnimation and Advance
 * keep a clock and turn it into a pose; drawing turns the pose into joints and stretches a sprite,
 * or a plain stroke, between them. Draw and DrawWorld differ only in the transform they pass to
 * DrawFigure. Part sprites are looked up again only when the atlas or skin changes.
 */
#include "platform/ui/Figure.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Log.h"
#include "platform/render/Atlas.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shapes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiPainter.h"

namespace eng {

namespace {

// Indexed together with parts_, so the order must match the PartIndex values.
constexpr const char* kSuffixes[] = {"_head", "_body1", "_body2", "_hand1", "_hand2", "_foot1", "_foot2"};
constexpr float kStickWidth = 0.17f;
constexpr float kOverlap = 1.15f;  // parts reach a little past their joints so the body looks joined
const Color kInk = Color::Hex(0x1E2530);
const Color kSkin = Color::Hex(0xF2EEE6);

// Lays a sprite's long side along a bone from a to b.
void DrawBone(Renderer& r, const Affine& toScreen, const Sprite& s, Vec2 a, Vec2 b, Color tint) {
  Vec2 d = b - a;
  float length = d.Length();
  // A bone of no length has no direction and would scale the sprite to nothing.
  if (length <= 0) return;
  bool alongX = s.size.x > s.size.y;
  // An upright sprite already points along +y, so 90 degrees come off: a bone going straight up
  // leaves it unrotated.
  float angle = std::atan2(d.y, d.x) * kRad2Deg - (alongX ? 0 : 90);
  // The scale is uniform, so thickness follows length. A 20 x 80 sprite on a bone 0.4 long gets
  // 0.4 * 1.15 / 80 = 0.00575 and is drawn 0.115 wide.
  float k = length * kOverlap / (alongX ? s.size.x : s.size.y);
  Vec2 boxCentre = s.boxMin() + s.size * 0.5f;
  // Read from the right: centre the sprite's box on the origin, scale, rotate, then move it to the
  // middle of the bone.
  Affine place =
      Affine::Translate((a + b) * 0.5f) * Affine::Rotate(angle) * Affine::Scale({k, k}) * Affine::Translate(-boxCentre);
  s.Draw(r, toScreen * place, tint);
}

}  // namespace

void Figure::Load(FieldReader& reader) {
  LoadGraphic(reader);
  reader.Read("atlas", atlas);
  std::string value;
  if (reader.Read("skin", value)) SetSkin(value);
  bool loop = true;
  // Read before "animation", because SetAnimation needs the loop flag.
  reader.Read("loop", loop);
  if (reader.Read("animation", value)) SetAnimation(value, loop);
  reader.Read("sortingLayer", sortingLayer);
  reader.Read("sortingOrder", sortingOrder);
}

void Figure::SetSkin(const std::string& name) {
  // Drops a leading "Char/", so "Char/abc" and "abc" select the same skin.
  skinId_ = name.rfind("Char/", 0) == 0 ? name.substr(5) : name;
}

void Figure::SetAnimation(const std::string& name, bool loop) {
  if (!FigureMotion::Resolve(name, family_, variant_))
    Log::Info("figure '{}': no animation '{}', playing idle", gameObject().name(), name);
  // Keeps the requested name even when it was not resolved and another motion plays.
  animation_ = name;
  loop_ = loop;
  time_ = 0;
  pose_ = FigureMotion::PoseAt(family_, variant_, 0);
}

void Figure::SetToSetupPose() {
  // Leaves the clock and animation alone, so the next Advance replaces this pose.
  pose_ = FigurePose::Setup();
}

void Figure::Advance(float seconds) {
  float duration = FigureMotion::Duration(family_);
  time_ += seconds;
  // A loop wraps and keeps the remainder, while a single run stops at the duration and holds its
  // last pose.
  if (loop_)
    time_ = std::fmod(time_, duration);
  else if (time_ > duration)
    time_ = duration;
  pose_ = FigureMotion::PoseAt(family_, variant_, time_);
}

void Figure::OnFrame() {
  Advance(engine().time.deltaTime);
}

void Figure::ResolveParts() {
  // Checked every frame: compared piece by piece, without building the key.
  if (partsFor_.size() == atlas.size() + 1 + skinId_.size() && partsFor_.starts_with(atlas) &&
      partsFor_[atlas.size()] == '/' && partsFor_.ends_with(skinId_))
    return;
  partsFor_ = atlas + "/" + skinId_;
  // Runs once per atlas and skin pair. A part without a sprite stays null and is drawn as a shape
  // instead.
  for (int i = 0; i < PartCount; ++i) parts_[i] = Atlas::Lookup(atlas + "/" + skinId_ + kSuffixes[i]);
}

void Figure::DrawFigure(Renderer& r, const Affine& toScreen) {
  ResolveParts();
  FigureJoints j = FigureMotion::Joints(pose_);
  Color tint = DrawColor();
  // Shapes get the graphic's colour multiplied in here, as sprites do through their tint, so
  // fading affects both alike.
  Color ink{kInk.r * tint.r, kInk.g * tint.g, kInk.b * tint.b, kInk.a * tint.a};
  auto bone = [&](PartIndex part, Vec2 a, Vec2 b) {
    if (const Sprite* s = parts_[part]) {
      DrawBone(r, toScreen, *s, a, b, tint);
      return;
    }
    Mesh m;
    Vec2 line[2] = {a, b};
    Shapes::AddPolyline(m, line, kStickWidth, ink, false, true);
    m.Draw(r, toScreen, {1, 1, 1, 1});
  };
  auto arm = [&](int i) {
    bone(UpperArm, j.shoulder, j.elbow[i]);
    bone(Forearm, j.elbow[i], j.hand[i]);
  };
  auto leg = [&](int i) {
    bone(Thigh, j.hip, j.knee[i]);
    bone(Shin, j.knee[i], j.foot[i]);
  };
  // Painted back to front: limbs with index 0 go behind the body, leg 1 over it, then the head,
  // and arm 1 over everything.
  arm(0);
  leg(0);
  bone(Pelvis, j.hip, j.waist);
  bone(Chest, j.waist, j.neck);
  leg(1);
  if (const Sprite* head = parts_[Head]) {
    // Scales the head by its height alone to the head's diameter, keeping the sprite's
    // proportions.
    float k = 2 * FigureMotion::kHeadRadius / head->size.y;
    Affine place = Affine::Translate(j.headCentre) * Affine::Rotate(j.headAngle) * Affine::Scale({k, k}) *
                   Affine::Translate(-(head->boxMin() + head->size * 0.5f));
    head->Draw(r, toScreen * place, tint);
  } else {
    Mesh m;
    Shapes::AddCircle(m, j.headCentre, FigureMotion::kHeadRadius, ink);
    // A smaller skin disc over the ink one leaves an outline 0.085 units wide, half the stick
    // width.
    Shapes::AddCircle(m, j.headCentre, FigureMotion::kHeadRadius - kStickWidth / 2,
                      {kSkin.r * tint.r, kSkin.g * tint.g, kSkin.b * tint.b, kSkin.a * tint.a});
    m.Draw(r, toScreen, {1, 1, 1, 1});
  }
  arm(1);
}

void Figure::Draw(UiPainter& painter, const UiFrame& frame) {
  // Figures in a canvas fill their rectangle's height; one without a size gets 100 units per figure unit.
  float k = frame.size.y > 0 ? frame.size.y / FigureMotion::kHeight : 100.0f;
  // Maps figure units into the rectangle first, then through the frame to the screen.
  DrawFigure(painter.renderer(),
             painter.ToScreen(frame) * Affine::Translate(frame.At({0.5f, 0})) * Affine::Scale({k, k}));
}

void Figure::DrawWorld(Renderer& renderer, const Camera& camera) {
  if (gameObject().GetComponentInParent<Canvas>()) return;  // its canvas draws it
  DrawFigure(renderer, camera.WorldToScreenMatrix() * Affine::World(transform()));
}

}  // namespace eng
