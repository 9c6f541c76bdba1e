#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace eng {
class GameObject;
}
class IActionWeapon;

// One catalogue entry: weapon number n (1..45) -> the objects fighter 1 holds, the behaviour
// class on the main object and the template that builds them. Fighter 2's objects carry the same
// names with "2" in place of "1".
struct WeaponCatalogueEntry {
  int number = 0;
  std::string main;          // object whose behaviour becomes `scriptWeapon`
  std::string second;        // object whose behaviour becomes `scriptWeapon2`; empty when none
  std::string behaviour;     // behaviour class name
  std::string family;        // "melee", "ranged" or "special"
  std::string templatePath;  // content path; empty until the weapon's family is built
  bool secondHand = false;   // the second object is held in the other hand
};

// The weapon catalogue from content/weapons/catalogue.json, and the one way to put a weapon of a
// number on a fighter.
class WeaponCatalogue {
 public:
  static constexpr int kWeaponCount = 45;

  // Loaded on first use; throws ContentError on a malformed table.
  static const WeaponCatalogue& Main();
  static WeaponCatalogue FromJson(const nlohmann::json& data, const std::string& file);

  // Null outside 1..45.
  const WeaponCatalogueEntry* Entry(int weaponNumber) const;
  // False for numbers outside 1..45 and for entries whose behaviour is not built yet; random
  // draws skip those and a direct choice of one is refused.
  bool HasBehaviour(int weaponNumber) const;
  // Name of an entry's object for a side: "Sword1" for fighter 1 is "Sword2" for fighter 2.
  static std::string SideName(const std::string& blueName, bool playerTwo);

  struct Equipped {
    eng::GameObject* main = nullptr;
    eng::GameObject* second = nullptr;
    IActionWeapon* scriptWeapon = nullptr;
    IActionWeapon* scriptWeapon2 = nullptr;
    explicit operator bool() const { return main != nullptr; }
  };
  // Builds the weapon of a number at the weapon mount (the fighter's control object "bout"/"bout2",
  // which carries its PlayerDirection), painted, layered and turned for the side (fighter 2's weapon is mirrored, as
  // fighter 2 faces left). Joints the template leaves unconnected join the hand, or the other hand ("main 1"/"main 1d")
  // for a second object held there. The weapon is placed under the fighter's root. A number without behaviour is
  // refused with a log line and returns an empty result; a broken template throws ContentError.
  Equipped Create(int weaponNumber, bool playerTwo, eng::GameObject* hand) const;

 private:
  std::vector<WeaponCatalogueEntry> entries_;
};
