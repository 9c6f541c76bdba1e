/*
 * Hovers a pet near its owner and fires its type's shots on a repeating timer. CallStart sets the
 * type, has Wire look up both fighters and prepare the shots, and starts the timer that calls
 * Attack. Attack only repositions and reactivates shots that already exist; their own components
 * do the flying and hitting. OnFrame moves the pet separately, switching between following the
 * owner and hovering through checkMoveFree and moveFree.
 */
#include "weapons/pets/PetMove.h"

#include <nlohmann/json.hpp>

#include "duel/fighter/PlayerDirection.h"
#include "duel/fighter/barre.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Animator.h"
#include "session/Manager.h"
#include "weapons/CollisionWeapon.h"
#include "weapons/WeaponLayers.h"
#include "weapons/pets/BulletPetChyaotze.h"
#include "weapons/pets/BulletPetDrone3.h"
#include "weapons/pets/BulletPetDrone4.h"
#include "weapons/pets/BulletPetPuer.h"
#include "weapons/pets/BulletPetUlong.h"

namespace {

// Reads a list that must hold exactly count paths, each naming an object. Attack indexes these
// lists with fixed bounds, so a shorter one cannot be let through.
void ReadObjects(eng::FieldReader& fields, const std::string& key, size_t count,
                 std::vector<eng::Ref<eng::GameObject>>& out) {
  const nlohmann::json* list = fields.Raw(key);
  // Fail is relied on not to return: the next line dereferences list.
  if (!list) fields.Fail(key, "expected a list of " + std::to_string(count) + " object paths");
  if (!list->is_array() || list->size() != count)
    fields.Fail(key, "expected a list of " + std::to_string(count) + " object paths");
  out.clear();
  for (const auto& path : *list) {
    eng::GameObject* o = path.is_string() ? fields.Resolve(path.get<std::string>()) : nullptr;
    if (!o) fields.Fail(key, "expected object paths; '" + path.dump() + "' names no object");
    out.emplace_back(o);
  }
}

// Attack uses some of these shots without a null check, so an absent object has to stop the
// loading.
void Require(eng::FieldReader& fields, const char* key, eng::Ref<eng::GameObject>& out) {
  if (!fields.ReadObject(key, out) || !out) fields.Fail(key, "expected the object path of this shot");
}

eng::Rigidbody* BodyNamed(eng::Engine& e, const char* name) {
  eng::GameObject* o = e.Find(name);
  return o ? o->GetComponent<eng::Rigidbody>() : nullptr;
}

}  // namespace

void PetMove::Load(eng::FieldReader& fields) {
  fields.Read("isPlayer", isPlayer);
  ReadObjects(fields, "bulletDrone3", 3, bulletDrone3);
  ReadObjects(fields, "bulletUlong", 5, bulletUlong);
  Require(fields, "bulletDrone4", bulletDrone4);
  Require(fields, "bulletPuer", bulletPuer);
  Require(fields, "bulletChyaotze", bulletChyaotze);
  Require(fields, "bulletKaron", bulletKaron);
  // Written as !(t > 0) so that a NaN interval is refused along with zero and negative ones.
  if (fields.Read("timeAtt", timeAtt))
    for (float t : timeAtt)
      if (!(t > 0)) fields.Fail("timeAtt", "expected six intervals above 0 seconds");
  fields.Read("speedMove", speedMove);
  fields.Read("speedMoveFree", speedMoveFree);
}

bool PetMove::Survival() const {
  return Manager::Instance()->gameMode == GameMode::Survival;
}

void PetMove::CallStart(const std::string& anim, int typeP) {
  animationName = anim;
  // An unknown type falls back to 0, which also keeps the index into timeAtt in range: type 1
  // repeats after timeAtt[1], 14 s by default.
  if (typeP < 0 || typeP > 5) typeP = 0;
  typePet = static_cast<TypePet>(typeP);
  checkMoveFree = false;
  Wire();
  // A second call, for another pet type, would otherwise leave two timers attacking side by side.
  if (attackTimer_ >= 0) CancelInvoke(attackTimer_);
  attackTimer_ = InvokeRepeating([this] { Attack(); }, kFirstAttack, timeAtt[typeP]);
}

