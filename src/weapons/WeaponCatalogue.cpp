/*
 * Reads the weapon table once, checks it entry by entry and builds a chosen weapon on a fighter's
 * hand. The checks guarantee that weapon n sits at index n - 1, which the lookups rely on. Create
 * works on a template made for fighter 1: it finds the named objects, joins them to the hands, and
 * for fighter 2 also mirrors, renames and relayers them. All of that happens inside one build
 * batch, and the action components are fetched after it closes. A number that cannot be equipped
 * gives an empty result, while bad content throws.
 */
#include "weapons/WeaponCatalogue.h"

#include <nlohmann/json.hpp>

#include "duel/fighter/PlayerDirection.h"
#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/physics/Effector.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/CollisionWeapon.h"
#include "weapons/WeaponBehaviour.h"
#include "weapons/WeaponLayers.h"

namespace {

constexpr const char* kFile = "weapons/catalogue.json";

std::string OptionalString(const nlohmann::json& e, const char* key, const std::string& file,
                           const std::string& where) {
  // A missing key and a null both come back as an empty string, so callers that require a value
  // test for empty themselves.
  if (!e.contains(key) || e[key].is_null()) return {};
  if (!e[key].is_string()) throw eng::ContentError(file, where + "." + key, "expected a string or null");
  return e[key].get<std::string>();
}

// "Sword1" names the root; "FireBlade1/1" names element 1 under the root "FireBlade1".
eng::GameObject* FindPart(eng::GameObject* root, const std::string& path) {
  if (path.empty()) return nullptr;
  auto slash = path.find('/');
  // For "FireBlade1/1" the slash is at 10, so the first 10 characters must equal the root's name
  // and "1" is then looked up as its child. Another root name gives null.
  if (slash != std::string::npos)
    return path.compare(0, slash, root->name()) == 0 ? root->FindChild(std::string_view(path).substr(slash + 1))
                                                     : nullptr;
  return root->name() == path ? root : root->FindDescendant(path);
}

// Blue templates are turned red: layers, fields' masks and the side flags.
int RedLayer(int layer) {
  // The mapping swaps pairs, 8 with 11, 9 with 12 and 18 with 19, so applying it twice restores
  // the layer. Other layers, the ghost's 20 among them, pass unchanged.
  switch (layer) {
    case WeaponLayers::BlueBody:
      return WeaponLayers::RedBody;
    case WeaponLayers::RedBody:
      return WeaponLayers::BlueBody;
    case WeaponLayers::BlueWeapon:
      return WeaponLayers::RedWeapon;
    case WeaponLayers::RedWeapon:
      return WeaponLayers::BlueWeapon;
    case WeaponLayers::BluePower:
      return WeaponLayers::RedPower;
    case WeaponLayers::RedPower:
      return WeaponLayers::BluePower;
    default:
      return layer;
  }
}

uint32_t RedMask(uint32_t mask) {
  // Built in a fresh mask so that swapped bits cannot overwrite each other: layers {8, 20} become
  // {11, 20}, and {8, 11} stays {8, 11}.
  uint32_t out = 0;
  for (int layer = 0; layer < 32; ++layer)
    if (eng::InMask(mask, layer)) out |= 1u << RedLayer(layer);
  return out;
}

void PaintForSide(eng::GameObject& o, bool playerTwo) {
  // Layers and field masks are touched for fighter 2 only, because the template already has
  // fighter 1's. The side flags below are written for both sides. Painting the same tree twice for
  // fighter 2 would swap its layers back.
  if (playerTwo) o.SetLayer(RedLayer(o.layer()));
  for (auto& c : o.components()) {
    if (auto* field = dynamic_cast<eng::Effector*>(c.get()); field && playerTwo)
      field->SetColliderMask(RedMask(field->colliderMask()));
    if (auto* w = dynamic_cast<WeaponBehaviour*>(c.get())) {
      w->PlayerOneOrTwo = playerTwo;
      w->isBlue = !playerTwo;
    } else if (auto* hit = dynamic_cast<CollisionWeapon*>(c.get())) {
      hit->BlueObject = !playerTwo;
      hit->RedObject = playerTwo;
    }
  }
  for (eng::GameObject* child : o.children()) PaintForSide(*child, playerTwo);
}

// Joints left unconnected in the template join the given hand.
void JoinTo(eng::GameObject& o, eng::Rigidbody* hand) {
  for (eng::Joint* joint : o.GetComponentsInChildren<eng::Joint>(true))
    if (!joint->connectedBody()) joint->SetConnectedBody(hand);
}

eng::Rigidbody* HandBody(eng::GameObject* hand) {
  // The body that PlayerDirection steers comes first; the search through the parents is the
  // fallback when there is no such component or its rb is unset.
  if (auto* steering = hand->GetComponent<PlayerDirection>(); steering && steering->rb) return steering->rb.get();
  return hand->GetComponentInParent<eng::Rigidbody>();
}

}  // namespace

