#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace eng {
class AudioClip;
class AudioSource;
class GameObject;
class Rigidbody;
}  // namespace eng
class barre;
class GameManager;

// Turns the contacts of a damaging body (blade, head, projectile, blast) into damage on the
// opponent's health bar and a knock-back push, each with its own lock-out so one swing scores once.
class CollisionWeapon : public eng::Component {
 public:
  // Template values.
  bool AttackOnlyEnnemy = false;
  bool BlueObject = false, RedObject = false;  // which side it hurts from
  eng::Ref<eng::GameObject> collision;         // hit sparks, re-activated at the contact point
  float chocpowerWeapon = 0, chocpowerTete = 0, chocpowerMember = 0, chocpowerSmallMember = 0;
  float DAMAGE = 0;        // per scoring contact; a full bar is 1
  bool OnTrigger = false;  // a trigger blast (sweep, field): entering a part scores as a contact at its centre
  eng::Ref<eng::AudioSource> source;
  std::string CoupArme, CoupArme2, CoupArme3;               // weapon on weapon
  std::string CoupDadevedi1, CoupDadevedi2, CoupDadevedi3;  // weapon on body

  // Wiring; found from the side flags at creation when the template leaves them out.
  eng::Ref<eng::GameObject> PlayerBout;        // own control object: its arm is stunned on clashes
  eng::Ref<eng::Rigidbody> CorpsDeAutreStick;  // opponent's torso
  eng::Ref<barre> AutreJoueur;                 // opponent's health bar, the one that is hurt
  eng::Ref<GameManager> gManag;

  // State.
  eng::Ref<eng::Rigidbody> Membre;           // own body
  eng::Ref<eng::Rigidbody> rbAutreCollider;  // last body pushed
  float TimeReCollision = 30;                // knock-back lock-out, steps
  int TimeCollision = 0;                     // damage lock-out, steps
  float heso = 0.5f;                         // mode factor of the last damage

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnFirstFrame() override;
  void OnStep() override;
  void OnContactEnter(const eng::Collision& hit) override;
  void OnTriggerEnter(const eng::Collision& hit) override;

 private:
  bool Reacts(int otherLayer) const;
  void FindOpponent();
  void Damage(const eng::Collision& hit);
  void KnockBack(const eng::Collision& hit);
  void ShowSparks(eng::Vec2 at);
  void PlayOne(const eng::AudioClip* const (&clips)[3]);

  // Resolved once, so a hit looks nothing up by name.
  const eng::AudioClip* clashClips_[3] = {};
  const eng::AudioClip* bodyClips_[3] = {};
};
