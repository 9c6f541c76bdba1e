#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Singleton.h"

namespace eng {
namespace {

struct Marker : Component {};

class Controller : public Singleton<Controller> {
 public:
  int value = 0;
};

TEST(ObjectsTest, FindByNameTagAndTypeRespectActivity) {
  Engine engine;
  GameObject* a = engine.CreateObject("Corps");
  a->SetTag("membre");
  a->AddComponent<Marker>();
  GameObject* b = engine.CreateObject("Hidden");
  b->SetTag("membre");
  b->SetActive(false);
  b->AddComponent<Marker>();

  EXPECT_EQ(engine.Find("Corps"), a);
  EXPECT_EQ(engine.Find("Hidden"), nullptr);
  EXPECT_EQ(engine.FindIncludingInactive("Hidden"), b);
  EXPECT_EQ(engine.FindObjectsWithTag("membre").size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<Marker>(true).size(), 2u);
}

// Lookups remember what each class of component casts to; the answers must stay dynamic_cast's for
// a second base at an offset, a derived class and a miss, whichever class is asked about first.
TEST(ObjectsTest, ComponentLookupsGiveWhatACastGivesEveryTime) {
  struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
  };
  struct Plain : Component {};
  struct Heard : Component, Listener {};
  struct Louder : Heard {};
  Engine engine;
  GameObject* a = engine.CreateObject("a");
  GameObject* b = engine.CreateObject("b");
  a->AddComponent<Plain>();
  a->AddComponent<Louder>();
  b->AddComponent<Heard>();
  b->AddComponent<Plain>();
  for (int pass = 0; pass < 3; ++pass)
    for (GameObject* o : {a, b}) {
      Component* expected = nullptr;
      for (auto& c : o->components())
        if (!expected && dynamic_cast<Listener*>(c.get())) expected = c.get();
      EXPECT_EQ(o->GetComponent<Listener>(), dynamic_cast<Listener*>(expected));
      EXPECT_EQ(static_cast<Component*>(o->GetComponent<Heard>()), expected);
      EXPECT_NE(o->GetComponent<Plain>(), nullptr);
      EXPECT_EQ(o->GetComponent<Louder>() != nullptr, o == a);
      EXPECT_EQ(o->GetComponent<Marker>(), nullptr);
    }
  EXPECT_EQ(engine.FindObjectsOfType<Listener>().size(), 2u);
}

// A table of one entry: every class replaces the one before it, and each answer is still the cast's.
TEST(ObjectsTest, ACastTableTooSmallForItsClassesStillGivesWhatACastGives) {
  struct Listener {
    virtual ~Listener() = default;
  };
  struct Plain : Component {};
  struct After : Component, Listener {};
  struct First : Listener, Component {
    double padding = 0;
  };
  Plain plain;
  After after;
  First first;
  CastTable<Listener, 1> table;
  for (int pass = 0; pass < 2; ++pass)
    for (Component* c : {static_cast<Component*>(&plain), static_cast<Component*>(&after),
                         static_cast<Component*>(&first), static_cast<Component*>(&first)})
      EXPECT_EQ(table.Find(c), dynamic_cast<Listener*>(c)) << typeid(*c).name() << " pass " << pass;
}

struct Shape : Component {};
struct Round : Shape {};
struct Square : Shape {};
struct Labelled {
  virtual ~Labelled() = default;
};
struct LabelledRound : Round, Labelled {};

// Look-ups by type go through the engine's index by class: they must still find subclasses and
// interfaces, in object order then attach order, and forget what is destroyed or added late.
TEST(ObjectsTest, FindByTypeKeepsObjectAndAttachOrderThroughEdits) {
  Engine engine;
  GameObject* a = engine.CreateObject("a");
  Square* aSquare = a->AddComponent<Square>();
  Round* aRound = a->AddComponent<Round>();
  GameObject* b = engine.CreateObject("b");
  LabelledRound* bRound = b->AddComponent<LabelledRound>();
  GameObject* c = engine.CreateObject("c");
  Round* cRound = c->AddComponent<Round>();
  c->SetActive(false);
  GameObject* d = engine.CreateObject("d");
  Square* dSquare = d->AddComponent<Square>();

  using Shapes = std::vector<Shape*>;
  EXPECT_EQ(engine.FindObjectsOfType<Shape>(), (Shapes{aSquare, aRound, bRound, dSquare}));
  EXPECT_EQ(engine.FindObjectsOfType<Shape>(true), (Shapes{aSquare, aRound, bRound, cRound, dSquare}));
  EXPECT_EQ(engine.FindObjectOfType<Round>(), aRound);
  EXPECT_EQ(engine.FindObjectsOfType<Labelled>(), std::vector<Labelled*>{bRound});
  EXPECT_EQ(engine.FindObjectOfType<Labelled>(), bRound);

  engine.Destroy(aSquare);
  Square* aLate = a->AddComponent<Square>();
  engine.Destroy(b);
  EXPECT_EQ(engine.FindObjectsOfType<Shape>(true), (Shapes{aRound, aLate, cRound, dSquare}));
  EXPECT_EQ(engine.FindObjectsOfType<Labelled>(), std::vector<Labelled*>{});
  EXPECT_EQ(engine.FindObjectOfType<Square>(), aLate);
  engine.Destroy(a);
  engine.Destroy(d);
  EXPECT_EQ(engine.FindObjectOfType<Shape>(), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Shape>(true), cRound);
}

TEST(ObjectsTest, DestroyEmptiesHandlesAtOnceAndRemovesAtFrameEnd) {
  Engine engine;
  struct Destroyer : Component {
    Ref<GameObject> target;
    bool sawEmpty = false;
    bool stillListed = false;
    void OnFrame() override {
      if (!target) return;
      GameObject* raw = target.get();
      Engine::Get().Destroy(raw);
      sawEmpty = !target;
      stillListed = !Engine::Get().objects().empty() && Engine::Get().FindIncludingInactive("child") == nullptr;
    }
  };
  GameObject* parent = engine.CreateObject("parent");
  GameObject* child = engine.CreateObject("child", parent);
  Ref<GameObject> childRef = child;
  Ref<Marker> marker = child->AddComponent<Marker>();
  auto* d = engine.CreateObject("destroyer")->AddComponent<Destroyer>();
  d->target = parent;
  engine.FrameHeadless();
  EXPECT_TRUE(d->sawEmpty);
  EXPECT_TRUE(d->stillListed);  // destroyed objects are never found, even before removal
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(marker);
  EXPECT_EQ(engine.objects().size(), 1u);
}

TEST(ObjectsTest, SceneLoadKeepsSurvivorsAndHappensAtFrameEnd) {
  Engine engine;
  int built = 0;
  engine.RegisterScene("Menu1", [&] {
    ++built;
    engine.CreateObject("menu");
  });
  engine.RegisterScene("GamePlay", [&] { engine.CreateObject("arena"); });
  engine.LoadScene("Menu1");
  EXPECT_EQ(engine.activeSceneName(), "Menu1");
  engine.CreateObject("Manager")->DontDestroyOnLoad();

  struct Loader : Component {
    void OnFrame() override {
      Engine::Get().LoadScene("GamePlay");
      loadedYet = Engine::Get().activeSceneName() == "GamePlay";
    }
    bool loadedYet = true;
  };
  auto* loader = engine.Find("menu")->AddComponent<Loader>();
  Ref<Loader> loaderRef = loader;
  engine.FrameHeadless();
  EXPECT_FALSE(loaderRef);
  EXPECT_EQ(engine.activeSceneName(), "GamePlay");
  EXPECT_NE(engine.Find("Manager"), nullptr);
  EXPECT_NE(engine.Find("arena"), nullptr);
  EXPECT_EQ(engine.Find("menu"), nullptr);
  engine.LoadScene("NoSuchScene");  // refused with a log line, scene unchanged
  EXPECT_EQ(engine.activeSceneName(), "GamePlay");
  EXPECT_EQ(built, 1);
}

TEST(ObjectsTest, SingletonFindsSceneInstanceElseCreatesSurvivorAndSearchesAgainAfterDestroy) {
  Engine engine;
  engine.RegisterScene("A", [&] { engine.CreateObject("ui")->AddComponent<Controller>()->value = 7; });
  engine.RegisterScene("B", [] {});
  engine.LoadScene("A");
  EXPECT_EQ(Controller::Instance()->value, 7);
  EXPECT_EQ(Controller::Instance()->gameObject().name(), "ui");

  engine.LoadScene("B");  // the scene's instance is gone with its scene
  Controller* made = Controller::Instance();
  EXPECT_EQ(made->gameObject().name(), "Controller (Singleton)");
  EXPECT_EQ(made->value, 0);
  engine.LoadScene("A");
  // The created one survived the load and is still the remembered instance.
  EXPECT_EQ(Controller::Instance(), made);
  engine.Destroy(&made->gameObject());
  EXPECT_EQ(Controller::Instance()->value, 7);
}

TEST(ObjectsTest, TransformComposesParentScaleRotationAndPosition) {
  Engine engine;
  GameObject* parent = engine.CreateObject("p");
  parent->transform().SetLocalPosition({10, 0});
  parent->transform().SetLocalRotation(90);
  parent->transform().SetLocalScale({2, 2});
  GameObject* child = engine.CreateObject("c", parent);
  child->transform().SetLocalPosition({1, 0});
  EXPECT_NEAR(child->transform().Position().x, 10, 1e-5);
  EXPECT_NEAR(child->transform().Position().y, 2, 1e-5);
  EXPECT_FLOAT_EQ(child->transform().Rotation(), 90);
  child->transform().SetPosition({0, 0});
  EXPECT_NEAR(child->transform().Position().x, 0, 1e-5);
  EXPECT_NEAR(child->transform().Position().y, 0, 1e-5);
  uint32_t v = child->transform().Version();
  parent->transform().SetLocalPosition({0, 0});
  EXPECT_NE(child->transform().Version(), v);  // a parent move counts as a move of the child

  GameObject* other = engine.CreateObject("o");
  other->transform().SetLocalPosition({5, 5});
  child->SetParent(other);  // keeps the world pose
  EXPECT_NEAR(child->transform().Position().x, -10, 1e-4);
  EXPECT_NEAR(child->transform().Position().y, 0, 1e-4);
  EXPECT_EQ(other->FindChild("c"), child);
  EXPECT_EQ(child->FindChild(".."), other);

  // World values are kept between sets: a grandchild read once must follow when a parent moves or
  // when its branch is hung elsewhere.
  GameObject* grandchild = engine.CreateObject("g", child);
  grandchild->transform().SetLocalPosition({1, 0});
  Vec2 before = grandchild->transform().Position();
  other->transform().SetLocalPosition({6, 5});
  EXPECT_NEAR(grandchild->transform().Position().x, before.x + 1, 1e-4);
  child->SetParent(engine.CreateObject("still"), false);  // keeps the local pose, so the world pose jumps
  Vec2 local = child->transform().localPosition();        // turned a quarter: the grandchild sits above it
  EXPECT_NEAR(grandchild->transform().Position().x, local.x, 1e-4);
  EXPECT_NEAR(grandchild->transform().Position().y, local.y + 1, 1e-4);
}

}  // namespace
}  // namespace eng