const WeaponCatalogue& WeaponCatalogue::Main() {
  // A function-local static is built on the first call only; if loading throws, the next call
  // tries again.
  static const WeaponCatalogue catalogue = FromJson(eng::Content::Json(kFile), eng::Content::PathOf(kFile).string());
  return catalogue;
}

WeaponCatalogue WeaponCatalogue::FromJson(const nlohmann::json& data, const std::string& file) {
  if (!data.is_object() || !data.contains("weapons") || !data["weapons"].is_array())
    throw eng::ContentError(file, "weapons", "expected a list of weapon entries");
  const auto& list = data["weapons"];
  if (list.size() != kWeaponCount)
    throw eng::ContentError(
        file, "weapons", "expected " + std::to_string(kWeaponCount) + " entries, found " + std::to_string(list.size()));
  WeaponCatalogue catalogue;
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& e = list[i];
    std::string where = "weapons[" + std::to_string(i) + "]";
    if (!e.is_object()) throw eng::ContentError(file, where, "expected an object");
    WeaponCatalogueEntry entry;
    // The number must equal the position plus one, so index 0 holds weapon 1 and a swapped,
    // repeated or missing row is reported at the first place it shows.
    if (!e.contains("number") || !e["number"].is_number_integer() || e["number"].get<int>() != int(i) + 1)
      throw eng::ContentError(file, where + ".number", "expected " + std::to_string(i + 1) + " (entries in order)");
    entry.number = int(i) + 1;
    entry.main = OptionalString(e, "main", file, where);
    if (entry.main.empty()) throw eng::ContentError(file, where + ".main", "expected the main object's name");
    entry.second = OptionalString(e, "second", file, where);
    entry.behaviour = OptionalString(e, "behaviour", file, where);
    entry.family = OptionalString(e, "family", file, where);
    // A missing family arrives here as an empty string and is refused too.
    if (entry.family != "melee" && entry.family != "ranged" && entry.family != "special")
      throw eng::ContentError(file, where + ".family", "expected \"melee\", \"ranged\" or \"special\"");
    entry.templatePath = OptionalString(e, "template", file, where);
    if (e.contains("secondHand")) {
      if (!e["secondHand"].is_boolean()) throw eng::ContentError(file, where + ".secondHand", "expected true or false");
      entry.secondHand = e["secondHand"].get<bool>();
    }
    // An entry with neither template nor behaviour is accepted; HasBehaviour then reports false
    // for it and Create refuses it.
    if (!entry.templatePath.empty() && entry.behaviour.empty())
      throw eng::ContentError(file, where + ".behaviour", "a weapon with a template needs its behaviour class");
    catalogue.entries_.push_back(std::move(entry));
  }
  return catalogue;
}

const WeaponCatalogueEntry* WeaponCatalogue::Entry(int weaponNumber) const {
  // Numbers start at 1, so 0 is refused like 46. The returned pointer refers into entries_ and is
  // good only as long as this catalogue lives.
  if (weaponNumber < 1 || weaponNumber > int(entries_.size())) return nullptr;
  return &entries_[weaponNumber - 1];
}

