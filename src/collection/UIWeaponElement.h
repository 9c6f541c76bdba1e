#pragma once
#include <string>

#include "collection/CollectionElement.h"

// A weapon of the collection: list position index is the weapon record index and gameplay weapon
// number index + 1.
class UIWeaponElement : public CollectionElement {
 public:
  int index = 0;
  std::string idAnimation;  // played by the preview while the weapon is chosen

  CharacterDB* Record() const override;
  void Load(eng::FieldReader& fields) override;

 protected:
  void OnTap() override;
};
