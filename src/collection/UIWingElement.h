#pragma once
#include <string>

#include "collection/CollectionElement.h"

// A wing of the collection. Position 0 is the none entry (wing0), which has no record; position
// k uses wing record k - 1.
class UIWingElement : public CollectionElement {
 public:
  int index = 0;
  std::string idAnimation;
  bool wing0 = false;

  CharacterDB* Record() const override;
  void Load(eng::FieldReader& fields) override;

 protected:
  void OnTap() override;
};
