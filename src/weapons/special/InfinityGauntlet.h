#pragma once
#include <string>
#include <vector>

#include "weapons/special/RandomPower.h"

namespace eng {
class SpriteRenderer;
}
class MeteoreApparition;

// The gauntlet of stones (entry 23): six powers drawn anew after each use (protection, black hole,
// meteor rain, slowing field, confusion of the other fighters' steering, ray). The stone shows the
// next power's colour and glows while the move is ready.
class InfinityGauntlet : public RandomPower {
 public:
  enum PowerKind { kProtection, kBlackHole, kMeteors, kSlowing, kConfusion, kRay };
  static constexpr int kCooldown = 200;
  static constexpr int kRainEndsAt = 30, kConfusionEndsAt = 100;

  eng::Ref<eng::GameObject> Protection, TrouNoir, Ralentissement, Rayon;
  eng::Ref<MeteoreApparition> MeteorLOL;
  eng::Ref<eng::SpriteRenderer> ImageCrystale, ImageReflet;
  eng::Ref<eng::GameObject> ConfusionLook;  // optional: shown over the other fighter while confused
  eng::Ref<PlayerDirection> DirCode;        // the holder: never confused
  float DirxLol = 0, DiryLol = 0;
  bool ChangePlayer = false;

  InfinityGauntlet() : RandomPower(6) {}
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

  static eng::Color PowerColor(int power);

 protected:
  void PowerMove() override;

 private:
  void Confuse(float x, float y);
  std::vector<eng::Ref<PlayerDirection>> confused_;  // the others, found when confusion starts
  eng::Ref<eng::GameObject> target_;                 // the other fighter's torso: the rain falls on it
};
