/*
 * Scores the contacts of a weapon against what it touches. Creation, activation and the first
 * frame resolve the sounds, the opponent's bar and torso, the weapon's own body and the sound
 * source, and hits then work from those references. Each contact passes the side filter, then
 * Damage, then KnockBack, which chooses push, sparks and sound by the other object's tag. Both
 * lock-out counters are armed in KnockBack and run down in OnStep.
 */
#include "weapons/CollisionWeapon.h"

#include <algorithm>

#include "duel/fighter/PlayerDirection.h"
#include "duel/fighter/barre.h"
#include "duel/match/GameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "session/GameMode.h"
#include "session/GameParameter.h"
#include "session/Manager.h"

void CollisionWeapon::Load(eng::FieldReader& fields) {
  fields.Read("AttackOnlyEnnemy", AttackOnlyEnnemy);
  fields.Read("BlueObject", BlueObject);
  fields.Read("RedObject", RedObject);
  fields.ReadObject("collision", collision);
  fields.Read("chocpowerWeapon", chocpowerWeapon);
  fields.Read("chocpowerTete", chocpowerTete);
  fields.Read("chocpowerMember", chocpowerMember);
  fields.Read("chocpowerSmallMember", chocpowerSmallMember);
  fields.Read("DAMAGE", DAMAGE);
  fields.Read("OnTrigger", OnTrigger);
  fields.ReadComponent("source", source);
  fields.Read("CoupArme", CoupArme);
  fields.Read("CoupArme2", CoupArme2);
  fields.Read("CoupArme3", CoupArme3);
  fields.Read("CoupDadevedi1", CoupDadevedi1);
  fields.Read("CoupDadevedi2", CoupDadevedi2);
  fields.Read("CoupDadevedi3", CoupDadevedi3);
  fields.ReadObject("PlayerBout", PlayerBout);
  fields.ReadComponent("CorpsDeAutreStick", CorpsDeAutreStick);
  fields.ReadComponent("AutreJoueur", AutreJoueur);
}

void CollisionWeapon::OnCreated() {
  eng::Engine& e = engine();
  // An empty name becomes a null clip, which PlayOne passes over.
  auto clip = [](const std::string& name) { return name.empty() ? nullptr : eng::AudioClip::Get(name); };
  clashClips_[0] = clip(CoupArme);
  clashClips_[1] = clip(CoupArme2);
  clashClips_[2] = clip(CoupArme3);
  bodyClips_[0] = clip(CoupDadevedi1);
  bodyClips_[1] = clip(CoupDadevedi2);
  bodyClips_[2] = clip(CoupDadevedi3);
  // Blue hurts fighter 2, red hurts fighter 1; a weapon of both or neither sides is wired by its scene.
  if (BlueObject != RedObject) {
    // A red weapon belongs to fighter 2, so it takes bout2 as its own control object and Corps as
    // the opposing torso; a blue one takes bout and Corps d. References the template already
    // filled are kept.
    bool mine2 = RedObject;
    if (!PlayerBout) PlayerBout = e.Find(mine2 ? "bout2" : "bout");
    if (!CorpsDeAutreStick)
      if (eng::GameObject* torso = e.Find(mine2 ? "Corps" : "Corps d"))
        CorpsDeAutreStick = torso->GetComponent<eng::Rigidbody>();
  }
  FindOpponent();
}

void CollisionWeapon::OnFirstFrame() {
  FindOpponent();
}

void CollisionWeapon::FindOpponent() {
  // Player 2's bar is the one marked playerOne. Looked up at creation and again at the first frame
  // (bars may be made after the weapon), never during a hit.
  if (!AutreJoueur && BlueObject != RedObject)
    for (barre* bar : engine().FindObjectsOfType<barre>())
      if (bar->playerOne == BlueObject) AutreJoueur = bar;
}

void CollisionWeapon::OnActivated() {
  eng::Engine& e = engine();
  Membre = gameObject().GetComponentInParent<eng::Rigidbody>();
  if (!source)
    if (eng::GameObject* camera = e.Find("Main Camera")) source = camera->GetComponent<eng::AudioSource>();
  if (eng::GameObject* o = e.Find("GameManager")) gManag = o->GetComponent<GameManager>();
  if (!gManag) gManag = GameManager::instance;
  // Both lock-outs start open, so the first contact after activation can hurt and push at once.
  TimeReCollision = -1;
  TimeCollision = -1;
}

void CollisionWeapon::OnStep() {
  if (source && gManag) source->volume = gManag->Volume;
  TimeReCollision -= 1;
  TimeCollision -= 1;
}

// With AttackOnlyEnnemy set, blue reacts to layer 11 and red to layer 8; a weapon with neither
// flag then reacts to nothing.
bool CollisionWeapon::Reacts(int otherLayer) const {
  if (!AttackOnlyEnnemy) return true;
  return (BlueObject && otherLayer == 11) || (RedObject && otherLayer == 8);
}

void CollisionWeapon::OnContactEnter(const eng::Collision& hit) {
  if (!hit.other || !Reacts(hit.other->layer())) return;
  // Damage must come first: KnockBack arms both counters, so in the other order the same contact
  // would be locked out of hurting.
  if (TimeCollision < 0) Damage(hit);
  if (TimeReCollision < 0) KnockBack(hit);
}

