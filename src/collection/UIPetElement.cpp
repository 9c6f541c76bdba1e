/*
 * Links one element of the pet list to its database record and passes a tap on it to the character
 * screen.
 */
#include "collection/UIPetElement.h"

#include "collection/UICharacterManager.h"
#include "platform/core/FieldReader.h"
#include "session/Manager.h"

CharacterDB* UIPetElement::Record() const {
  // Positions count from 1, so index 1 is pets[0]. Index 0 passes Load but has no record here.
  if (pet0 || !Manager::database || index < 1 || index > static_cast<int>(Manager::database->pets.size()))
    return nullptr;
  return &Manager::database->pets[static_cast<size_t>(index - 1)];
}

void UIPetElement::Load(eng::FieldReader& fields) {
  CollectionElement::Load(fields);
  fields.Read("index", index);
  fields.Read("idAnimation", idAnimation);
  fields.Read("pet0", pet0);
  if (index < 0) fields.Fail("index", "a list position of zero or more");
}

void UIPetElement::OnTap() {
  UICharacterManager* screen = UICharacterManager::Find();
  if (!screen) return;
  if (pet0)
    screen->ButtonSelectPetDefault();
  else
    screen->ButtonSelectPet(index);
}
