/*
 * Turns a touch by player 1's body into a pickup's effect, which MapSurvivalManager applies before
 * it hides the item and starts the countdown to its return.
 */
#include "survival/ItemSurvival.h"

#include "platform/core/Collision.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "survival/MapSurvivalManager.h"

namespace {
constexpr int kPlayer1Body = 8;
}

void ItemSurvival::Load(eng::FieldReader& f) {
  std::string name = type == TypeItem::Heal ? "Heal" : "Shield";
  f.Read("typeItem", name);  // "type" names the component itself
  if (name != "Heal" && name != "Shield") f.Fail("typeItem", "\"Heal\" or \"Shield\"");
  type = name == "Heal" ? TypeItem::Heal : TypeItem::Shield;
}

void ItemSurvival::OnTriggerEnter(const eng::Collision& hit) {
  const eng::GameObject* other = hit.other.get();
  if (!other || other->layer() != kPlayer1Body || !other->parent() || other->parent()->name() != "Perso") return;
  MapSurvivalManager* manager = MapSurvivalManager::Instance();
  // ReloadItem deactivates the item, so a further contact reported after the pickup stops here and
  // gives no second effect.
  if (!manager || !gameObject().activeSelf()) return;
  if (type == TypeItem::Heal)
    manager->ItemHealing();
  else
    manager->ItemShield();
  manager->ReloadItem(type);
}