bool WeaponCatalogue::HasBehaviour(int weaponNumber) const {
  const WeaponCatalogueEntry* e = Entry(weaponNumber);
  return e && !e->templatePath.empty();
}

std::string WeaponCatalogue::SideName(const std::string& blueName, bool playerTwo) {
  if (!playerTwo) return blueName;
  std::string red = blueName;
  // Every '1' changes, not just a final one: "A11" would become "A22".
  for (char& c : red)
    if (c == '1') c = '2';
  return red;
}

WeaponCatalogue::Equipped WeaponCatalogue::Create(int weaponNumber, bool playerTwo, eng::GameObject* hand) const {
  const WeaponCatalogueEntry* entry = Entry(weaponNumber);
  if (!entry) {
    eng::Log::Warn("Weapon number {} is outside the catalogue (1 to {}); no weapon equipped", weaponNumber,
                   kWeaponCount);
    return {};
  }
  if (!HasBehaviour(weaponNumber)) {
    eng::Log::Warn("Weapon {} ({}) has no behaviour yet; no weapon equipped", weaponNumber, entry->main);
    return {};
  }
  if (!hand) {
    eng::Log::Error("Weapon {} ({}) needs the fighter's hand; no weapon equipped", weaponNumber, entry->main);
    return {};
  }
  eng::Engine& engine = eng::Engine::Get();
  // Applied on every build, ahead of the instantiation, so the new parts never meet the world with
  // their own side's collisions on.
  if (auto* world = eng::PhysicsWorld::Get()) WeaponLayers::Apply(*world);
  eng::GameObject* fighter = hand->root();
  eng::GameObject* otherHand = fighter->FindDescendant(playerTwo ? "main 1d" : "main 1");
  Equipped out;
  {
    // Nothing is created until the side is painted in, so every behaviour starts as its side's.
    eng::Engine::BuildBatch batch(engine);
    eng::Vec2 at = hand->transform().Position();
    // From the content cache, so a later round's build reuses what this one found in the template.
    eng::GameObject* root = eng::ObjectTemplate::Instantiate(entry->templatePath, at, hand->transform().Rotation(),
                                                             fighter == hand ? nullptr : fighter);
    // Fighter 2 faces left: its weapon is fighter 1's mirrored.
    if (playerTwo) root->transform().SetLocalScale({-1, 1});
    // Both lookups use fighter 1's names from the catalogue, so they must run before the renaming
    // below.
    out.main = FindPart(root, entry->main);
    out.second = FindPart(root, entry->second);
    // An entry without a second object is fine; one that names a second and does not find it is an
    // error. The root is destroyed before throwing so no partial weapon stays on the fighter.
    if (!out.main || (!entry->second.empty() && !out.second)) {
      engine.Destroy(root);
      throw eng::ContentError(
          entry->templatePath, "",
          "the objects '" + entry->main + "' and '" + entry->second + "' of weapon " + std::to_string(weaponNumber));
    }
    // Done before the root's JoinTo, which would otherwise claim these joints for the main hand.
    // Without an other hand, the second object stays where the template put it and its open joints
    // go to the main hand.
    if (entry->secondHand && otherHand) {
      out.second->transform().SetWorldPose(otherHand->transform().Position(), otherHand->transform().Rotation());
      JoinTo(*out.second, otherHand->GetComponent<eng::Rigidbody>());
    }
    JoinTo(*root, HandBody(hand));
    root->SetName(SideName(root->name(), playerTwo));
    // A second that is the root has been renamed already. One given by path, such as
    // "FireBlade1/1", keeps its name, where the "1" is an element number and not a side.
    if (out.second && out.second != root && entry->second.find('/') == std::string::npos)
      out.second->SetName(SideName(out.second->name(), playerTwo));
    PaintForSide(*root, playerTwo);
  }
  // Either script pointer is null when its object has no IActionWeapon; Equipped still tests true,
  // as it looks at main alone.
  out.scriptWeapon = out.main->GetComponent<IActionWeapon>();
  out.scriptWeapon2 = out.second ? out.second->GetComponent<IActionWeapon>() : nullptr;
  return out;
}
