#pragma once

namespace eng {
class PhysicsWorld;
}

// The scene's layers that weapons test and the pairs of them that never touch.
struct WeaponLayers {
  static constexpr int BlueBody = 8, RedBody = 11;
  static constexpr int BlueWeapon = 9, RedWeapon = 12;
  static constexpr int BluePower = 18, RedPower = 19;
  static constexpr int Ghost = 20;

  // A fighter's weapon passes through its own body and its own other weapon parts; the ghost layer touches no fighter
  // and no weapon, only the arena.
  static void Apply(eng::PhysicsWorld& world);
};
