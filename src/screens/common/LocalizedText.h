#pragma once
#include <string>

#include "platform/core/Component.h"

// Gives the label beside it the text of a key from the text tables, in the player's language.
class LocalizedText : public eng::Component {
 public:
  std::string key;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
};
