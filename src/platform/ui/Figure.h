#pragma once
#include <array>
#include <string>

#include "platform/render/Affine.h"
#include "platform/render/Drawable.h"
#include "platform/ui/FigureMotion.h"
#include "platform/ui/UiGraphic.h"

namespace eng {

class Atlas;
class Sprite;

// The stand-in for the skeletal characters of menus and dialogues: a stick figure with head, torso,
// arms and legs, facing right, posed by named animations (see FigureMotion). Its skin names a
// character, "Char/" + id (the "Char/" is optional): each body part is the atlas sprite id + "_head",
// "_body1" (chest), "_body2" (pelvis), "_hand1"/"_hand2" (upper arm, forearm), "_foot1"/"_foot2"
// (thigh, shin), the sprites fighters wear. Parts the atlas lacks are drawn as plain sticks.
// In a canvas it stands at the bottom centre of its rectangle and fills its height; elsewhere it
// stands at its object's position, one figure unit per world unit, and is drawn with the world.
class Figure : public UiGraphic, public WorldDrawable {
 public:
  Figure() { raycastTarget = false; }

  std::string atlas = "characters";

  // Fields: "atlas", "skin", "animation", "loop", "color", "sortingLayer", "sortingOrder".
  void Load(FieldReader& reader) override;
  void OnFrame() override;
  void Draw(UiPainter& painter, const UiFrame& frame) override;
  void DrawWorld(Renderer& renderer, const Camera& camera) override;

  void SetSkin(const std::string& name);
  const std::string& skin() const { return skinId_; }
  // Unknown names play the idle animation, with a log line.
  void SetAnimation(const std::string& name, bool loop);
  const std::string& animation() const { return animation_; }
  // Puts every bone back to the set-up pose; the animation poses it again on its next frame.
  void SetToSetupPose();
  // A state that does not loop has reached its end.
  bool IsComplete() const { return !loop_ && time_ >= FigureMotion::Duration(family_); }
  const FigurePose& pose() const { return pose_; }
  // Moves the animation on by seconds (the frame hook does this with the frame's time).
  void Advance(float seconds);

 private:
  enum PartIndex { Head, Chest, Pelvis, UpperArm, Forearm, Thigh, Shin, PartCount };
  void DrawFigure(Renderer& renderer, const Affine& toScreen);
  void ResolveParts();

  std::string skinId_ = "char_default";
  std::string animation_ = "Idle";
  FigureMotion::Family family_ = FigureMotion::Family::Idle;
  int variant_ = 0;
  bool loop_ = true;
  float time_ = 0;
  FigurePose pose_ = FigurePose::Setup();
  std::array<const Sprite*, PartCount> parts_{};
  std::string partsFor_;  // atlas and skin the parts were looked up for
};

}  // namespace eng
