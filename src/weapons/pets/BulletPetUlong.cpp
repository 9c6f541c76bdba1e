/*
 * Drops a reusable bomb whose hit starts a stun, explodes and takes health. The bomb is then
 * hidden instead of deactivated, because OnStep has to go on counting the stun down. Stun is the
 * single place that switches the freeze on and off.
 */
#include "weapons/pets/BulletPetUlong.h"

#include "duel/fighter/barre.h"
#include "platform/core/Collision.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"

void BulletPetUlong::OnStep() {
  if (stunSteps_ > 0 && --stunSteps_ == 0) Stun(false);
}

void BulletPetUlong::OnTriggerEnter(const eng::Collision& hit) {
  if (!IsEnemy(hit)) return;
  // ParentEnemy is replaced only while no stun runs, so the fighter that was frozen is the one
  // released.
  if (!stun) {
    ParentEnemy = hit.other->parent();
    Stun(true);
  }
  if (explosion) {
    explosion->SetActive(false);
    explosion->transform().SetPosition(transform().Position());
    explosion->SetActive(true);
  }
  // Land is not used here: it would deactivate the bomb and stop the countdown.
  if (hpBar && damage > 0) hpBar->Hp -= damage;
  SetShown(false);
}

void BulletPetUlong::Drop(eng::Vec2 at, float impulse) {
  gameObject().SetActive(true);
  SetShown(true);
  if (auto* body = gameObject().GetComponent<eng::Rigidbody>()) {
    body->SetPosition(at);
    body->SetVelocity({});
    body->AddForce({0, -impulse}, eng::ForceMode::Impulse);
  }
}

// The bomb stays active, hidden and held still, so it can still lift its stun.
void BulletPetUlong::SetShown(bool shown) {
  if (auto* look = gameObject().GetComponentInChildren<eng::SpriteRenderer>(true)) look->SetEnabled(shown);
  if (auto* shape = gameObject().GetComponent<eng::Collider>()) shape->SetEnabled(shown);
  if (auto* body = gameObject().GetComponent<eng::Rigidbody>()) {
    body->SetVelocity({});
    body->SetConstraints(shown ? eng::RigidbodyConstraints::None : eng::RigidbodyConstraints::FreezeAll);
  }
}

// A bomb destroyed during its stun would otherwise leave the fighter frozen.
void BulletPetUlong::OnDestroyed() {
  Stun(false);
}

void BulletPetUlong::Stun(bool on) {
  // Repeated calls change nothing, so destroying an idle bomb touches no bodies.
  if (on == stun) return;
  stun = on;
  stunSteps_ = on ? kStunSteps : 0;
  if (!ParentEnemy) return;
  ParentEnemy->GetComponentsInChildren(bodies_);
  for (eng::Rigidbody* body : bodies_) {
    auto c = body->constraints();
    // A body locked in place (a ghost, a teleporting part) is left as it is.
    if (eng::Has(c, eng::RigidbodyConstraints::FreezePosition)) continue;
    body->SetConstraints(on ? eng::RigidbodyConstraints::FreezeRotation : eng::RigidbodyConstraints::None);
  }
}
