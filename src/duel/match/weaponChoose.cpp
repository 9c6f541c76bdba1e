/*
 * Decides which weapon each fighter gets for a round and creates it. CallStart first draws random
 * choices where GameManager holds 0, then lets the game mode, a weapon on trial and the stored
 * quick-play choice override them in that order. Equip turns the resulting number into objects on
 * the fighter's hand, after which unused erasable objects are destroyed. Choices are 0-based
 * indexes while GameManager and the catalogue use 1-based numbers, hence the +1 and -1 at each
 * crossing.
 */
#include "duel/match/weaponChoose.h"

#include <vector>

#include "duel/fighter/PlayerDirection.h"
#include "duel/match/Effacable.h"
#include "duel/match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Log.h"
#include "session/Manager.h"
#include "weapons/IActionWeapon.h"
#include "weapons/WeaponCatalogue.h"

namespace {

// Uniform among the 0-based catalogue indexes that pass `keep`; kNone when none does.
template <typename Keep>
int DrawIndex(Keep keep) {
  // Sized for the whole catalogue, so the list cannot overflow even when keep accepts each index.
  int candidates[WeaponCatalogue::kWeaponCount];
  int n = 0;
  for (int i = 0; i < WeaponCatalogue::kWeaponCount; ++i)
    if (keep(i)) candidates[n++] = i;
  // The upper bound of Range is exclusive, so n itself is not drawn.
  return n ? candidates[eng::Engine::Get().random.Range(0, n)] : weaponChoose::kNone;
}

}  // namespace

int weaponChoose::RandomBehaviourIndex() {
  const WeaponCatalogue& catalogue = WeaponCatalogue::Main();
  return DrawIndex([&](int i) { return catalogue.HasBehaviour(i + 1); });
}

// Among the weapons the player owns; the weapons still without behaviour are left out, and a
// record owning none of the others draws from every weapon that has one.
int weaponChoose::RandomOwnedIndex() {
  const WeaponCatalogue& catalogue = WeaponCatalogue::Main();
  const auto* weapons = Manager::database ? &Manager::database->weapons : nullptr;
  int owned = DrawIndex([&](int i) {
    // The size check comes before the lookup because the player's record may list fewer weapons
    // than the catalogue holds. With no database nothing passes, and the fallback below takes
    // over.
    return weapons && i < static_cast<int>(weapons->size()) && (*weapons)[i].isUnlock && catalogue.HasBehaviour(i + 1);
  });
  return owned != kNone ? owned : RandomBehaviourIndex();
}

void weaponChoose::CallStart() {
  Manager* session = Manager::Instance();
  GameManager* gm = GameManager::instance.get();
  if (!gm) {
    eng::Log::Error("weaponChoose: no GameManager, so no weapon choice");
    return;
  }
  GameMode mode = session->gameMode;
  bool tutorial = Manager::database && !Manager::database->isFirstTut;

  Choose1 = Choose2 = kNone;
  // A nonzero weaponB is a fixed pick: Choose1 then stays kNone and the number is passed to Equip
  // directly.
  if (gm->weaponB == 0) Choose1 = RandomOwnedIndex();
  if (gm->weaponR == 0) {
    if (mode == GameMode::TwoPlayer) {
      Choose2 = RandomOwnedIndex();
    } else {
      Choose2 = RandomBehaviourIndex();
      // Copying makes sense only if player 1's weapon was drawn too; otherwise Choose1 is still
      // kNone.
      if (gm->weaponB == 0 && gm->RandomSameWeapon) Choose2 = Choose1;
    }
  }
  if (mode == GameMode::Story || mode == GameMode::QuickPlay) {
    // These modes discard the opponent's choice made above, clearing weaponR so that no earlier
    // fixed number remains. The tutorial always gives index 44, which is weapon 45.
    gm->weaponR = 0;
    Choose2 = tutorial ? kTutorialWeapon - 1 : RandomBehaviourIndex();
  }
  // Placed after the mode rules so that the trial weapon wins over them. With idTempWeapon 7 the
  // number becomes 7 and the index 6.
  if (session->isTryWeapon) {
    if (session->isTryPlayer1) {
      gm->weaponB = session->idTempWeapon;
      Choose1 = gm->weaponB - 1;
    } else {
      gm->weaponR = session->idTempWeapon;
      Choose2 = gm->weaponR - 1;
    }
  }
  if (mode == GameMode::QuickPlay) {
    // The choice made while curBo is 0 is stored and reused afterwards, so the opponent keeps one
    // weapon across the rounds. It includes a trial weapon set just above.
    if (session->curBo == 0)
      session->cacheWeaponOnline = Choose2;
    else
      Choose2 = session->cacheWeaponOnline;
  }
  if (mode != GameMode::TwoPlayer) indexWeaponEnemy = Choose2;

  eng::GameObject* bout = engine().FindIncludingInactive("bout");
  playerControll = bout ? bout->GetComponent<PlayerDirection>() : nullptr;
  WeaponCatalogue::Equipped one = Equip(false, Choose1 != kNone ? Choose1 + 1 : gm->weaponB);
  currentWeapon = one.main;
  currentWeapon2 = one.second;
  if (PlayerDirection* p1 = playerControll.get()) {
    p1->scriptWeapon = one.scriptWeapon;
    p1->scriptWeapon2 = one.scriptWeapon2;
  }
  // Survival gives the second side no weapon here.
  if (mode != GameMode::Survival) Equip(true, Choose2 != kNone ? Choose2 + 1 : gm->weaponR);
  // What the loadout left switched off and marked erasable is not needed this round.
  // Held as handles: destroying one object may take marked children with it.
  std::vector<eng::Ref<eng::GameObject>> erasable;
  // This has to follow both Equip calls, since the test relies on what they left active.
  for (Effacable* e : engine().FindObjectsOfType<Effacable>(true))
    if (!e->gameObject().activeInHierarchy()) erasable.emplace_back(&e->gameObject());
  for (const auto& o : erasable)
    if (o) engine().Destroy(o.get());

  // In survival a trial lasts one round: the trial weapon is already in hand, and the saved weapon
  // number goes back for the next CallStart.
  if (mode == GameMode::Survival && session->isTryWeapon) {
    session->isTryWeapon = false;
    if (Manager::database) gm->weaponB = Manager::database->idWeaponGameplay;
  }
}

WeaponCatalogue::Equipped weaponChoose::Equip(bool playerTwo, int weaponNumber) {
  const WeaponCatalogue& catalogue = WeaponCatalogue::Main();
  const char* side = playerTwo ? "player 2" : "player 1";
  if (!catalogue.HasBehaviour(weaponNumber)) {
    int fallback = RandomBehaviourIndex();
    eng::Log::Warn("weaponChoose: weapon {} is not playable yet; {} gets weapon {} instead", weaponNumber, side,
                   fallback == kNone ? 0 : fallback + 1);
    // Both early returns give an empty result and leave this side's weaponRoot and equipped number
    // unchanged.
    if (fallback == kNone) return {};
    weaponNumber = fallback + 1;
  }
  eng::GameObject* hand = engine().FindIncludingInactive(playerTwo ? "bout2" : "bout");
  if (!hand) return {};
  // weaponNumber may be the replacement by now, so the number recorded below is the weapon really
  // made.
  WeaponCatalogue::Equipped equipped = catalogue.Create(weaponNumber, playerTwo, hand);
  (playerTwo ? weaponRoot2 : weaponRoot1) = equipped.main;
  (playerTwo ? equippedNumber2 : equippedNumber1) = weaponNumber;
  return equipped;
}
