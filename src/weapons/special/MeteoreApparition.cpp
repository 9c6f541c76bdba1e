/*
 * Drops meteors on a repeating timer that starts at creation and keeps ticking while the rain is
 * off, so after Enable is set the first meteor waits for the next tick.
 */
#include "weapons/special/MeteoreApparition.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "weapons/special/ReadPool.h"

void MeteoreApparition::Load(eng::FieldReader& fields) {
  fields.ReadNumber("fireTime", fireTime, 0.02f, 600);
  fields.ReadNumber("MinPosition", MinPosition, -100, 100);
  // MinPosition is read first because it is the lower bound here.
  fields.ReadNumber("MaxPosition", MaxPosition, MinPosition, 100);
  fields.ReadNumber("height", height, 0, 200);
  fields.Read("Enable", Enable);
  ReadPool(fields, "blocs", blocs);
}

void MeteoreApparition::OnCreated() {
  InvokeRepeating([this] { CreaBlocs(); }, fireTime, fireTime);
}

void MeteoreApparition::CreaBlocs() {
  if (!Enable) return;
  xpos = engine().random.Range(MinPosition, MaxPosition);
  eng::Vec2 at = transform().Position() + eng::Vec2{xpos, height};
  blocs.ReturnStrays(transform().Position());
  blocs.Shoot(at, 0, {});
}
