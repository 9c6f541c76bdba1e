#pragma once
#include "platform/core/Component.h"

namespace eng {
class FieldReader;
}

// The shield bubble: grows from its base size toward `sizeMax` after each activation; once nearly
// grown, every weapon hit shrinks it by 1 and it grows no more until restarted.
class BouclierAbility : public eng::Component {
 public:
  float sizeMax = 6;     // largest size, set by the fighter on each raise
  float growFactor = 1;  // growth per step
  float size = 0;
  float baseSize = 0;  // local x scale when first activated
  bool attackedShield = false;
  bool reachMaxSize = false;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnStep() override;
  void OnContactEnter(const eng::Collision& hit) override;
  void OnTriggerEnter(const eng::Collision& hit) override;

 private:
  void Hit(const eng::Collision& hit);
  void ApplySize();
};
