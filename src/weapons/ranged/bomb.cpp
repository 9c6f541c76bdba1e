/*
 * Throws bombs from a pool as its only attack. Load resolves each path into the pool and reports a
 * missing bomb or an empty list; OnStep counts down, takes back strays, reads the aim and throws
 * once the gate opens. DoAttack throws without that gate.
 */
#include "weapons/ranged/bomb.h"

#include <string>
#include <vector>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/ranged/AutoFire.h"

void bomb::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  std::vector<std::string> paths;
  fields.Read("SuperBullet", paths);
  for (size_t i = 0; i < paths.size(); ++i) {
    eng::GameObject* one = fields.Resolve(paths[i]);
    if (!one) fields.Fail("SuperBullet[" + std::to_string(i) + "]", "no bomb object at path '" + paths[i] + "'");
    SuperBullet.Add(one);
  }
  if (SuperBullet.elements().empty()) fields.Fail("SuperBullet", "expected the list of the bombs");
  fields.ReadNumber("Speed", Speed, 0, 1000);
  fields.ReadNumber("speed", speed, -1000, 1000);
}

void bomb::OnCreated() {
  WeaponBehaviour::OnCreated();
  // The bombs wait switched off until they are thrown.
  for (const auto& one : SuperBullet.elements()) one->SetActive(false);
}

void bomb::OnStep() {
  timeFirsAtt += 1;
  Cooldown -= 1;
  SuperBullet.ReturnStrays(transform().Position());
  Steer(rb.get(), maniment);
  ReadAim();
  ArmAndRelease(Cooldown <= 0);
  ShowReady(Cooldown <= 0);
  if (FiringGateOpen()) Throw();
}

void bomb::Throw() {
  directionChosen = false;
  // Set whether or not the pool has a bomb to give: with none, the sound, the cooldown and the
  // push still happen and only the spin is skipped.
  Cooldown = kCooldown;
  PlayPowerAbility();
  eng::Vec2 power = PowerOrDefault();
  eng::Vec2 at = transform().Position();
  if (eng::GameObject* one = SuperBullet.Shoot(at, AutoFire::Facing(gameObject(), power), power * Speed))
    if (auto* body = one->GetComponent<eng::Rigidbody>()) body->AddTorque(Speed * 2, eng::ForceMode::Impulse);
  // Moves the thrower against the aim by half of speed over one step; a negative speed moves him
  // along it.
  if (rb) rb->MovePosition(rb->position() - power * speed / 2 * eng::Time::kFixedStep);
}

void bomb::DoAttack() {
  Throw();
}
