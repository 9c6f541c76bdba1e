/*
 * Switches off the listed descendants once, at creation, when both the build setting and the
 * remote switch ask for it; names that match no descendant are skipped.
 */
#include "services/IOSDisable.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "services/RemoteConfigControl.h"

void IOSDisable::Load(eng::FieldReader& reader) {
  reader.Read("objects", objects);
}

void IOSDisable::OnCreated() {
  if (!eng::Settings::Main().GetBool("ios_build", false)) return;
  if (RemoteConfigControl::Current(&RemoteConfigControl::ios) != 0) return;
  for (const std::string& name : objects)
    if (eng::GameObject* o = gameObject().FindDescendant(name)) o->SetActive(false);
}
