/*
 * Turns a fighter part's entry into a zone into the end of a round. Contact and trigger callbacks
 * both lead to Enter, which works out the loser from the other object's layer or its parent's name
 * and calls EndRound. That disables the active zones, freezes both heads, updates the GameManager
 * counts and reports the result to Manager. OnStep then runs the timeToReset countdown that
 * EndRound started.
 */
#include "duel/match/endgame.h"

#include "duel/match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/KeyValueStore.h"
#include "session/Manager.h"

namespace {
constexpr int kPlayer1Body = 8, kPlayer2Body = 11, kGhost = 20;
constexpr const char* kTeleportSlice = "Slice Teleportation";
constexpr const char* kHasRated = "hasRated";
// After this many rounds lost by falling the rate prompt may be showing, so the sticks are hidden.
constexpr int kRatePromptRounds = 9;

eng::Rigidbody* BodyOf(const char* name) {
  eng::GameObject* o = eng::Engine::Get().FindIncludingInactive(name);
  return o ? o->GetComponent<eng::Rigidbody>() : nullptr;
}
}  // namespace

void endgame::Load(eng::FieldReader& fields) {
  fields.Read("Bomb", Bomb);
}

void endgame::OnCreated() {
  GameManag = GameManager::instance;
  EndMessage = engine().FindIncludingInactive("EndMessage");
  RightJoy = engine().FindIncludingInactive("Right Joystick");
  LeftJoy = engine().FindIncludingInactive("Left Joystick");
  rbjoueur1 = BodyOf("Tete");
  rbjoueur2 = BodyOf("Tete (3)");
}

void endgame::OnContactEnter(const eng::Collision& c) {
  if (c.other) Enter(*c.other, false);
}

void endgame::OnTriggerEnter(const eng::Collision& c) {
  if (c.other) Enter(*c.other, true);
}

void endgame::Enter(const eng::GameObject& other, bool asTrigger) {
  if (STOP) return;
  int layer = other.layer();
  // The teleport slice can share a fighter's layer, so it is told apart by name and does not count
  // as that fighter falling out.
  bool slice = other.name() == kTeleportSlice;
  if (layer == kPlayer2Body && !slice) return EndRound(true);
  if (layer == kPlayer1Body && !slice) return EndRound(false);
  // The ghost layer is the same for both sides, so the parent's name decides whose part it is; a
  // part without a parent is ignored.
  if (Bomb && asTrigger && layer == kGhost && other.parent()) {
    const std::string& owner = other.parent()->name();
    if (owner == "Perso") return EndRound(false);
    if (owner == "Perso 2") return EndRound(true);
  }
}

void endgame::DisableAllZones() {
  // A walk over the objects, without the lists FindObjectsOfType would make: a round's end in the
  // middle of a fight allocates nothing.
  for (const auto& o : eng::Engine::Get().objects()) {
    // Zones that are inactive at this moment are passed over and keep their collider state.
    if (o->destroyed() || !o->activeInHierarchy() || !o->GetComponent<endgame>()) continue;
    for (const auto& c : o->components())
      if (auto* collider = dynamic_cast<eng::Collider*>(c.get()); collider && !collider->destroyed())
        collider->SetEnabled(false);
  }
}

void endgame::EndRound(bool player1Wins) {
  // Repeated here because EndRound is public and can be reached without Enter. STOP belongs to
  // this one zone; the others are silenced through their colliders.
  if (STOP) return;
  GameManager* gm = GameManag.get();
  // The count is read before this round is added, so the condition first holds with ten rounds
  // already counted. checkTouch stores the key for either answer, after which the sticks stay
  // visible.
  if (gm && gm->nombreParty > kRatePromptRounds && !eng::KeyValueStore::Main().HasKey(kHasRated)) {
    if (LeftJoy) LeftJoy->SetActive(false);
    if (RightJoy) RightJoy->SetActive(false);
  }
  DisableAllZones();
  STOP = true;
  if (rbjoueur1) rbjoueur1->SetConstraints(eng::RigidbodyConstraints::FreezeAll);
  if (rbjoueur2) rbjoueur2->SetConstraints(eng::RigidbodyConstraints::FreezeAll);
  // OnStep lowers this once per step: the transitions go off on the 160th step, when it reads 41,
  // and the countdown rests at 1, which is also its idle value.
  timeToReset = 200;
  if (gm) {
    ++gm->nombreParty;
    ++(player1Wins ? gm->GaucheVictory : gm->DroiteVictory);
  }
  Manager::Instance()->EndStoryMode(player1Wins);
}

void endgame::OnStep() {
  if (timeToReset < 2) return;
  if (timeToReset == 41) GameManager::SetTransitionsActive(false);
  --timeToReset;
}

void endgame::checkTouch(bool btYes) {
  // Saved before the store page opens, so the answer is already kept if the player does not come
  // back.
  eng::KeyValueStore::Main().SetInt(kHasRated, 1);
  eng::KeyValueStore::Main().Save();
  if (btYes) {
    GameManager::OpenStorePage();
  } else {
    if (LeftJoy) LeftJoy->SetActive(true);
    if (RightJoy) RightJoy->SetActive(true);
  }
}