// Once: the shots leave the pet for the fighter's root, so the hovering pet does not drag them,
// and learn whose they are and whom they hit.
void PetMove::Wire() {
  eng::Engine& e = engine();
  // These lookups stand before the wired_ check, so a torso not found the first time is looked for
  // again on the next CallStart.
  if (!posTarget) posTarget = BodyNamed(e, isPlayer ? "Corps" : "Corps d");
  if (!posEnemy) posEnemy = BodyNamed(e, isPlayer ? "Corps d" : "Corps");
  if (wired_) return;
  wired_ = true;
  barre* enemyBar = nullptr;
  for (barre* bar : e.FindObjectsOfType<barre>(true))
    if (bar->playerOne == isPlayer) enemyBar = bar;
  PlayerDirection* enemySteering = nullptr;
  if (eng::GameObject* bout = e.FindIncludingInactive(isPlayer ? "bout2" : "bout"))
    enemySteering = bout->GetComponent<PlayerDirection>();
  // Without an owner's torso the pet's own root takes the shots.
  eng::GameObject* home = posTarget ? posTarget->gameObject().root() : gameObject().root();
  gameObject().SetParent(home, true);

  std::vector<eng::GameObject*> shots;
  for (auto& s : bulletDrone3) shots.push_back(s.get());
  for (auto& s : bulletUlong) shots.push_back(s.get());
  for (auto* s : {bulletDrone4.get(), bulletPuer.get(), bulletChyaotze.get(), bulletKaron.get()}) shots.push_back(s);
  for (eng::GameObject* shot : shots) {
    if (!shot) continue;
    shot->SetActive(false);
    // The Drone4 field alone stays a child of the pet, since it has to surround the pet as it
    // moves.
    if (shot != bulletDrone4.get()) shot->SetParent(home, true);
    shot->SetLayer(isPlayer ? WeaponLayers::BlueWeapon : WeaponLayers::RedWeapon);
    for (auto* bullet : shot->GetComponents<BulletPet>()) {
      bullet->isPlayer = isPlayer;
      bullet->hpBar = enemyBar;
      if (bullet->explosion) bullet->explosion->SetParent(home, true);
    }
    if (auto* homing = shot->GetComponent<BulletPetChyaotze>()) {
      homing->target = posEnemy;
      // The mode is copied once, at wiring; Attack asks for it again each time.
      homing->survival = Survival();
    }
    if (auto* puer = shot->GetComponent<BulletPetPuer>()) puer->target = posEnemy;
    if (auto* field = shot->GetComponent<BulletPetDrone4>()) {
      field->hpEnemy = enemySteering;
      field->survival = Survival();
    }
    if (auto* mark = shot->GetComponent<CollisionWeapon>()) {
      mark->AttackOnlyEnnemy = true;
      mark->BlueObject = isPlayer;
      mark->RedObject = !isPlayer;
      mark->AutreJoueur = enemyBar;
    }
  }
}

