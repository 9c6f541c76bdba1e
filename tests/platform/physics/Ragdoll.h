/*
 * Builds a jointed figure for the physics tests from a table of parts. BuildRagdoll creates a body
 * and a collider for each row, hangs it on an earlier part with a limited hinge, and hands back
 * plain pointers to the pieces tests push or measure. Parts marked as balancing also get a Balance
 * component, which steers their rotation towards zero at every step.
 */
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

// Turns a part back towards upright each step, the way the fighters balance their torso and head.
struct Balance : Component {
  float revSpeed = 0;
  void OnStep() override {
    Rigidbody& rb = *gameObject().GetComponent<Rigidbody>();
    // The turn uses the speed worked out in the previous step, so the first step merely holds the
    // rotation the part already has.
    rb.MoveRotation(rb.rotation() + revSpeed * engine().time.stepDeltaTime);
    // Leaning 10 degrees gives sin(5°) * -5000, about -436 degrees/s or -8.7 degrees in a step of
    // 0.02 s. With the half angle, the correction keeps growing up to a lean of 180 degrees.
    revSpeed = std::sin(rb.rotation() * kDeg2Rad / 2) * -5000;
  }
};

struct Ragdoll {
  GameObject* root = nullptr;
  Rigidbody* chest = nullptr;
  Rigidbody* hand = nullptr;
  std::vector<Rigidbody*> parts;
  // The first part has no hinge, so hinges[i] belongs to parts[i + 1].
  std::vector<HingeJoint*> hinges;
};

// A fighter 2.5 units tall standing with its feet at `feet`: 12 parts and 11 limited hinges.
inline Ragdoll BuildRagdoll(Engine& engine, Vec2 feet, int layer) {
  struct Part {
    const char* name;
    Vec2 center, size;
    float mass;
    // The parent must stand in an earlier row, because its body is looked up in `parts` while that
    // list is still being filled.
    int parent;  // index into this table, -1 for none
    // Given from the feet, like `center`, and turned into a local anchor below.
    Vec2 pivot;
    float lo, hi;
    bool balances;
  };
  static const Part table[] = {
      {"Pelvis", {0, 1.15f}, {0.45f, 0.35f}, 3, -1, {}, 0, 0, true},
      {"Corps", {0, 1.65f}, {0.5f, 0.65f}, 4, 0, {0, 1.32f}, -20, 20, true},
      {"Tete", {0, 2.25f}, {0.5f, 0.5f}, 1.5f, 1, {0, 1.98f}, -30, 30, true},
      {"ArmL", {-0.33f, 1.7f}, {0.15f, 0.5f}, 1, 1, {-0.33f, 1.92f}, -150, 150, false},
      {"ArmR", {0.33f, 1.7f}, {0.15f, 0.5f}, 1, 1, {0.33f, 1.92f}, -150, 150, false},
      {"ForearmL", {-0.33f, 1.25f}, {0.13f, 0.45f}, 0.8f, 3, {-0.33f, 1.46f}, 0, 150, false},
      {"ForearmR", {0.33f, 1.25f}, {0.13f, 0.45f}, 0.8f, 4, {0.33f, 1.46f}, 0, -150, false},
      {"Main", {0.33f, 0.95f}, {0.15f, 0.15f}, 0.5f, 6, {0.33f, 1.02f}, -60, 60, false},
      {"LegL", {-0.12f, 0.55f}, {0.16f, 0.9f}, 2, 0, {-0.12f, 1.0f}, -60, 60, true},
      {"LegR", {0.12f, 0.55f}, {0.16f, 0.9f}, 2, 0, {0.12f, 1.0f}, -60, 60, true},
      {"PiedL", {-0.17f, 0.05f}, {0.3f, 0.1f}, 0.6f, 8, {-0.12f, 0.1f}, -40, 40, false},
      {"PiedR", {0.17f, 0.05f}, {0.3f, 0.1f}, 0.6f, 9, {0.12f, 0.1f}, -40, 40, false},
  };
  Ragdoll r;
  Engine::BuildBatch batch(engine);  // every field set before any part wakes up, as templates do
  r.root = engine.CreateObject("Perso");
  r.root->transform().SetPosition(feet);
  for (const Part& p : table) {
    GameObject* o = engine.CreateObject(p.name, r.root);
    o->SetLayer(layer);
    o->transform().SetLocalPosition(p.center);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetMass(p.mass);
    if (std::string(p.name) == "Tete")
      o->AddComponent<CircleCollider>()->SetRadius(p.size.x / 2);
    else
      o->AddComponent<BoxCollider>()->SetSize(p.size);
    if (p.balances) o->AddComponent<Balance>();
    if (p.parent >= 0) {
      auto* hinge = o->AddComponent<HingeJoint>();
      // For "Corps" this is (0, 1.32) - (0, 1.65) = (0, -0.33). Plain subtraction is enough
      // because the parts start unrotated.
      hinge->SetAnchor(p.pivot - p.center);
      hinge->SetConnectedBody(r.parts[p.parent]);
      hinge->SetLimits(p.lo, p.hi);
      hinge->SetUseLimits(true);
      r.hinges.push_back(hinge);
    }
    r.parts.push_back(rb);
  }
  // These are row numbers of the table, "Corps" and "Main"; inserting or moving rows changes what
  // they point to.
  r.chest = r.parts[1];
  r.hand = r.parts[7];
  return r;
}

}  // namespace eng
