/*
 * Maps a wing entry's list position to the record one place lower and passes a tap to the
 * character screen, where the none entry has a call of its own.
 */
#include "collection/UIWingElement.h"

#include "collection/UICharacterManager.h"
#include "platform/core/FieldReader.h"
#include "session/Manager.h"

CharacterDB* UIWingElement::Record() const {
  // With three wings, positions 1 to 3 give records 0 to 2, while position 4 gives null.
  if (wing0 || !Manager::database || index < 1 || index > static_cast<int>(Manager::database->wings.size()))
    return nullptr;
  return &Manager::database->wings[static_cast<size_t>(index - 1)];
}

void UIWingElement::Load(eng::FieldReader& fields) {
  CollectionElement::Load(fields);
  fields.Read("index", index);
  fields.Read("idAnimation", idAnimation);
  fields.Read("wing0", wing0);
  if (index < 0) fields.Fail("index", "a list position of zero or more");
}

void UIWingElement::OnTap() {
  UICharacterManager* screen = UICharacterManager::Find();
  if (!screen) return;
  if (wing0)
    screen->ButtonSelectWingDefault();
  else
    screen->ButtonSelectWing(index);
}
