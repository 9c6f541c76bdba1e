/*
 * Swaps the sprites of an enemy's parts for those of a character's look. Load takes the part
 * references and the look from the template, and OnCreated puts that look on unless it is empty.
 * LoadSkin can be called again later to change it.
 */
#include "survival/LoadSkinBossSurvival.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/Atlas.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr const char* kHairCharacter = "char_wonderwoman";

// An absent key leaves the list as it is, but one bad path in a present list fails the load and is
// quoted in the message.
void ReadParts(eng::FieldReader& f, const char* key, std::vector<eng::Ref<eng::GameObject>>& out) {
  const nlohmann::json* list = f.Raw(key);
  if (!list) return;
  if (!list->is_array()) f.Fail(key, "a list of part paths");
  for (const auto& path : *list) {
    eng::GameObject* o = path.is_string() ? f.Resolve(path.get<std::string>()) : nullptr;
    if (!o || !o->GetComponent<eng::SpriteRenderer>())
      f.Fail(key, "paths of parts with a SpriteRenderer; '" + path.dump() + "' is not one");
    out.push_back(o);
  }
}
}  // namespace

void LoadSkinBossSurvival::Load(eng::FieldReader& f) {
  f.Read("charAtlas", charAtlas);
  f.Read("id", id);
  f.ReadObject("head", head);
  f.ReadObject("body1", body1);
  f.ReadObject("body2", body2);
  f.ReadObject("wonderHair", wonderHair);
  ReadParts(f, "hand1", hand1);
  ReadParts(f, "hand2", hand2);
  ReadParts(f, "foot1", foot1);
  ReadParts(f, "foot2", foot2);
}

void LoadSkinBossSurvival::OnCreated() {
  if (!id.empty()) LoadSkin(id);
}

void LoadSkinBossSurvival::LoadSkin(const std::string& look) {
  // OnCreated passes id itself, so look and id may be the same string; assigning it to itself
  // changes nothing.
  id = look;
  auto paint = [&](eng::GameObject* part, const char* suffix) {
    auto* r = part ? part->GetComponent<eng::SpriteRenderer>() : nullptr;
    if (!r) return;
    if (const eng::Sprite* s = eng::Atlas::Lookup(charAtlas + "/" + look + suffix)) r->sprite = s;
  };
  paint(head.get(), "_head");
  paint(body1.get(), "_body1");
  paint(body2.get(), "_body2");
  for (auto& p : hand1) paint(p.get(), "_hand1");
  for (auto& p : hand2) paint(p.get(), "_hand2");
  for (auto& p : foot1) paint(p.get(), "_foot1");
  for (auto& p : foot2) paint(p.get(), "_foot2");
  // Set both ways, so that changing to another look hides the hair again.
  if (wonderHair) wonderHair->SetActive(look == kHairCharacter);
}
