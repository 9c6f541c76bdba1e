#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class FieldReader;
class GameObject;
class ParticleSystem;
}  // namespace eng
class barre;

enum class TypeWing { Healing = 0, Shield = 1 };

// A worn wing's periodic effect: healing its wearer or raising a shield, at once and then every
// timeReload seconds.
class WingController : public eng::Component {
 public:
  TypeWing type = TypeWing::Healing;
  int numberWing = 1;
  eng::Ref<eng::ParticleSystem> fxHealWing;
  float timeReload = 10;
  eng::Ref<barre> player;  // the wearer's bar
  eng::Ref<eng::GameObject> fxShield;

  // Health given by each heal, by wing number.
  static float HealAmount(int numberWing);
  void Healing();
  void Shield();

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
};
