#include "weapons/special/Portal.h"

#include <algorithm>
#include <limits>

#include "duel/fighter/Pied.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/DestroyInTime.h"

void Portal::Load(eng::FieldReader& fields) {
  fields.ReadComponent("AutrePortal", AutrePortal);
  fields.Read("timeToDesactive", timeToDesactive);
  fields.Read("PowerAbility1", PowerAbility1);
  if (!AutrePortal) fields.Fail("AutrePortal", "expected the paired portal");
}

Portal::Portal() {
  colliders_.reserve(64);
  bodies_.reserve(64);
  disabled_.reserve(64);
}

void Portal::OnCreated() {
  endMessage_ = engine().FindIncludingInactive("EndMessage");
  if (auto* circle = gameObject().GetComponent<eng::CircleCollider>()) radius_ = circle->radius();
}

void Portal::OnActivated() {
  TimeRecup = 0;
  time = 0;
}

void Portal::OnDeactivated() {
  TimeRecup = 0;
  // Re-placed or put away mid-carry: the fighter must not stay intangible.
  if (TimeUndoRotation > 0) EndCarry();
  TimeUndoRotation = 0;
}

void Portal::OnStep() {
  if (engine().activeSceneName() == "Menu1") return;
  if (TimeRecup > 0) TimeRecup -= 1;
  time += 1;
  if (time >= timeToDesactive && TimeUndoRotation == 0) {
    time = 0;
    gameObject().SetActive(false);
    return;
  }
  if (TimeUndoRotation > 0) {
    if (TimeUndoRotation == 2) EndCarry();
    TimeUndoRotation -= 1;
  }
}

bool Portal::Moves(const eng::GameObject& o) const {
  // The fighter's own power objects (the portals among them) keep their places.
  for (const eng::GameObject* p = &o; p; p = p->parent())
    if (p->GetComponent<Portal>() || p->GetComponent<DestroyInTime>()) return false;
  return true;
}

void Portal::OnTriggerEnter(const eng::Collision& hit) {
  if (!hit.other) return;
  // A portal stops at the arena's ground and walls, so nobody is carried into them.
  if (hit.other->CompareTag("sol") || hit.other->CompareTag("mur") || hit.other->CompareTag("rebond")) {
    if (auto* body = gameObject().GetComponent<eng::Rigidbody>()) body->SetVelocity({});
    return;
  }
  if (TimeRecup != 0 || TimeUndoRotation != 0) return;
  Portal* exit = AutrePortal.get();
  if (!exit || !exit->gameObject().activeInHierarchy() || exit->carrying()) return;
  int layer = hit.other->layer();
  if (layer != 8 && layer != 11) return;  // anything else passes through
  eng::GameObject* fighter = hit.other->parent();
  if (!fighter || !Moves(*hit.other)) return;
  DistanceToTeleport = exit->transform().Position() - transform().Position();
  fighter->GetComponentsInChildren(bodies_);
  // Only the parts that travel are weighed and moved; the exit search asks about each many times.
  std::erase_if(bodies_, [this](const eng::Rigidbody* body) { return !Moves(body->gameObject()); });
  eng::Vec2 shift = DistanceToTeleport;
  if (!FindExit(shift)) {
    // No room at the exit: the fighter passes, and its other parts are not weighed again.
    TimeRecup = kEntryLock;
    return;
  }
  TimeRecup = exit->TimeRecup = kEntryLock;
  Carry(*fighter, shift);
}

bool Portal::FindExit(eng::Vec2& shift) {
  // Every part moves by the same offset, so the fighter arrives whole, with its velocity. It comes
  // out no lower than the exit portal's rim, so a portal at the ground never sinks it into the ground.
  float lowest = std::numeric_limits<float>::max();
  for (const eng::Rigidbody* body : bodies_) lowest = std::min(lowest, body->position().y);
  exit_ = AutrePortal->transform().Position();
  float rim = exit_.y - radius_;
  if (lowest + shift.y < rim) shift.y = rim - lowest;
  // A fighter and its flight through the carry fit within this reach of the exit.
  room_.Survey(engine(), exit_, 12);
  if (!room_.Open(exit_)) return false;  // a portal inside a wall or out of the round leads nowhere
  // A fighter is taller than a portal: one under the roof or beside a wall would have parts inside
  // it, and the solver pushes those out on the far side, where nobody can reach them. The nearest
  // spot below, above or towards the middle that the exit opens onto is taken instead.
  constexpr float kNudge = 0.5f;
  constexpr int kNudges = 12;
  float inward = exit_.x > 0 ? -1.0f : 1.0f;
  if (Clear(shift)) return true;
  for (int k = 1; k <= kNudges; ++k)
    for (eng::Vec2 dir : {eng::Vec2{0, -1}, eng::Vec2{0, 1}, eng::Vec2{inward, 0}})
      if (eng::Vec2 at = shift + dir * (k * kNudge); Clear(at)) {
        shift = at;
        return true;
      }
  return false;
}

bool Portal::Clear(eng::Vec2 shift) const {
  // Each part is reached from the exit's centre through open space, and it flies on through open
  // space while it cannot touch anything.
  eng::Vec2 gravity = eng::PhysicsWorld::Get() ? eng::PhysicsWorld::Get()->gravity() : eng::Vec2{};
  float t = (kCarrySteps - 1) * eng::Time::kFixedStep;
  for (const eng::Rigidbody* body : bodies_) {
    eng::Vec2 at = body->position() + shift;
    eng::Vec2 flown = at + body->velocity() * t + gravity * (body->gravityScale() * 0.5f * t * t);
    if (!room_.OpenPath(exit_, at) || !room_.OpenPath(at, flown)) return false;
  }
  return true;
}

void Portal::Carry(eng::GameObject& fighter, eng::Vec2 shift) {
  ParentStick = &fighter;
  fighter.GetComponentsInChildren(colliders_);
  for (eng::Collider* c : colliders_)
    if (c->enabled() && Moves(c->gameObject())) {
      c->SetEnabled(false);
      disabled_.emplace_back(c);
    }
  for (eng::Rigidbody* body : bodies_) {
    if (auto* foot = body->gameObject().GetComponent<Pied>()) foot->haut = false;
    body->SetConstraints(eng::RigidbodyConstraints::FreezeRotation);
    body->SetPosition(body->position() + shift);
  }
  if (!PowerAbility1.empty())
    if (auto* source = gameObject().GetComponentInParent<eng::AudioSource>())
      if (const eng::AudioClip* clip = eng::AudioClip::Get(PowerAbility1)) source->PlayOneShot(clip);
  TimeUndoRotation = kCarrySteps;
}

void Portal::EndCarry() {
  for (auto& c : disabled_)
    if (c) c->SetEnabled(true);
  disabled_.clear();
  eng::GameObject* fighter = ParentStick.get();
  ParentStick = nullptr;
  if (!fighter) return;
  bool roundOver = false;
  if (eng::GameObject* end = endMessage_.get())
    if (auto* sprite = end->GetComponent<eng::SpriteRenderer>())
      roundOver = end->activeInHierarchy() && sprite->enabled();
  fighter->GetComponentsInChildren(bodies_);
  for (eng::Rigidbody* body : bodies_) {
    if (!Moves(body->gameObject())) continue;
    if (auto* foot = body->gameObject().GetComponent<Pied>()) foot->haut = false;
    body->SetConstraints(roundOver ? eng::RigidbodyConstraints::FreezeAll : eng::RigidbodyConstraints::None);
  }
}
