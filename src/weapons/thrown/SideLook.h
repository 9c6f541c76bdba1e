#pragma once

namespace eng {
class GameObject;
}

// Fighter 2's weapons are fighter 1's templates turned red: every drawing under the weapon named
// "..._blue" is swapped for its "..._red" twin and blue tints of trails and lines turn red, so thrown
// objects, ink and arrows show whose they are.
struct SideLook {
  static void PaintRed(eng::GameObject& weapon);
};
