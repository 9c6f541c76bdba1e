/*
 * Reads a layout's spawn points and pickup spots; a layout without spawn points fails to load,
 * since each enemy's place is drawn from that list.
 */
#include "survival/ContentMapSurvival.h"

#include "platform/core/FieldReader.h"

namespace {
constexpr float kLimit = 500;  // layouts are a few screens wide
}

void ContentMapSurvival::Load(eng::FieldReader& f) {
  f.ReadPoints("listPosCreateAI", listPosCreateAI, kLimit);
  if (listPosCreateAI.empty()) f.Fail("listPosCreateAI", "at least one spawn point");
  f.ReadPoint("posItemHeal", posItemHeal, kLimit);
  f.ReadPoint("posItemShield", posItemShield, kLimit);
}
