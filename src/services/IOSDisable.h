#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

// On an iOS build (the `ios_build` setting) while the remote switch ios is 0, hides its objects the
// first time it is active.
class IOSDisable : public eng::Component {
 public:
  std::vector<std::string> objects;  // names of descendants

  // Fields: "objects" (names of the object's descendants).
  void Load(eng::FieldReader& reader) override;
  void OnCreated() override;
};
