#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "weapons/ProjectilePool.h"

namespace eng {
class AudioClip;
class AudioSource;
class Collider;
class DistanceJoint;
class LineRenderer;
class Rigidbody;
class SpriteRenderer;
}  // namespace eng
class DestroyInTime;
class PlayerDirection;

// The ink blob the brush throws, trailing an ink line back to the brush. What it first touches
// after 3 steps of flight decides what it becomes: scenery turns the line into a fixed, bouncy
// steel bar; a fighter's or weapon's part is tied to the brush by the line and dragged about with
// the holder's stick; touching nothing for 30 steps, the line drops as a free plank that folds into
// a crate and hurts.
class Encre : public eng::Component {
 public:
  enum State { Flying = 0, Linked = 1, SteelBar = 2, FreePlank = 3 };
  static constexpr int kFlightBeforeContact = 3, kFlightSteps = 30;
  static constexpr int kSteelFuse = -80, kPlankFuse = -30;
  static constexpr eng::Color kBlue{0, 1, 1}, kRed{1, 1, 0};

  eng::Ref<eng::LineRenderer> TraitEncre;
  eng::Ref<eng::GameObject> encreOrigin;  // line start, on the brush
  eng::Ref<eng::GameObject> traitFin;     // line end: the ink, then what it is tied to
  int state = Flying;
  int count = 0;                         // steps flown
  eng::Ref<eng::DistanceJoint> Pinceau;  // the brush's joint that ties the catch; the brush gives it
  ProjectilePool Solid;                  // the bars
  bool Isblue = true;
  float angleRot = 0;
  eng::Ref<eng::Rigidbody> CorpsGrab;
  float Dist = 0;
  eng::Ref<PlayerDirection> Dir;  // the brush holder's steering
  bool Col = false;               // what it touched has been settled
  eng::Ref<eng::AudioSource> source;
  std::string PowerAbilityLink, PowerAbilitySolid, PowerAbilityCaisse;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnStep() override;
  void OnFrame() override;
  void OnContactEnter(const eng::Collision& hit) override;

 private:
  void BecomeSteelBar();
  void Link(eng::Rigidbody* body);
  void BecomeFreePlank();
  // The first free bar laid along the line; null when every bar is in use.
  eng::GameObject* LayBar();
  void Unlink();
  void Show(bool shown);
  void Play(const eng::AudioClip* clip) const;
  float LineLength() const;
  static bool IsPartLayer(int layer);

  eng::Ref<eng::Collider> collider_;
  eng::Ref<eng::SpriteRenderer> look_;
  eng::Ref<DestroyInTime> fuse_;
  const eng::AudioClip* link_ = nullptr;
  const eng::AudioClip* solid_ = nullptr;
  const eng::AudioClip* crate_ = nullptr;
};
