// Cost of one physics step of a duel scene through our layer against the same scene in raw Box2D,
// and the heap allocations per step once the scene runs steadily.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

// Every heap allocation of the process, ours and Box2D's, is counted. GCC cannot tell that these
// replace the global operators and warns about free() on their memory.

namespace {

using namespace eng;

constexpr float kDt = 0.02f;
constexpr float kDensity = 120;  // about 70 kg per fighter

struct Part {
  Vec2 center, size;
  int parent;
  Vec2 pivot;
  float lo, hi;  // degrees
  bool motor;
};

// Head, chest, pelvis, two arms of upper arm and forearm, a hand, two legs of thigh and foot.
const Part kFighter[] = {
    {{0, 1.15f}, {0.45f, 0.35f}, -1, {}, 0, 0, false},
    {{0, 1.65f}, {0.5f, 0.65f}, 0, {0, 1.32f}, -20, 20, false},
    {{0, 2.25f}, {0.45f, 0.45f}, 1, {0, 1.98f}, -30, 30, false},
    {{-0.33f, 1.7f}, {0.15f, 0.5f}, 1, {-0.33f, 1.92f}, -150, 150, true},
    {{0.33f, 1.7f}, {0.15f, 0.5f}, 1, {0.33f, 1.92f}, -150, 150, true},
    {{-0.33f, 1.25f}, {0.13f, 0.45f}, 3, {-0.33f, 1.46f}, 0, 150, false},
    {{0.33f, 1.25f}, {0.13f, 0.45f}, 4, {0.33f, 1.46f}, -150, 0, false},
    {{0.33f, 0.95f}, {0.15f, 0.15f}, 6, {0.33f, 1.02f}, -60, 60, false},
    {{-0.12f, 0.55f}, {0.16f, 0.9f}, 0, {-0.12f, 1.0f}, -60, 60, true},
    {{0.12f, 0.55f}, {0.16f, 0.9f}, 0, {0.12f, 1.0f}, -60, 60, true},
    {{-0.17f, 0.05f}, {0.3f, 0.1f}, 8, {-0.12f, 0.1f}, -40, 40, false},
    {{0.17f, 0.05f}, {0.3f, 0.1f}, 9, {0.12f, 0.1f}, -40, 40, false},
};
constexpr int kParts = sizeof(kFighter) / sizeof(kFighter[0]);
const float kFighterX[] = {-1.5f, 1.5f};

struct Block {
  Vec2 center, size;
};
// 32 floor tiles, two walls and six platforms.
std::vector<Block> Level() {
  std::vector<Block> level;
  for (int i = 0; i < 32; ++i) level.push_back({{-31 + 2.0f * i, -0.5f}, {2, 1}});
  level.push_back({{-33, 5}, {1, 10}});
  level.push_back({{33, 5}, {1, 10}});
  for (int i = 0; i < 6; ++i) level.push_back({{-15 + 6.0f * i, 4.0f + (i % 2)}, {3, 0.3f}});
  return level;
}

// Both scenes get the same nudges at the same steps: swinging shoulders and hips, and a lunge.
float MotorSpeed(long long step) {
  return (step / 25) % 2 ? 120.0f : -120.0f;
}
bool Lunges(long long step) {
  return step % 75 == 0;
}
Vec2 Lunge(long long step, int fighter) {
  return {(fighter ? -300.0f : 300.0f) * ((step / 75) % 2 ? 1 : -1), 200};
}

struct RawScene {
  b2World world{{0, -9.81f}};
  std::vector<b2Body*> chests;
  std::vector<b2RevoluteJoint*> motors;
  std::vector<b2Body*> parts;

  RawScene() {
    // Our layer grows Box2D's pools with a crowd of bodies and keeps an anchor body; doing the same
    // keeps the broad-phase ids, and so the simulation, identical.
    b2Body* crowd[24];
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    for (b2Body*& body : crowd) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      body = world.CreateBody(&def);
      body->CreateFixture(&circle, 1);
    }
    world.Step(0, 1, 1);
    for (int i = 23; i >= 0; --i) world.DestroyBody(crowd[i]);
    b2BodyDef anchor;
    world.CreateBody(&anchor);
    for (const Block& b : Level()) {
      b2BodyDef def;
      def.position = {b.center.x, b.center.y};
      b2Body* body = world.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(b.size.x / 2, b.size.y / 2, b2Vec2_zero, 0);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.friction = 0.4f;
      fd.density = 1;
      body->CreateFixture(&fd);
    }
    for (int f = 0; f < 2; ++f) {
      std::vector<b2Body*> own;
      for (const Part& p : kFighter) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {kFighterX[f] + p.center.x, p.center.y};
        def.angularDamping = 0.05f;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(p.size.x / 2, p.size.y / 2, b2Vec2_zero, 0);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.friction = 0.4f;
        fd.density = kDensity;
        fd.filter.groupIndex = static_cast<int16>(-1 - f);  // a fighter does not collide with itself
        body->CreateFixture(&fd);
        if (p.parent >= 0) {
          b2RevoluteJointDef jd;
          jd.Initialize(own[p.parent], body, {kFighterX[f] + p.pivot.x, p.pivot.y});
          jd.maxMotorTorque = 10000;
          auto* j = static_cast<b2RevoluteJoint*>(world.CreateJoint(&jd));
          float lo = std::min(p.lo, p.hi) * kDeg2Rad, hi = std::max(p.lo, p.hi) * kDeg2Rad;
          j->SetLimits(lo, hi);
          j->EnableLimit(true);
          if (p.motor) {
            j->SetMaxMotorTorque(200);
            j->EnableMotor(true);
            motors.push_back(j);
          }
        }
        own.push_back(body);
        parts.push_back(body);
      }
      chests.push_back(own[1]);
    }
  }

  void Step(long long step) {
    for (b2RevoluteJoint* j : motors) j->SetMotorSpeed(MotorSpeed(step) * kDeg2Rad);
    if (Lunges(step))
      for (int f = 0; f < 2; ++f) chests[f]->ApplyLinearImpulseToCenter({Lunge(step, f).x, Lunge(step, f).y}, true);
    world.Step(kDt, 8, 3);
  }
};

