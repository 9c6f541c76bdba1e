#pragma once
#include <string>

#include "collection/CollectionElement.h"

// A fighter of the collection: its unlock record is the character entry named by id, and the
// preview wears the skin "Char/" + id.
class UICharacterElement : public CollectionElement {
 public:
  std::string id;
  std::string idSpine;  // the skeletal animation the fighter plays in matches

  CharacterDB* Record() const override;
  void Load(eng::FieldReader& fields) override;

 protected:
  void OnTap() override;
};
