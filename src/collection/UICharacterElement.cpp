/*
 * Ties one fighter's tile to its unlock record by id, reports an empty id, and passes a tap to the
 * collection screen as a list position, if that screen exists.
 */
#include "collection/UICharacterElement.h"

#include "collection/UICharacterManager.h"
#include "platform/core/FieldReader.h"
#include "session/Manager.h"

CharacterDB* UICharacterElement::Record() const {
  return Manager::database ? Manager::database->characters.Find(id) : nullptr;
}

void UICharacterElement::Load(eng::FieldReader& fields) {
  CollectionElement::Load(fields);
  fields.Read("id", id);
  fields.Read("idSpine", idSpine);
  if (id.empty()) fields.Fail("id", "the character's id");
}

void UICharacterElement::OnTap() {
  if (auto* screen = UICharacterManager::Find()) screen->ButtonSelectCharacter(screen->PositionOf(this));
}
