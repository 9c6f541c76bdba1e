#include "weapons/special/Portal.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "duel/fighter/Pied.h"
#include "duel/match/GameBegin.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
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

void Portal::OnCreated() {
  // A carry walks the fighter's bodies mid-fight: its lists get their room now.
  colliders_.reserve(64);
  bodies_.reserve(64);
  disabled_.reserve(64);
  solid_.reserve(256);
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

namespace {

// The arena's ground, bouncy pads and walls (the round's boundaries among them).
bool IsSolidPiece(const eng::GameObject& o) {
  return o.CompareTag("sol") || o.CompareTag("mur") || o.CompareTag("rebond");
}

}  // namespace

bool Portal::Moves(const eng::GameObject& o) const {
  // The fighter's own power objects (the portals among them) keep their places.
  for (const eng::GameObject* p = &o; p; p = p->parent())
    if (p->GetComponent<Portal>() || p->GetComponent<DestroyInTime>()) return false;
  return true;
}

void Portal::OnTriggerEnter(const eng::Collision& hit) {
  if (!hit.other) return;
  // A portal stops at the arena's ground and walls, so nobody is carried into them.
  if (IsSolidPiece(*hit.other)) {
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
  for (eng::Rigidbody* body : bodies_)
    if (Moves(body->gameObject())) lowest = std::min(lowest, body->position().y);
  exit_ = AutrePortal->transform().Position();
  float rim = exit_.y - radius_;
  if (lowest + shift.y < rim) shift.y = rim - lowest;
  area_ = RoundArea();
  // The solid pieces near the exit: a fighter and its flight through the carry fit in this box.
  constexpr float kReach = 12;
  b2AABB around;
  around.lowerBound = b2Vec2(exit_.x - kReach, exit_.y - kReach);
  around.upperBound = b2Vec2(exit_.x + kReach, exit_.y + kReach);
  solid_.clear();
  if (eng::PhysicsWorld* world = eng::PhysicsWorld::Get())
    for (const eng::Collider* c : world->colliders()) {
      if (!c->enabled() || c->isTrigger() || !c->gameObject().activeInHierarchy() || !IsSolidPiece(c->gameObject()))
        continue;
      for (const b2Fixture* f : c->fixtures())
        if (b2TestOverlap(f->GetAABB(0), around)) {
          solid_.push_back(c);
          break;
        }
    }
  // A portal inside a wall or out of the play area leads nowhere.
  if (Solid(exit_) || !Inside(exit_)) return false;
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

bool Portal::Solid(eng::Vec2 p) const {
  for (const eng::Collider* c : solid_)
    if (c->OverlapPoint(p)) return true;
  return false;
}

bool Portal::Inside(eng::Vec2 p) const {
  return !area_ || (p.x > area_->left && p.x < area_->right && p.y < area_->top);
}

bool Portal::OpenPath(eng::Vec2 from, eng::Vec2 to) const {
  constexpr float kSample = 0.25f;
  if (!Inside(to)) return false;
  int n = static_cast<int>(std::ceil((to - from).Length() / kSample));
  for (int i = 1; i <= n; ++i)
    if (Solid(from + (to - from) * (static_cast<float>(i) / n))) return false;
  return true;
}

bool Portal::Clear(eng::Vec2 shift) const {
  // Each part is reached from the exit's centre through open space, and it flies on through open
  // space while it cannot touch anything.
  eng::Vec2 gravity = eng::PhysicsWorld::Get() ? eng::PhysicsWorld::Get()->gravity() : eng::Vec2{};
  float t = (kCarrySteps - 1) * eng::Time::kFixedStep;
  for (const eng::Rigidbody* body : bodies_) {
    if (!Moves(body->gameObject())) continue;
    eng::Vec2 at = body->position() + shift;
    eng::Vec2 flown = at + body->velocity() * t + gravity * (body->gravityScale() * 0.5f * t * t);
    if (!OpenPath(exit_, at) || !OpenPath(at, flown)) return false;
  }
  return true;
}

std::optional<Portal::Area> Portal::RoundArea() const {
  // Inside the round's boundary walls and under its roof, even where an arena drops them: out there
  // no fall-out zone reaches, and a pair of portals could carry a fighter up and up. Survival's
  // course is laid out past them.
  const GameBegin* round = engine().FindObjectOfType<GameBegin>();
  if (!round || round->mapPlayed == GameBegin::kSurvivalMap) return std::nullopt;
  Area area{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  bool any = false;
  for (const auto& limit : round->LimiteDeLaMap) {
    const eng::BoxCollider* box = limit ? limit->GetComponent<eng::BoxCollider>() : nullptr;
    if (!box) continue;
    eng::Vec2 centre = limit->transform().Position() + box->offset(), half = box->size() * 0.5f;
    if (half.x > half.y)
      area.top = std::min(area.top, centre.y - half.y);
    else if (centre.x < 0)
      area.left = std::max(area.left, centre.x + half.x);
    else
      area.right = std::min(area.right, centre.x - half.x);
    any = true;
  }
  if (!any) return std::nullopt;
  return area;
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
    if (!Moves(body->gameObject())) continue;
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
