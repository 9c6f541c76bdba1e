/*
 * Sets the label once, on creation, so the text tables must be loaded by then or the label shows
 * its key in brackets.
 */
#include "screens/common/LocalizedText.h"

#include "platform/core/ContentError.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "screens/common/ResourceManager.h"

void LocalizedText::Load(eng::FieldReader& fields) {
  fields.Read("key", key);
}

void LocalizedText::OnCreated() {
  if (auto* label = gameObject().GetComponent<eng::Label>()) label->SetText(ResourceManager::GetString(key));
}
