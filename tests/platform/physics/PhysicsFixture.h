/*
 * Gives the physics tests an engine with a physics world, short builders for common objects and a
 * component that records events. A test places objects with the builders, calls Run to advance the
 * simulation, then reads bodies through Rb or events through an EventLog. The engine creates the
 * objects and the tests hold plain pointers to them.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

// Writes down every contact and trigger hook it receives.
struct EventLog : Component {
  struct Entry {
    std::string kind;  // "enter", "exit", "trigger enter", "trigger exit"
    Collision collision;
    long long step;
  };
  std::vector<Entry> entries;
  std::function<void(const std::string&, const Collision&)> onEvent;

  void Add(const char* kind, const Collision& c) {
    // The entry is stored before the callback runs, so the event is counted even when the callback
    // destroys this object.
    entries.push_back({kind, c, engine().time.stepCount});
    if (onEvent) onEvent(kind, c);
  }
  void OnContactEnter(const Collision& c) override { Add("enter", c); }
  void OnContactExit(const Collision& c) override { Add("exit", c); }
  void OnTriggerEnter(const Collision& c) override { Add("trigger enter", c); }
  void OnTriggerExit(const Collision& c) override { Add("trigger exit", c); }
  int Count(const std::string& kind) const {
    int n = 0;
    // The comparison adds 0 or 1 and matches whole names, so "enter" does not count "trigger
    // enter".
    for (const Entry& e : entries) n += e.kind == kind;
    return n;
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine;
  // Members are initialised in the order they are declared, so `engine` has to stay above `world`.
  PhysicsWorld* world = InstallPhysics(engine);

  GameObject* Body(const std::string& name, Vec2 position, Vec2 size = {1, 1}, GameObject* parent = nullptr) {
    GameObject* o = engine.CreateObject(name, parent);
    // This is a world position even under a parent: a child made at (12, 10) below a parent at
    // (10, 10) stands at (12, 10).
    o->transform().SetPosition(position);
    o->AddComponent<Rigidbody>();
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
  }
  GameObject* Ball(const std::string& name, Vec2 position, float radius = 0.5f) {
    GameObject* o = engine.CreateObject(name);
    o->transform().SetPosition(position);
    o->AddComponent<Rigidbody>();
    o->AddComponent<CircleCollider>()->SetRadius(radius);
    return o;
  }
  // A static box: a collider without a Rigidbody.
  GameObject* Block(const std::string& name, Vec2 position, Vec2 size, bool trigger = false) {
    GameObject* o = engine.CreateObject(name);
    o->transform().SetPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
  }
  // The object must have a Rigidbody; one made by Block has none to dereference.
  static Rigidbody& Rb(GameObject* o) { return *o->GetComponent<Rigidbody>(); }
  void Run(int steps) { engine.RunFrames(steps); }
};

}  // namespace eng
