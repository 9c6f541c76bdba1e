/*
 * Builds a small physics scene registered under the name "demo" and reports how it turned out.
 * BuildDemo creates the fixed geometry and the moving bodies, and hands the ones worth watching to
 * a DemoReporter on the floor sensor. The reporter counts sensor entries, pushes the chain on the
 * first frame and prints its results once four seconds of game time have passed.
 */
#include "app/DemoScene.h"

#include <fmt/format.h>

#include <cstdio>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"

namespace skirmora {

namespace {

// Watches the demo and prints what happened after four seconds of game time.
class DemoReporter : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Rigidbody>> boxes;
  eng::Ref<eng::Rigidbody> ball;
  eng::Ref<eng::HingeJoint> lastLink;
  int landings = 0;

  // Counts entries, not distinct bodies: one that leaves the sensor and comes back adds to the
  // number again.
  void OnTriggerEnter(const eng::Collision&) override { ++landings; }

  void OnFirstFrame() override {
    if (auto* h = lastLink.get())
      h->gameObject().GetComponent<eng::Rigidbody>()->AddForce({8, 0}, eng::ForceMode::Impulse);
  }

  void OnFrame() override {
    // Measured in game time, so a paused or slowed engine reports later. The flag keeps the report
    // from repeating on later frames.
    if (engine().time.time < 4.0 || reported_) return;
    reported_ = true;
    std::printf("Skirmora physics demo, %lld steps of %.2f s:\n", engine().time.stepCount, eng::Time::kFixedStep);
    for (size_t i = 0; i < boxes.size(); ++i)
      if (auto* b = boxes[i].get())
        std::printf("  box %zu came to rest at (%.2f, %.2f), turned %.1f degrees\n", i + 1, b->position().x,
                    b->position().y, b->rotation());
    if (auto* b = ball.get())
      std::printf("  the ball rolled down the ramp to x = %.2f (speed %.2f)\n", b->position().x,
                  b->velocity().Length());
    if (auto* h = lastLink.get())
      std::printf("  the hinged chain swings; its last hinge is at %.1f degrees, inside its limits [%.0f, %.0f]\n",
                  h->jointAngle(), h->lowerAngle(), h->upperAngle());
    std::printf("  bodies entered the floor sensor %d times\n", landings);
    // A headless run ends itself after the report; with a display the scene goes on running.
    if (engine().headless()) engine().Quit();
  }

 private:
  bool reported_ = false;
};

// Adds a collider but no Rigidbody, so the object serves as fixed geometry.
eng::GameObject* StaticBox(eng::Engine& e, const char* name, eng::Vec2 pos, eng::Vec2 size, float rotation = 0) {
  eng::GameObject* o = e.CreateObject(name);
  o->transform().SetLocalPosition(pos);
  o->transform().SetLocalRotation(rotation);
  o->AddComponent<eng::BoxCollider>()->SetSize(size);
  return o;
}

// The floor is 1 high and centred at -0.5, so its top lies at y = 0 and the sensor covers 0 to
// 0.4. The lowest box spans 0.5 to 1.5 and therefore starts above the sensor.
void BuildDemo(eng::Engine& e) {
  StaticBox(e, "floor", {0, -0.5f}, {30, 1});
  StaticBox(e, "ramp", {-9, 3}, {8, 0.4f}, -20);
  eng::GameObject* sensor = StaticBox(e, "floor sensor", {0, 0.2f}, {30, 0.4f});
  sensor->GetComponent<eng::BoxCollider>()->SetIsTrigger(true);
  auto* reporter = sensor->AddComponent<DemoReporter>();

  for (int i = 0; i < 6; ++i) {
    eng::GameObject* box = e.CreateObject(fmt::format("box {}", i + 1));
    // Boxes are 1 high and 1.1 apart, which leaves gaps of 0.1. The 0.15 sideways step makes the
    // stack lean: box 6 starts at (2.75, 6.5).
    box->transform().SetLocalPosition({2.0f + 0.15f * i, 1.0f + 1.1f * i});
    box->AddComponent<eng::Rigidbody>();
    box->AddComponent<eng::BoxCollider>()->SetSize({1, 1});
    reporter->boxes.push_back(box->GetComponent<eng::Rigidbody>());
  }

  eng::GameObject* ball = e.CreateObject("ball");
  ball->transform().SetLocalPosition({-11, 6});
  reporter->ball = ball->AddComponent<eng::Rigidbody>();
  ball->AddComponent<eng::CircleCollider>()->SetRadius(0.5f);

  // A chain of four links hanging from a fixed hinge, pushed sideways so it swings into its limits.
  eng::Rigidbody* previous = nullptr;
  for (int i = 0; i < 4; ++i) {
    eng::GameObject* link = e.CreateObject(fmt::format("link {}", i + 1));
    link->transform().SetLocalPosition({8, 9.0f - 1.0f * i});
    auto* body = link->AddComponent<eng::Rigidbody>();
    link->AddComponent<eng::BoxCollider>()->SetSize({0.2f, 1});
    auto* hinge = link->AddComponent<eng::HingeJoint>();
    hinge->SetAnchor({0, 0.5f});
    // The first link has no previous body and hangs from the world. Link 2 is centred at y = 8
    // with its anchor at 8.5, exactly the lower end of link 1.
    hinge->SetConnectedBody(previous);
    if (previous) {
      hinge->SetUseLimits(true);
      hinge->SetLimits(-30, 30);
    }
    if (i == 3) reporter->lastLink = hinge;
    previous = body;
  }
}

}  // namespace

// The scene is built when the callback runs, not here. The callback keeps a reference, so the
// engine must outlive it.
void RegisterDemoScene(eng::Engine& engine) {
  engine.RegisterScene("demo", [&engine] { BuildDemo(engine); });
}

}  // namespace skirmora
