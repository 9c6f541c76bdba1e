/*
 * Turns the contacts of one enemy body part into damage, bites and a temporary pass-through state.
 * Weapon hits lower the hit points held on AIParent, so parts under the same parent draw on one
 * total, while touching a blue body lowers a player's bar through MapSurvivalManager. Contacts
 * start two step counters that OnStep runs down: invincib ends by restoring the part's layer,
 * Desactive by removing the enemy.
 */
#include "survival/skinad.h"

#include "duel/fighter/barre.h"
#include "platform/core/Collision.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "session/GameParameter.h"
#include "survival/AISurvival.h"
#include "survival/MapSurvivalManager.h"

namespace {
constexpr int kBlueBody = 8, kEnemyBody = 11, kGhost = 20;
constexpr int kRemoveSteps = 25;
constexpr int kTangleStep = 20, kTangleLimit = 70;
constexpr float kBite = 0.01f, kBitePlayer2 = 0.014f;
constexpr int kWeaponHit = 10;
}  // namespace

void skinad::Load(eng::FieldReader& f) {
  f.Read("BonusScore", BonusScore);
}

void skinad::OnCreated() {
  layer = gameObject().layer();
  // Colliders of children ride on this part's body (an enemy's head on its torso) and pass through
  // bodies with it when it is tangled.
  for (auto* c : gameObject().GetComponentsInChildren<eng::Collider>(true))
    if (&c->gameObject() != &gameObject() && !c->gameObject().GetComponent<eng::Rigidbody>())
      riders_.push_back(&c->gameObject());
  // The nearest ancestor with an AISurvival is taken; with none, the part still counts tangles but
  // neither takes hits nor bites.
  for (eng::GameObject* o = gameObject().parent(); o && !AIParent; o = o->parent())
    AIParent = o->GetComponent<AISurvival>();
}

void skinad::SetPartLayer(int l) {
  gameObject().SetLayer(l);
  for (auto& o : riders_)
    if (o) o->SetLayer(l);
}

void skinad::OnActivated() {
  // Drops any countdown left from earlier use, so a re-activated enemy is not removed again.
  Desactive = -5;
  invincib = -1;
  SetPartLayer(layer);
}

void skinad::OnStep() {
  if (invincib >= 0 && --invincib == 0) SetPartLayer(layer);
  if (Desactive > 0 && --Desactive == 0 && AIParent) {
    eng::GameObject& enemy = AIParent->gameObject();
    enemy.SetActive(false);
    if (auto* manager = MapSurvivalManager::Instance()) manager->RemoveAIListCurrentRound(enemy);
  }
}

void skinad::OnContactEnter(const eng::Collision& hit) {
  if (!hit.other) return;
  const eng::GameObject& other = *hit.other;
  // Four body contacts in quick succession: the tangled part passes through bodies for a while.
  if (other.layer() == kBlueBody || other.layer() == kEnemyBody) {
    if (invincib < 0) invincib = 0;
    // The counter loses 1 per step, so four contacts reach 80 less the steps between them and may
    // lose at most 10 to meet the limit. The part then stays on the ghost layer until the counter
    // runs out.
    invincib += kTangleStep;
    if (invincib >= kTangleLimit) SetPartLayer(kGhost);
  }
  if (!AIParent || !AIParent->up) return;
  if (other.CompareTag("arme"))
    WeaponHit();
  else if (other.layer() == kBlueBody && other.name() != "Slice Teleportation")
    Bite(other);
}

void skinad::WeaponHit() {
  // The product is cut to a whole number: a coefficient of 1.25 takes 12 points.
  AIParent->HP_Enemy_Survival -= static_cast<int>(GameParameter::coefficientDamePlayerSurvival * kWeaponHit);
  if (AIParent->HP_Enemy_Survival > 0) return;
  AIParent->Fall();
  Desactive = kRemoveSteps;
  MapSurvivalManager* manager = MapSurvivalManager::Instance();
  if (manager) manager->felled += 1;
  barre* player = manager ? manager->hpPlayer.get() : nullptr;
  // The score needs player 1's bar above zero; the felled count above does not.
  if (player && player->Hp > 0) player->TimeRecord += BonusScore + 1;
}

void skinad::Bite(const eng::GameObject& other) {
  if (AIParent->AiPause) return;
  MapSurvivalManager* manager = MapSurvivalManager::Instance();
  if (!manager || !other.parent() || manager->shieldSteps > 0) return;
  const std::string& owner = other.parent()->name();
  if (owner == "Perso") {
    // Armor divides the bite, so a coefficient of 2 costs 0.005 per contact; player 2's bite is
    // fixed.
    if (barre* p1 = manager->hpPlayer.get()) p1->Hp -= kBite / GameParameter::coefficientArmorPlayerSurvival;
  } else if (owner == "Perso 2") {
    if (barre* p2 = manager->hpPlayer2.get()) p2->Hp -= kBitePlayer2;
  }
}
