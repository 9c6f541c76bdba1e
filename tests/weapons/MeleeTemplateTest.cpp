// A melee weapon or pet template with a missing or wrong field is refused naming its file, the
// path inside it and what was expected.
#include <functional>
#include <nlohmann/json.hpp>

#include "BrokenTemplates.h"
#include "WeaponFixture.h"
#include "platform/core/Content.h"
#include "platform/core/ContentError.h"

namespace {

// Feeds broken::ExpectRefused a table of cases, each holding a template path, a lambda that
// damages the parsed JSON and the text the refusal must contain. The fixture adds nothing to
// WeaponFixture and only gives the group its name.
class MeleeTemplateTest : public WeaponFixture {};

using broken::Component;

TEST_F(MeleeTemplateTest, ABrokenFieldNamesTheFilePathAndExpectation) {
  // Two cases rest on positions in the templates: the first expects the Bouclier component at
  // index 5, and the last damages components[2] of the pet's first child, so reordering either
  // list breaks them. bulletUlong loses entry 4, the last of its five, and so arrives one short.
  // The SliceKnif case adds a key instead of spoiling one, which shows that a misspelt field is
  // refused rather than ignored.
  broken::ExpectRefused(
      engine, {
                  {"weapons/melee/Bouclier1.json", [](auto& j) { Component(j, "Bouclier").erase("Shockwave"); },
                   "$.components[5].Shockwave: expected the shock wave object"},
                  {"weapons/melee/Hache1.json", [](auto& j) { Component(j, "Hache")["Montagne"] = "Nowhere"; },
                   "Montagne: no object at path 'Nowhere'"},
                  {"weapons/melee/Lance1.json", [](auto& j) { Component(j, "Lance")["NewAnchorSpeed"] = 0; },
                   "NewAnchorSpeed: expected a number above 0"},
                  {"weapons/melee/Faux1.json", [](auto& j) { Component(j, "Faux")["ObjectEnvoi"] = "Skin"; },
                   "ObjectEnvoi: expected the sweep object to have a circle collider"},
                  {"weapons/melee/Lightsaber1.json", [](auto& j) { Component(j, "lightsab").erase("mainHing"); },
                   "mainHing: expected on the main saber"},
                  {"weapons/melee/Yoyo1.json", [](auto& j) { Component(j, "Yoyo")["speed"] = "fast"; }, "speed"},
                  {"weapons/melee/Knife1.json", [](auto& j) { Component(j, "Knife")["SliceKnif"] = "Flash"; },
                   "SliceKnif: unknown field"},
                  {"weapons/pets/Pet.json", [](auto& j) { Component(j, "PetMove")["bulletUlong"].erase(4); },
                   "bulletUlong: expected a list of 5 object paths"},
                  {"weapons/pets/Pet.json", [](auto& j) { Component(j, "PetMove")["timeAtt"][2] = -1; },
                   "timeAtt: expected six intervals above 0 seconds"},
                  {"weapons/pets/Pet.json", [](auto& j) { j["children"][0]["components"][2]["damage"] = 3; },
                   "damage: expected a part of a health bar, 0 to 1"},
              });
}

}  // namespace
