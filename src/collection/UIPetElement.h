#pragma once
#include <string>

#include "collection/CollectionElement.h"

// A pet of the collection. Position 0 is the none entry (pet0), which has no record; position
// k uses pet record k - 1.
class UIPetElement : public CollectionElement {
 public:
  int index = 0;
  std::string idAnimation;
  bool pet0 = false;

  CharacterDB* Record() const override;
  void Load(eng::FieldReader& fields) override;

 protected:
  void OnTap() override;
};
