/*
 * Adds the `fxSkill` effect object to what katana loads.
 */
#include "weapons/melee/FireBlade2.h"

#include "platform/core/FieldReader.h"

void FireBlade2::Load(eng::FieldReader& fields) {
  katana::Load(fields);
  fields.ReadObject("fxSkill", fxSkill);
}