void CollisionWeapon::OnTriggerEnter(const eng::Collision& hit) {
  if (!OnTrigger || !hit.other) return;
  // A trigger entry is given one made-up contact point, because KnockBack pushes once per point
  // and would do nothing with none. Going through OnContactEnter keeps the same filter and
  // lock-outs.
  eng::Collision at = hit;
  at.pointCount = 1;
  at.points[0].point = hit.other->transform().Position();
  OnContactEnter(at);
}

void CollisionWeapon::Damage(const eng::Collision& hit) {
  barre* bar = AutreJoueur.get();
  if (!bar) return;
  Manager* session = Manager::Instance();
  heso = session->gameMode == GameMode::Survival ? 0.4f : 1.0f;
  // playerOne marks fighter 2's bar: the story opponent takes the reduced damage.
  float scale = session->gameMode == GameMode::Story && bar->playerOne
                    ? GameParameter::coefficientEnemyStoryMode / session->factorHealthStory
                    : 1.0f;
  const eng::GameObject& other = *hit.other;
  // The tag sets how much of the damage counts. In Survival a DAMAGE of 0.3 on a tete costs 0.3 *
  // 0.4 / 1.2 = 0.1 of the bar. Other tags, arme among them, return before any damage or blood.
  float divisor;
  if (other.CompareTag("pointfaible"))
    divisor = 1.5f;
  else if (other.CompareTag("membre"))
    divisor = 2;
  else if (other.CompareTag("tete"))
    divisor = 1.2f;
  else
    return;
  bar->Hp -= scale * DAMAGE * heso / divisor;
  eng::Vec2 at = hit.pointCount > 0 ? hit.points[0].point : transform().Position();
  bar->CallEffectBlood(at);
}

void CollisionWeapon::KnockBack(const eng::Collision& hit) {
  const eng::GameObject& other = *hit.other;
  eng::Rigidbody* otherBody = nullptr;
  if (auto* c = dynamic_cast<eng::Collider*>(hit.otherCollider.get())) otherBody = c->attachedRigidbody();
  if (otherBody) rbAutreCollider = otherBody;
  float speed = Membre ? Membre->velocity().Length() : 0;
  // Strength follows the weapon's speed: 3 gives 30, and 20 or more gives the cap of 200. Without
  // a body it is 0, and the constants added per tag below still give a push, such as (0 + 150) / 3
  // = 50 on a tete.
  float k = std::min(speed * 10, 200.0f);
  eng::Vec2 own = transform().Position();
  bool arme = other.CompareTag("arme"), pointfaible = other.CompareTag("pointfaible"),
       membre = other.CompareTag("membre"), tete = other.CompareTag("tete");
  for (int i = 0; i < hit.pointCount; ++i) {
    eng::Vec2 p = hit.points[i].point;
    eng::Vec2 push;
    if (arme) {
      // The stun uses the strength before the clash adjustment: at speed 3 the arm gets 15, then k
      // becomes 60 for the push. k also carries over to the next contact point.
      if (PlayerBout)
        if (auto* steering = PlayerBout->GetComponent<PlayerDirection>()) steering->stunBras = k * 0.5f;
      k = std::min(k + 30, 80.0f);
      if (k > 15) ShowSparks(p);
      // Normalized, so a clash pushes equally hard wherever the blades meet; the body branches
      // below keep the offset's length, so contacts farther from the weapon's position push
      // harder.
      push = (p - own).Normalized() * k * chocpowerWeapon;
      PlayOne(clashClips_);
    } else if (pointfaible) {
      PlayOne(bodyClips_);
      k = (k + 125) / 3;
      if (k > 5) ShowSparks(p);
      push = (p - own) * k * chocpowerSmallMember;
    } else if (membre) {
      PlayOne(bodyClips_);
      k = std::min((k + 30) / 3, 40.0f);
      if (k > 5) ShowSparks(p);
      push = (p - own) * k * chocpowerMember;
      // A limb hit also pushes the opponent's torso, half as hard again as the limb, except in
      // two-player survival.
      if (CorpsDeAutreStick && !(gManag && gManag->TwoPlayerSurvival)) CorpsDeAutreStick->AddForce(push * 1.5f);
    } else if (tete) {
      PlayOne(bodyClips_);
      k = (k + 150) / 3;
      if (k > 5) ShowSparks(p);
      push = (p - own) * k * chocpowerTete;
    }
    // An untagged object leaves push at zero and gets no force, though the contact still arms the
    // lock-outs below.
    if (otherBody && push != eng::Vec2{}) otherBody->AddForce(push);
  }
  // A counter must fall below zero to reopen, so damage is possible again after 6 steps and the
  // push after 11.
  TimeReCollision = 10;
  TimeCollision = 5;
}

void CollisionWeapon::ShowSparks(eng::Vec2 at) {
  // Sparks already showing are left where they are, so with several contact points the first one
  // places them.
  if (!collision || collision->activeSelf()) return;
  collision->transform().SetPosition(at);
  collision->SetActive(true);
}

void CollisionWeapon::PlayOne(const eng::AudioClip* const (&clips)[3]) {
  if (!source) return;
  // The draw gives 0 to 2, and an unset clip leaves its share of hits silent.
  if (const eng::AudioClip* clip = clips[engine().random.Range(0, 3)]) source->PlayOneShot(clip);
}