struct LayerScene {
  Engine engine;
  PhysicsWorld* world = InstallPhysics(engine);
  std::vector<Rigidbody*> chests;
  std::vector<HingeJoint*> motors;
  std::vector<Rigidbody*> parts;

  LayerScene() {
    world->SetLayerCollision(8, 8, false);
    world->SetLayerCollision(11, 11, false);
    Engine::BuildBatch batch(engine);
    GameObject* arena = engine.CreateObject("arena");
    for (const Block& b : Level()) {
      GameObject* o = engine.CreateObject("block", arena);
      o->transform().SetPosition(b.center);
      o->AddComponent<BoxCollider>()->SetSize(b.size);
    }
    for (int f = 0; f < 2; ++f) {
      GameObject* root = engine.CreateObject(f ? "Perso 2" : "Perso");
      root->transform().SetPosition({kFighterX[f], 0});
      std::vector<Rigidbody*> own;
      for (const Part& p : kFighter) {
        GameObject* o = engine.CreateObject("part", root);
        o->SetLayer(f ? 11 : 8);
        o->transform().SetLocalPosition(p.center);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetUseAutoMass(true);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize(p.size);
        box->SetDensity(kDensity);
        if (p.parent >= 0) {
          auto* h = o->AddComponent<HingeJoint>();
          h->SetConnectedBody(own[p.parent]);
          h->SetAnchor(p.pivot - p.center);
          h->SetLimits(p.lo, p.hi);
          h->SetUseLimits(true);
          if (p.motor) {
            h->SetMaxMotorTorque(200);
            h->SetUseMotor(true);
            motors.push_back(h);
          }
        }
        own.push_back(rb);
        parts.push_back(rb);
      }
      chests.push_back(own[1]);
    }
  }

  void Drive(long long step) {
    for (HingeJoint* h : motors) h->SetMotorSpeed(MotorSpeed(step));
    if (Lunges(step))
      for (int f = 0; f < 2; ++f) chests[f]->AddForce(Lunge(step, f), ForceMode::Impulse);
  }
  void Step(long long step) {
    Drive(step);
    world->PhysicsStep(kDt);
  }
};

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Both scenes stepped in blocks of 200 steps, taking turns at going first: stepping one scene trains
// the branch predictor and caches for the other, so a fixed order favours the second.
void BM_PhysicsStep(benchmark::State& state) {
  constexpr int kBlock = 200;
  RawScene raw;
  LayerScene layer;
  long long rawStep = 0, layerStep = 0;
  for (; rawStep < 500; ++rawStep) raw.Step(rawStep);  // past the build-up, into steady contact counts
  for (; layerStep < 500; ++layerStep) layer.Step(layerStep);
  double rawTime = 0, layerTime = 0;
  long long rawAllocs = 0, layerAllocs = 0, blocks = 0;
  auto runRaw = [&] {
    long long before = bench::AllAllocations();
    auto t = std::chrono::steady_clock::now();
    for (int i = 0; i < kBlock; ++i) raw.Step(rawStep++);
    rawTime += Seconds(t);
    rawAllocs += bench::AllAllocations() - before;
  };
  auto runLayer = [&] {
    long long before = bench::AllAllocations();
    auto t = std::chrono::steady_clock::now();
    for (int i = 0; i < kBlock; ++i) layer.Step(layerStep++);
    layerTime += Seconds(t);
    layerAllocs += bench::AllAllocations() - before;
  };
  for (auto _ : state) {
    if (blocks % 2) {
      runRaw();
      runLayer();
    } else {
      runLayer();
      runRaw();
    }
    ++blocks;
  }
  bool same = true;
  for (size_t i = 0; i < raw.parts.size(); ++i) {
    b2Vec2 p = raw.parts[i]->GetPosition();
    Vec2 q = layer.parts[i]->position();
    same = same && p.x == q.x && p.y == q.y && raw.parts[i]->GetAngle() == layer.parts[i]->body()->GetAngle();
  }
  double steps = static_cast<double>(blocks) * kBlock;
  state.counters["raw_us"] = rawTime / steps * 1e6;
  state.counters["layer_us"] = layerTime / steps * 1e6;
  state.counters["overhead_pct"] = (layerTime / rawTime - 1) * 100;
  state.counters["layer_allocs_per_step"] = layerAllocs / steps;
  state.counters["raw_allocs_per_step"] = rawAllocs / steps;
  state.counters["contacts"] = raw.world.GetContactCount();
  state.counters["same_poses"] = same;  // both did exactly the same simulation
}
BENCHMARK(BM_PhysicsStep)->MinTime(3);

// The whole headless frame with only physics installed: adds the engine's object walk.
void BM_EngineFrame(benchmark::State& state) {
  LayerScene layer;
  long long step = 0;
  for (; step < 500; ++step) {
    layer.Drive(step);
    layer.engine.FrameHeadless();
  }
  long long before = bench::AllAllocations(), steps = 0;
  for (auto _ : state) {
    layer.Drive(step++);
    layer.engine.FrameHeadless();
    ++steps;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench::AllAllocations() - before) / steps;
}
BENCHMARK(BM_EngineFrame)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
