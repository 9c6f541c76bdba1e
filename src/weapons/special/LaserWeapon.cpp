#include "weapons/special/LaserWeapon.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void LaserWeapon::Load(eng::FieldReader& fields) {
  RandomPower::Load(fields);
  fields.ReadObject("Laser", Laser);
  if (!Laser) fields.Fail("Laser", "expected the beam object");
}

void LaserWeapon::OnCreated() {
  RandomPower::OnCreated();
  beam_ = Laser->GetComponent<eng::Collider>();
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
  if (Cooldown > kFollowAbove && Laser->activeSelf()) Laser->transform().SetWorldPose(Origin(), Heading());
  // A trigger scores a part once as it enters; the beam re-opens so a fighter standing in it
  // keeps getting hurt.
  if (beam_ && Laser->activeSelf() && Cooldown % kPulse == 0) {
    beam_->SetEnabled(false);
    beam_->SetEnabled(true);
  }
}
