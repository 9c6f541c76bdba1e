/*
 * Pins down when the engine calls component hooks and in what order. Probes append tagged lines to
 * one shared list, and the tests compare that list after creating, switching, moving and
 * destroying objects. Inside a build batch hooks wait until the batch closes; outside one they run
 * at once, during the call that causes them. That difference decides whether a probe's tag is
 * already set when its first hooks run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"

namespace eng {
namespace {

// Shared by all probes, including those an engine destroys after a test body ends, so SetUp clears
// it before each test.
std::vector<std::string> events;

class Probe : public Component {
 public:
  // Set after AddComponent returns. Outside a batch an active probe has by then logged ":created"
  // and ":activated" with an empty tag.
  std::string tag;
  void OnCreated() override { events.push_back(tag + ":created"); }
  void OnActivated() override { events.push_back(tag + ":activated"); }
  void OnFirstFrame() override { events.push_back(tag + ":first"); }
  void OnStep() override { events.push_back(tag + ":step"); }
  void OnFrame() override { events.push_back(tag + ":frame"); }
  void OnDeactivated() override { events.push_back(tag + ":deactivated"); }
  void OnDestroyed() override { events.push_back(tag + ":destroyed"); }
};

Probe* AddProbe(GameObject* o, const std::string& tag) {
  auto* p = o->AddComponent<Probe>();
  p->tag = tag;
  return p;
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { events.clear(); }
  Engine engine;
};

// The first frame adds a:first ahead of the step; the second has just step and frame. Destroy is
// called outside a batch, so its two hooks are logged before the comparison.
TEST_F(LifecycleTest, HooksRunInDocumentedOrderAcrossAFrame) {
  {
    Engine::BuildBatch batch(engine);
    AddProbe(engine.CreateObject("a"), "a");
  }
  engine.FrameHeadless();
  engine.FrameHeadless();
  engine.Destroy(engine.Find("a"));
  EXPECT_EQ(events, (std::vector<std::string>{"a:created", "a:activated", "a:first", "a:step", "a:frame", "a:step",
                                              "a:frame", "a:deactivated", "a:destroyed"}));
}

TEST_F(LifecycleTest, BatchDefersCreationUntilFieldsAreSet) {
  std::string seen;
  struct Reader : Component {
    std::string* out;
    std::string value;
    void OnCreated() override { *out = value; }
  };
  {
    Engine::BuildBatch batch(engine);
    auto* r = engine.CreateObject("x")->AddComponent<Reader>();
    // Both fields are filled before the batch closes. OnCreated writes through out, so it must not
    // run any earlier.
    r->out = &seen;
    r->value = "filled";
  }
  EXPECT_EQ(seen, "filled");
}

TEST_F(LifecycleTest, AContentErrorFromAHookInABatchReachesTheCallerAndLeavesTheEngineWorking) {
  struct Thrower : Component {
    void OnCreated() override { throw ContentError("weapons/Sword1.json", "$", "valid JSON"); }
  };
  auto build = [&] {
    // Two nested batches, so the error has to come out through both and leave neither counted as
    // open.
    Engine::BuildBatch outer(engine);
    Engine::BuildBatch inner(engine);
    engine.CreateObject("bad")->AddComponent<Thrower>();
  };
  EXPECT_THROW(build(), ContentError);
  // The engine goes on: destroying flushes at once again.
  engine.Destroy(engine.FindIncludingInactive("bad"));
  {
    // Were a batch still counted as open after the error, the hooks for "after" would stay pending
    // and the list below would be short.
    Engine::BuildBatch batch(engine);
    AddProbe(engine.CreateObject("after"), "after");
  }
  engine.Destroy(engine.Find("after"));
  EXPECT_EQ(engine.FindIncludingInactive("after"), nullptr);
  EXPECT_EQ(events,
            (std::vector<std::string>{"after:created", "after:activated", "after:deactivated", "after:destroyed"}));
}

TEST_F(LifecycleTest, ActivationPropagatesOncePerChangeOfActiveInHierarchy) {
  GameObject* parent;
  GameObject* child;
  GameObject* grandchild;
  {
    Engine::BuildBatch batch(engine);
    parent = engine.CreateObject("p");
    child = engine.CreateObject("c", parent);
    grandchild = engine.CreateObject("g", child);
    AddProbe(parent, "p");
    AddProbe(child, "c");
    AddProbe(grandchild, "g");
  }
  // Drops the creation events, so each list below holds just what one SetActive call caused.
  events.clear();
  child->SetActive(false);
  EXPECT_EQ(events, (std::vector<std::string>{"c:deactivated", "g:deactivated"}));
  events.clear();
  parent->SetActive(false);  // child already off: only the parent changes
  EXPECT_EQ(events, (std::vector<std::string>{"p:deactivated"}));
  events.clear();
  child->SetActive(true);  // still under an inactive parent: nothing changes
  EXPECT_TRUE(events.empty());
  parent->SetActive(true);
  // Going active runs from the parent down. The child was switched on earlier, so it and the
  // grandchild follow in this one call.
  EXPECT_EQ(events, (std::vector<std::string>{"p:activated", "c:activated", "g:activated"}));
  EXPECT_EQ(engine.Find("g"), grandchild);
}

// Creation depends on the object and activation on the component too: a disabled probe is created
// when its object first goes active, but gets nothing more until it is enabled.
TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivationAndDisabledComponentsStayQuiet) {
  GameObject* o = engine.CreateObject("late");
  o->SetActive(false);
  Probe* p = AddProbe(o, "late");
  EXPECT_TRUE(events.empty());
  p->SetEnabled(false);
  o->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"late:created"}));
  engine.FrameHeadless();
  EXPECT_EQ(events.size(), 1u);
  p->SetEnabled(true);
  engine.FrameHeadless();
  EXPECT_EQ(events,
            (std::vector<std::string>{"late:created", "late:activated", "late:first", "late:step", "late:frame"}));
}

// The killer destroys another object and switches itself off inside its own OnFrame, while the
// engine is still going through the components. It runs once, as it is inactive by the second
// frame.
TEST_F(LifecycleTest, HandlersMayDestroyOrDeactivateDuringHooks) {
  struct Killer : Component {
    Ref<GameObject> victim;
    void OnFrame() override {
      Engine::Get().Destroy(victim.get());
      gameObject().SetActive(false);
    }
  };
  GameObject* victim = engine.CreateObject("victim");
  AddProbe(victim, "v");
  engine.CreateObject("killer")->AddComponent<Killer>()->victim = victim;
  events.clear();
  engine.FrameHeadless();
  engine.FrameHeadless();
  EXPECT_EQ(engine.Find("victim"), nullptr);
  EXPECT_EQ(engine.Find("killer"), nullptr);
  // Switched off is not destroyed: Find skips the object, and the wider search still has it.
  EXPECT_NE(engine.FindIncludingInactive("killer"), nullptr);
  EXPECT_EQ(events.back(), "v:destroyed");
}

// A pass visits objects in creation order, and the editor on b changes the scene in the middle of
// it. What it adds behind b, or as a new object, misses this step pass; what it adds to c, still
// ahead, takes part.
TEST_F(LifecycleTest, StepPassKeepsObjectOrderWhileHooksEditTheScene) {
  // Inherits its hooks, and has only a first-frame hook: both must still be called.
  struct Heir : Probe {};
  struct FirstOnly : Component {
    void OnFirstFrame() override { events.push_back("f:first"); }
  };
  struct Editor : Component {
    GameObject* older;
    GameObject* younger;
    bool done = false;
    void OnStep() override {
      events.push_back("edit");
      if (done) return;
      done = true;
      AddProbe(older, "a2");                           // behind the pass: waits for the next step
      AddProbe(younger, "c2");                         // ahead: runs in this one
      AddProbe(Engine::Get().CreateObject("d"), "d");  // made during the pass: next step
      younger->GetComponent<Probe>()->SetEnabled(false);
    }
  };
  GameObject* a = engine.CreateObject("a");
  GameObject* b = engine.CreateObject("b");
  GameObject* c = engine.CreateObject("c");
  AddProbe(a, "a");
  auto* editor = b->AddComponent<Editor>();
  editor->older = a;
  editor->younger = c;
  b->AddComponent<FirstOnly>();
  c->AddComponent<Heir>()->tag = "c";
  events.clear();
  engine.FrameHeadless();
  std::erase_if(events, [](const std::string& e) { return e[0] == ':'; });  // hooks run before the tags are set
  // "c" gets no first frame, as it was disabled before the pass reached it. a2 and d missed the
  // step pass, so their first-frame hook comes right before their first OnFrame instead.
  EXPECT_EQ(events,
            (std::vector<std::string>{"a:first", "a:step", "edit", "c:deactivated", "f:first", "c2:first", "c2:step",
                                      "a:frame", "a2:first", "a2:frame", "c2:frame", "d:first", "d:frame"}));
  events.clear();
  engine.FrameHeadless();
  // By the second frame the additions have settled into object order, with a2 right after a and d
  // last.
  EXPECT_EQ(events, (std::vector<std::string>{"a:step", "a2:step", "edit", "c2:step", "d:step", "a:frame", "a2:frame",
                                              "c2:frame", "d:frame"}));
}

// The moved object has no probe of its own: the change has to reach the child below it, and no
// later frame may call the child's hooks.
TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectStopsTheSubtree) {
  GameObject* off = engine.CreateObject("off");
  off->SetActive(false);
  GameObject* mover = engine.CreateObject("mover");
  GameObject* child = engine.CreateObject("child", mover);
  AddProbe(child, "child");
  events.clear();
  mover->SetParent(off);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(events, (std::vector<std::string>{"child:deactivated"}));
  engine.FrameHeadless();
  EXPECT_EQ(events.size(), 1u);
  // A null parent makes the object a root again, and the child is active once more without any
  // SetActive call.
  mover->SetParent(nullptr);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(engine.Find("child"), child);
}

}  // namespace
}  // namespace eng
