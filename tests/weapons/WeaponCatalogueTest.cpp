// The catalogue table as content, and building its weapons on the game's fighters for either side.
#include <nlohmann/json.hpp>

#include "WeaponFixture.h"
#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Effector.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Layers.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/CollisionWeapon.h"
#include "weapons/WeaponBehaviour.h"
#include "weapons/WeaponCatalogue.h"
#include "weapons/melee/katana.h"
#include "weapons/special/Portal.h"

namespace {

// Tests the catalogue in three ways: looking up entries, parsing spoiled copies of the table, and
// building weapons on two fighters that stand on opposite sides. A bad table is refused with a
// ContentError, while a number that cannot be built gives an empty Equipped. The largest test
// builds each playable weapon for both sides and walks its whole object tree, comparing layers,
// owners and joints with the fighter that holds it.
class WeaponCatalogueTest : public WeaponFixture {
 protected:
  void SetUp() override {
    blue = AddGameFighter(false, -6);
    red = AddGameFighter(true, 6);
  }
  Fighter blue, red;
};

std::vector<eng::GameObject*> Tree(eng::GameObject* root) {
  std::vector<eng::GameObject*> out{root};
  // Walks level by level while the list grows, root first. It goes by index because push_back may
  // move the elements and would invalidate an iterator.
  for (size_t i = 0; i < out.size(); ++i)
    for (eng::GameObject* c : out[i]->children()) out.push_back(c);
  return out;
}

TEST_F(WeaponCatalogueTest, TheTableNamesAllWeaponsAndWhichArePlayable) {
  const WeaponCatalogue& catalogue = WeaponCatalogue::Main();
  std::vector<int> playable;
  // Runs one past each end of the range 1 to 45, so a behaviour reported for 0 or 46 would push
  // the count above 45.
  for (int n = 0; n <= 46; ++n)
    if (catalogue.HasBehaviour(n)) playable.push_back(n);
  EXPECT_EQ(playable.size(), 45u) << "every entry plays";
  EXPECT_EQ(catalogue.Entry(0), nullptr);
  EXPECT_EQ(catalogue.Entry(46), nullptr);
  EXPECT_EQ(catalogue.Entry(45)->main, "ThienDinhKiem1");
  EXPECT_EQ(catalogue.Entry(2)->second, "Marteau1");
  // For red both ones turn into twos, while the blue name stays as the table has it.
  EXPECT_EQ(WeaponCatalogue::SideName("Marteau11", true), "Marteau22");
  EXPECT_EQ(WeaponCatalogue::SideName("Sword1", false), "Sword1");
}

TEST_F(WeaponCatalogueTest, AMalformedTableNamesThePlaceAndWhatWasExpected) {
  const nlohmann::json good = eng::Content::Json("weapons/catalogue.json");
  // Each case spoils one thing and gives the text expected in the error. List places count from 0
  // and weapon numbers from 1, so weapons[3] must hold number 4.
  struct Case {
    std::function<void(nlohmann::json&)> spoil;
    std::string message;
  } cases[] = {
      {[](nlohmann::json& j) { j["weapons"] = 3; }, "weapons: expected a list"},
      {[](nlohmann::json& j) { j["weapons"].erase(44); }, "expected 45 entries, found 44"},
      {[](nlohmann::json& j) { j["weapons"][3]["number"] = 5; }, "weapons[3].number: expected 4"},
      {[](nlohmann::json& j) { j["weapons"][0]["main"] = nullptr; }, "weapons[0].main"},
      {[](nlohmann::json& j) { j["weapons"][0]["family"] = "magic"; }, "weapons[0].family"},
      {[](nlohmann::json& j) { j["weapons"][0]["behaviour"] = nullptr; }, "weapons[0].behaviour"},
      {[](nlohmann::json& j) { j["weapons"][33]["secondHand"] = "yes"; }, "weapons[33].secondHand"},
  };
  for (const Case& c : cases) {
    // A fresh copy each time, so that one case's damage cannot trigger the error of the next.
    nlohmann::json data = good;
    c.spoil(data);
    try {
      WeaponCatalogue::FromJson(data, "catalogue.json");
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const eng::ContentError& e) {
      // Only a part of the message is compared, so the wording around it may change.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(WeaponCatalogueTest, ANumberWithoutBehaviourIsRefusedWithALogLine) {
  // Every entry plays now: one without a template is made for the test.
  nlohmann::json data = eng::Content::Json("weapons/catalogue.json");
  // Index 2 holds weapon 3, the number asked for below.
  data["weapons"][2]["template"] = nullptr;
  const WeaponCatalogue catalogue = WeaponCatalogue::FromJson(data, "catalogue.json");
  EXPECT_FALSE(catalogue.Create(3, false, blue.bout));
  EXPECT_TRUE(Logged("Weapon 3 (Grappin1) has no behaviour yet"));
  EXPECT_FALSE(catalogue.Create(46, false, blue.bout));
  EXPECT_TRUE(Logged("outside the catalogue"));
  EXPECT_FALSE(catalogue.Create(1, false, nullptr));
  // Looks among inactive objects too: a refused weapon must leave nothing half-built in the scene.
  EXPECT_EQ(engine.FindIncludingInactive("Grappin1"), nullptr);
}

TEST_F(WeaponCatalogueTest, EveryPlayableWeaponIsBuiltForEitherSideAndJoinedToItsHands) {
  const WeaponCatalogue& catalogue = WeaponCatalogue::Main();
  for (int n = 1; n <= WeaponCatalogue::kWeaponCount; ++n) {
    if (!catalogue.HasBehaviour(n)) continue;
    const WeaponCatalogueEntry& entry = *catalogue.Entry(n);
    for (bool two : {false, true}) {
      Fighter& f = two ? red : blue;
      SCOPED_TRACE("weapon " + std::to_string(n) + (two ? " red" : " blue"));
      WeaponCatalogue::Equipped w = catalogue.Create(n, two, f.bout);
      ASSERT_TRUE(w);
      ASSERT_NE(w.scriptWeapon, nullptr);
      EXPECT_EQ(w.main->root(), f.root);
      // A second object exists exactly when the entry names one.
      EXPECT_EQ(w.second != nullptr, !entry.second.empty());
      // An entry with a slash is a path, so it cannot equal the name of a single object.
      if (entry.main.find('/') == std::string::npos) {
        EXPECT_EQ(w.main->name(), WeaponCatalogue::SideName(entry.main, two));
      }
      EXPECT_EQ(w.scriptWeapon->gameObject().name(), w.main->name());
      // Each side's weapon points the way its fighter faces.
      auto* behaviour = dynamic_cast<WeaponBehaviour*>(w.scriptWeapon);
      ASSERT_NE(behaviour, nullptr);
      // Red faces the other way, so its x is negated; for both sides the result must then point
      // forward.
      EXPECT_GT(behaviour->DefaultPowerDirection().x * (two ? -1 : 1), 0.9f);
      // Starts at the object directly under the fighter, so parts that sit beside or above the
      // main one are checked too.
      eng::GameObject* root = w.main;
      while (root->parent() != f.root) root = root->parent();
      for (eng::GameObject* o : Tree(root)) {
        // A portal lets either fighter in, so it stays on the layer that touches both.
        if (o->GetComponent<eng::Collider>() && !o->GetComponent<Portal>()) {
          EXPECT_EQ(o->layer(), two ? 12 : 9) << o->name();
        }
        for (auto* b : o->GetComponents<WeaponBehaviour>()) {
          EXPECT_EQ(b->PlayerOneOrTwo, two);
          EXPECT_EQ(b->DirPlayer.get(), f.steering);
        }
        for (auto* c : o->GetComponents<CollisionWeapon>()) {
          // Exactly one of the two flags may be set, and it must match the side the weapon was
          // built for.
          EXPECT_EQ(c->BlueObject, !two);
          EXPECT_EQ(c->RedObject, two);
          // Power objects are wired when first thrown.
          if (o->activeInHierarchy()) {
            EXPECT_EQ(c->PlayerBout.get(), f.bout) << o->name();
          }
        }
        // The mask must hold a single layer: bit 8 for red's weapon, bit 11 for blue's. Any extra
        // bit would let the field push something else as well.
        for (auto* field : o->GetComponents<eng::Effector>())
          EXPECT_EQ(field->colliderMask(), 1u << (two ? 8 : 11)) << "a field pushes the other side";
        for (auto* joint : o->GetComponents<eng::Joint>()) {
          if (!joint->enabled()) continue;  // a tie made for later (the brush's ink line) joins nothing yet
          // Only the second object of an entry marked secondHand belongs in the other hand. A
          // second object without that mark is expected on the main hand, like the other parts.
          bool inOtherHand = entry.secondHand && (o == w.second);
          EXPECT_EQ(joint->connectedBody(), inOtherHand ? f.otherHand : f.hand) << o->name();
          EXPECT_TRUE(joint->isConnected());
        }
      }
      if (entry.secondHand) {
        EXPECT_EQ(w.second->transform().Position(), f.otherHand->transform().Position());
      }
    }
  }
}

TEST_F(WeaponCatalogueTest, TheTutorialWeaponIsABoostBladeWithItsOwnLook) {
  WeaponCatalogue::Equipped w = WeaponCatalogue::Main().Create(45, true, red.bout);
  // The cast also gives null when nothing was built, so the test stops before it uses w.main.
  ASSERT_NE(dynamic_cast<katana*>(w.scriptWeapon), nullptr);
  auto* skin = w.main->FindChild("Skin")->GetComponent<eng::SpriteRenderer>();
  ASSERT_NE(skin->sprite, nullptr);
  // The class is shared with another weapon, so the sprite's name is what shows that the entry has
  // its own look.
  EXPECT_EQ(skin->sprite->name, "celestial");
}

}  // namespace
