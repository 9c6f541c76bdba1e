#include "survival/AISurvival.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "survival/MapSurvivalManager.h"

namespace {
constexpr float kFallDepth = 30;   // below its spawn point an enemy has fallen off the layout
constexpr int kStuckSteps = 1000;  // 20 s
constexpr float kReach = 3;        // close enough to fight
}  // namespace

void AISurvival::Load(eng::FieldReader& f) {
  int l = static_cast<int>(level);
  f.Read("level", l);
  if (l < 0 || l > static_cast<int>(LevelEnemySurvival::HP_Boss2)) f.Fail("level", "a level from 0 to 9");
  level = static_cast<LevelEnemySurvival>(l);
  f.Read("speed", speed);
  f.Read("push", push);
  if (push < 0 || push > 1) f.Fail("push", "a share from 0 to 1");
  f.Read("hopSteps", hopSteps);
  f.Read("hopImpulse", hopImpulse);
  f.ReadNumber("sight", sight, 0.1f, 1000);
  f.ReadComponent("body", body);
  if (!body) f.Fail("body", "the path of the torso with its Rigidbody");
}

void AISurvival::OnCreated() {
  ResetHP();
  eng::Vec2 torso = body->position();
  for (auto* rb : gameObject().GetComponentsInChildren<eng::Rigidbody>(true))
    parts_.push_back({rb, rb->position() - torso});
  hopIn_ = hopSteps;
}

void AISurvival::ResetHP() {
  HP_Enemy_Survival = static_cast<int>(level) + 1;
}

void AISurvival::Place(eng::Vec2 at) {
  for (Part& p : parts_) {
    if (!p.body) continue;
    p.body->SetConstraints(eng::RigidbodyConstraints::None);
    p.body->SetPosition(at + p.offset);
    p.body->SetRotation(0);
    p.body->SetVelocity({});
    p.body->SetAngularVelocity(0);
  }
  // Standing, the torso keeps upright; the head and legs swing on their hinges.
  body->SetConstraints(eng::RigidbodyConstraints::FreezeRotation);
  up = true;
  AiPause = false;
  hopIn_ = hopSteps;
  fallY_ = at.y - kFallDepth;
  stuckSteps_ = 0;
  closest_ = std::numeric_limits<float>::max();
}

void AISurvival::Fall() {
  up = false;
  body->SetConstraints(eng::RigidbodyConstraints::None);
}

void AISurvival::SetPause(bool pause) {
  if (pause == AiPause) return;
  AiPause = pause;
  // Frozen where they stand, as the player is: held in place too, or a wave left standing on a
  // ledge would drop off it while the revival offer is open.
  for (Part& p : parts_) {
    if (!p.body) continue;
    p.body->SetVelocity({});
    p.body->SetAngularVelocity(0);
    p.body->SetConstraints(pause ? eng::RigidbodyConstraints::FreezeAll : eng::RigidbodyConstraints::None);
  }
  if (!pause && up) body->SetConstraints(eng::RigidbodyConstraints::FreezeRotation);
}

eng::Rigidbody* AISurvival::Chased() const {
  eng::Engine& e = engine();
  auto* self = const_cast<AISurvival*>(this);
  // Looked up once: alone, player 2's torso is inactive, and a search by name every step for it
  // would cost more than the rest of the chase.
  if (!self->lookedUp_) {
    self->lookedUp_ = true;
    for (auto [ref, name] : {std::pair{&self->corps_, "Corps"}, std::pair{&self->corpsD_, "Corps d"}})
      if (eng::GameObject* o = e.FindIncludingInactive(name)) *ref = o->GetComponent<eng::Rigidbody>();
  }
  auto find = [](const eng::Ref<eng::Rigidbody>& ref) -> eng::Rigidbody* {
    return ref && ref->gameObject().activeInHierarchy() ? ref.get() : nullptr;
  };
  eng::Rigidbody* a = find(corps_);
  eng::Rigidbody* b = find(corpsD_);
  if (!a || !b) return a ? a : b;
  eng::Vec2 here = body->position();
  return (a->position() - here).Length() <= (b->position() - here).Length() ? a : b;
}

void AISurvival::OnStep() {
  if (!body) return;
  if (body->position().y < fallY_) {
    // Fell off the layout: out of the wave, without a score.
    gameObject().SetActive(false);
    if (auto* manager = MapSurvivalManager::Instance()) manager->RemoveAIListCurrentRound(gameObject());
    return;
  }
  if (!up || AiPause) return;
  eng::Rigidbody* target = Chased();
  if (!target || (target->position() - body->position()).Length() > sight) return;
  eng::Vec2 v = body->velocity();
  float dx = target->position().x - body->position().x;
  // An enemy that gets no nearer for a long while is wedged somewhere; it comes back in.
  float distance = std::abs(dx);
  if (distance < closest_ - 0.5f || distance < kReach) {
    closest_ = distance;
    stuckSteps_ = 0;
  } else if (++stuckSteps_ > kStuckSteps) {
    stuckSteps_ = 0;
    closest_ = std::numeric_limits<float>::max();
    if (auto* manager = MapSurvivalManager::Instance()) manager->PlaceAtSpawn(*this);
    return;
  }
  float want = std::clamp(dx, -1.0f, 1.0f) * speed;
  // The whole body eases into its running speed, so the legs' grip on the ground cannot hold it back.
  for (Part& p : parts_) {
    if (!p.body) continue;
    eng::Vec2 pv = p.body->velocity();
    p.body->SetVelocity({pv.x + (want - pv.x) * push, pv.y});
  }
  if (--hopIn_ <= 0) {
    hopIn_ = hopSteps;
    if (std::abs(v.y) < 0.5f) body->SetVelocity({v.x, hopImpulse});
  }
}
