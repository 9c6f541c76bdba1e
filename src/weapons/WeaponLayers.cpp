/*
 * Switches layer pairs off in the world's collision table; repeated calls set the same values.
 */
#include "weapons/WeaponLayers.h"

#include <tuple>

#include "platform/physics/PhysicsWorld.h"

void WeaponLayers::Apply(eng::PhysicsWorld& world) {
  for (auto [body, weapon, power] : {std::tuple{BlueBody, BlueWeapon, BluePower}, {RedBody, RedWeapon, RedPower}})
    for (int part : {weapon, power}) {
      world.SetLayerCollision(part, body, false);
      world.SetLayerCollision(part, weapon, false);
      world.SetLayerCollision(part, power, false);
    }
  // Ghost is in its own list, so ghost objects also pass through each other.
  for (int other : {BlueBody, RedBody, BlueWeapon, RedWeapon, BluePower, RedPower, Ghost})
    world.SetLayerCollision(Ghost, other, false);
}
