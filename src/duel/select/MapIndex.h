#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class FieldReader;
class GameObject;
}  // namespace eng

// One map button of the selection screen: picks its map, and its child "Highlight" shows exactly
// while its map is the selected one.
class MapIndex : public eng::Component {
 public:
  int index = 0;

  void Refresh();
  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;

 private:
  eng::Ref<eng::GameObject> highlight_;
};
