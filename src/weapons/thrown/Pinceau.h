#pragma once
#include <vector>

#include "weapons/ProjectilePool.h"
#include "weapons/WeaponBehaviour.h"

namespace eng {
class AudioClip;
class SpriteRenderer;
}  // namespace eng
class Encre;

// The ink brush (entry 30), steered by speed with the bash family's aim: its power move throws an
// ink blob (Encre) along the aim, trailing an ink line back to the brush.
class Pinceau : public WeaponBehaviour {
 public:
  static constexpr int kCooldown = 225;
  static constexpr float kInkImpulse = 140;

  float speed = 0;
  ProjectilePool Encre;  // the ink blob
  eng::Ref<eng::SpriteRenderer> ImageIsReady;

  void DoAttack() override;
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

 private:
  void PowerMove();
  // The brush's tip in its own frame, where the ink line and the tie start.
  eng::Vec2 encreTip() const;

  const eng::AudioClip* clip_ = nullptr;  // played at half volume
  std::vector<eng::Ref<::Encre>> blobs_;  // the pool's ink, whose bars are put back when they stray
};
