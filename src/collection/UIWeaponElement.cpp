/*
 * Ties a weapon entry of the collection to its database record and passes a tap on it to the
 * character screen, if one is found.
 */
#include "collection/UIWeaponElement.h"

#include "collection/UICharacterManager.h"
#include "platform/core/FieldReader.h"
#include "session/Manager.h"

CharacterDB* UIWeaponElement::Record() const {
  if (!Manager::database || index < 0 || index >= static_cast<int>(Manager::database->weapons.size())) return nullptr;
  return &Manager::database->weapons[static_cast<size_t>(index)];
}

void UIWeaponElement::Load(eng::FieldReader& fields) {
  CollectionElement::Load(fields);
  fields.Read("index", index);
  fields.Read("idAnimation", idAnimation);
  // Only the lower bound is checked on loading; an index past the last weapon makes Record()
  // return null.
  if (index < 0) fields.Fail("index", "a weapon index of zero or more");
}

void UIWeaponElement::OnTap() {
  if (auto* screen = UICharacterManager::Find()) screen->ButtonSelectWeapon(index);
}
