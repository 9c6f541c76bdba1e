#pragma once
#include "platform/core/Component.h"

namespace eng {
class FieldReader;
}

enum class TypeItem { Heal, Shield };

// A pickup of a survival layout; only player 1's body takes it.
class ItemSurvival : public eng::Component {
 public:
  TypeItem type = TypeItem::Heal;

  void Load(eng::FieldReader& fields) override;
  void OnTriggerEnter(const eng::Collision& hit) override;
};
