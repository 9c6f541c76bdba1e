#include "weapons/special/LaserWeapon.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

void LaserWeapon::Load(eng::FieldReader& fields) {
  RandomPower::Load(fields);
  fields.ReadObject("Laser", Laser);
  if (!Laser) fields.Fail("Laser", "expected the beam object");
}

void LaserWeapon::FireLaser() {
  Place(Laser.get());
  FreezeRotation(rb.get(), true);
  CountLaserBlock = kLaserBlock;
}

void LaserWeapon::StepLaser() {
  if (CountLaserBlock > 0) {
    if (CountLaserBlock == 2) FreezeRotation(rb.get(), false);
    CountLaserBlock -= 1;
  }
  if (Cooldown > kFollowAbove) Follow(Laser.get(), 0);
}

void LaserWeapon::Follow(eng::GameObject* object, float turn) const {
  if (object && object->activeSelf()) object->transform().SetWorldPose(Origin(), Heading() + turn);
}
