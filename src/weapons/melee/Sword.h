#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "weapons/WeaponBehaviour.h"

class Jambe;

// Charge-gauge blade: a gauge fills on a timer, and a full gauge lets the release gesture (or the
// attack button) send the blade dashing along the last aim, dragging the fighter with it.
class Sword : public WeaponBehaviour {
 public:
  static constexpr float kGaugeFull = -3.4f;

  // Template values.
  eng::Ref<eng::Rigidbody> rbSword;  // the blade body; the own body when unset
  float speed2 = 0;                  // dash strength
  eng::Ref<eng::GameObject> skillEffect;
  eng::Ref<eng::GameObject> Jambe1, Jambe2;  // the fighter's legs; found on the fighter when unset

  // State.
  eng::Vec2 Powerhit;    // twice the raw aim
  int RecupHit = 0;      // steps left of the move
  float Propulsion = 0;  // the gauge: 0 empty, -3.4 or below full
  bool zeroAtteintGaz = false;

  // Gauge timer: 0.7 s after creation, then every 0.4 s.
  void recupstate();
  void DoAttack() override;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

 protected:
  bool GaugeFull() const { return Propulsion <= kGaugeFull; }
  // Above this a locked gauge holds the blade still.
  virtual float LockThreshold() const { return -3.1f; }
  // A step of the move; the sword dashes.
  virtual void MoveStep();
  // The blade's own push outside the move; the sword has none.
  virtual void IdleStep() {}
  virtual void StartMove();
  virtual void EndMove();
  void PowerMove();

  eng::Ref<Jambe> legs_[2];
};
