#pragma once
#include "weapons/ProjectilePool.h"
#include "weapons/WeaponBehaviour.h"
#include "weapons/thrown/FighterVeil.h"

namespace eng {
class AudioClip;
class HingeJoint;
class LineRenderer;
class SpriteRenderer;
}  // namespace eng

// The bow (entry 7): while the stick is held the fighter draws the bow toward the aim and looses
// an arrow every 50 steps; the power move is a dodge that throws the torso along the aim and
// leaves the body faded and untouchable for 60 steps.
class Arc : public WeaponBehaviour {
 public:
  static constexpr int kShotInterval = 50, kDrawSound = 35, kAfterShot = 30;
  static constexpr int kDodgeCooldown = 200, kDodgeEnds = 140;
  static constexpr float kArrowBoost = 1.23f, kNock = 0.5f, kDodgeAlpha = 0.35f;
  static constexpr eng::Color kBlueReady{0, 0.7f, 1}, kRedReady{1, 0, 0};

  ProjectilePool SuperBullet;  // the arrows
  eng::Vec2 BulletSpeed;       // x: sideways part of the arrow's impulse
  float Speed = 0;             // the arrow's impulse along the bow
  int CoolDownShoot = 0;       // steps since the last arrow
  int CooldownUlt = 0;         // counts down; the dodge is armed below 0
  float dash = 0;
  eng::Ref<eng::Rigidbody> AvantBras, AvantBras2, Bras, Corps;  // forearm, other forearm, hand, torso
  eng::Ref<eng::HingeJoint> BrasCorrection;                     // holds the bow steady in the hand
  eng::Ref<eng::GameObject> AttachFil1, AttachFil2, PlayerParent;
  eng::Ref<eng::LineRenderer> ArcFil;
  eng::Ref<eng::SpriteRenderer> gunsprite;

  bool dodging() const { return veil_.on(); }

  void DoAttack() override;
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;
  void OnFrame() override;

 private:
  void Draw();
  void Shoot();
  void Dodge();
  bool Drawing() const;
  int BodyLayer() const;

  FighterVeil veil_;
  bool rotationLocked_ = false;
  const eng::AudioClip* drawClip_ = nullptr;  // PowerAbility: here the draw sound, not the dodge's
};