void PetMove::Attack() {
  // A pet the loadout has put away (a new character without one) attacks no more.
  if (!gameObject().activeInHierarchy()) return;
  ++attacks_;
  if (auto* animator = gameObject().GetComponent<eng::Animator>(); animator && !animationName.empty())
    animator->Play(animationName);
  eng::Vec2 pet = transform().Position();
  // With no opponent found, the pet's own position stands in, and shots aimed at a place fall
  // there.
  eng::Vec2 enemy = posEnemy ? posEnemy->position() : pet;
  bool survival = Survival();
  switch (typePet) {
    case TypePet::Drone3: {
      eng::Vec2 d = (enemy - pet).Normalized();
      // The first drone backs off from the opponent while the others part upward and downward.
      // With the pet at (0, 0) and the opponent at (10, 0), the spread points are (-2, 0), (0, 3)
      // and (0, -3). All three share the direction d, so they then fly parallel.
      float away = enemy.x > pet.x ? -2.0f : 2.0f;
      const eng::Vec2 starts[3] = {pet, pet + eng::Vec2{0, 1}, pet + eng::Vec2{0, -1}};
      const eng::Vec2 moves[3] = {{away, 0}, {0, 2}, {0, -2}};
      for (int i = 0; i < 3; ++i)
        if (auto* drone = bulletDrone3[i] ? bulletDrone3[i]->GetComponent<BulletPetDrone3>() : nullptr)
          drone->Spread(starts[i], starts[i] + moves[i], d);
      break;
    }
    case TypePet::Drone4:
      if (bulletDrone4) {
        // Off and on again, so a field still showing gets its OnActivated and with it a fresh burn
        // and step count.
        bulletDrone4->SetActive(false);
        bulletDrone4->SetActive(true);
      }
      break;
    case TypePet::Ulong: {
      eng::Vec2 above = (survival ? pet : enemy) + eng::Vec2{0, 10};
      // Five bombs 7.5 apart cover 30 units, centred 10 above the opponent, or above the pet in
      // survival.
      const float offsets[5] = {0, -7.5f, -15, 7.5f, 15};
      for (int i = 0; i < 5; ++i)
        if (auto* bomb = bulletUlong[i] ? bulletUlong[i]->GetComponent<BulletPetUlong>() : nullptr)
          bomb->Drop(above + eng::Vec2{offsets[i], 0}, 5);
      break;
    }
    case TypePet::Puer:
      if (auto* shot = bulletPuer->GetComponent<BulletPetPuer>()) shot->Fire(pet);
      break;
    case TypePet::Chyaotze:
      // Deactivated before it is moved, so a shot still in flight starts over from the pet with
      // its step count at 0.
      bulletChyaotze->SetActive(false);
      bulletChyaotze->transform().SetPosition(pet);
      bulletChyaotze->SetActive(true);
      break;
    case TypePet::Karon:
      bulletKaron->SetActive(false);
      // This one appears right on the opponent; in survival it appears at the pet.
      bulletKaron->transform().SetPosition(survival ? pet : enemy);
      bulletKaron->SetActive(true);
      break;
  }
}

void PetMove::OnFrame() {
  if (!posTarget) return;
  float dt = engine().time.deltaTime;
  eng::Vec2 owner = posTarget->position();
  eng::Vec2 pet = transform().Position();
  float distance = eng::Vec2::Distance(owner, pet);
  // Beyond 3 units hovering is dropped and the pet follows until it is within 2. The gap between
  // the two limits keeps it from flickering between the modes at one distance.
  if (distance > 3) {
    checkMoveFree = false;
    moveFree = false;
  }
  if (!checkMoveFree) {
    // Covers a share of the remaining gap, so the pet slows as it nears: speedMove 2 at 0.02 s a
    // frame closes 4 percent.
    transform().SetPosition(pet + (owner - pet) * speedMove * dt);
    if (distance < 2) checkMoveFree = true;
    return;
  }
  if (!moveFree) {
    PickHoverPoint(owner);
  } else if (eng::Vec2::Distance(posEnd, pet) < 0.5f) {
    moveFree = false;  // the next frame picks a new point
  }
  dirMove = posEnd - pet;
  transform().SetPosition(pet + dirMove * speedMoveFree * dt);
}

// Takes a point 2 to 3 units to the side opposite the pet and up to 3 above the owner. The point
// is fixed in the world; if the owner walks off, the distance check in OnFrame ends the hover.
void PetMove::PickHoverPoint(eng::Vec2 owner) {
  auto& random = engine().random;
  bool rightOfOwner = transform().Position().x > owner.x;
  float dx = rightOfOwner ? random.Range(-3.0f, -2.0f) : random.Range(2.0f, 3.0f);
  posEnd = owner + eng::Vec2{dx, random.Range(0.0f, 3.0f)};
  moveFree = true;
}
